// What one save wrote, handed to the other contexts that merge it.
#pragma once

#include <vector>

#include "platform/Value.h"
#include "platform/objectstore/ObjectID.h"

namespace tickora {

class ManagedObjectContext;

// A row as the store holds it: attribute values in model order and to-one
// relationships by relationship index (invalid IDs for nil and for to-many slots).
struct StoredRow {
    ObjectID id;
    std::vector<Value> attributes;
    std::vector<ObjectID> toOne;
};

struct SavedChanges {
    const ManagedObjectContext* source = nullptr;
    // Inserted objects by ID only: no other context holds their values yet, so
    // each reads its row from the store when first used. (A copy of every new
    // row would double what a large import holds, for rows no one reads.)
    std::vector<ObjectID> inserted;
    // Updated rows carry only the changed properties, flagged below, so that
    // merging never overwrites what the saver did not touch: an attribute not
    // changed is null in the row, and a row with none changed has no attributes.
    struct Update {
        StoredRow row;
        std::vector<bool> changedAttributes;
        std::vector<bool> changedRelations;
    };
    std::vector<Update> updated;
    std::vector<ObjectID> deleted;
    // To-many relationships whose members may now differ from what other contexts loaded.
    std::vector<const RelationshipDescription*> touchedToMany;
};

}  // namespace tickora
