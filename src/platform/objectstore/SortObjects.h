// Sorting objects in memory exactly as the store's ORDER BY does (same
// collations, nulls first, primary key as the last tie-break), for fetches that
// mix saved rows with pending objects and for fetched-results controllers.
#pragma once

#include <memory>
#include <vector>

#include "platform/objectstore/FetchRequest.h"
#include "platform/objectstore/ManagedObject.h"

namespace tickora {

// The value a key path reaches through to-one steps (null when a step is nil).
Value valueForKeyPath(const ManagedObject& object, const std::string& keyPath);

void sortObjects(std::vector<std::shared_ptr<ManagedObject>>& objects,
                 const std::vector<SortDescriptor>& sorts);

// How two values of one sort key compare under the descriptor (its comparison
// and direction): negative, zero or positive, as the store's ORDER BY orders them.
int compareForSort(const Value& a, const Value& b, const SortDescriptor& sort);

}  // namespace tickora
