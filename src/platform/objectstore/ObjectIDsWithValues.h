// The IDs a fetch matched, in its order, each with the values of a few key
// paths read in the same query: what a long list is built from (its sections,
// its order among unsaved objects) before any of its objects is read.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Value.h"
#include "platform/objectstore/ObjectID.h"

namespace tickora {

struct ObjectIDsWithValues {
    std::vector<ObjectID> ids;
    std::size_t width = 0;      // values per ID: one per key path asked for
    std::vector<Value> values;  // row by row, ids.size() * width

    std::size_t size() const { return ids.size(); }
    const Value& value(std::size_t row, std::size_t key) const { return values[row * width + key]; }
    Value& value(std::size_t row, std::size_t key) { return values[row * width + key]; }
};

}  // namespace tickora
