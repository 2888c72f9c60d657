// Value <-> libplist tree, shared by the property-list and keyed-archive code.
// Internal to this folder.
#pragma once

#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/data/PlistNode.h"

namespace tickora::plistutil {

// Dates are seconds since 2001; libplist's date nodes hold seconds and microseconds.
plist_t newDate(Date date);
Date dateValue(plist_t node);

// A tree for a Value; an error for null, which no property list can hold.
Result<Node> nodeFromValue(const Value& value);
// A Value for a tree already checked by the guard (so its depth is bounded).
// UIDs only mean something inside a keyed archive and are refused here.
Result<Value> valueFromNode(plist_t node);

}  // namespace tickora::plistutil
