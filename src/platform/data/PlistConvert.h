// Value <-> libplist tree, shared by the property-list and keyed-archive code.
// Internal to this folder.
#pragma once

#include <string_view>

#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/data/PlistNode.h"

namespace tickora::plistutil {

// Dates are seconds since 2001; libplist's date nodes hold whole seconds in 32
// bits and microseconds, so only dates within about 68 years of 2001 can be
// written. Readers refuse every other date, so that a value read can always be
// written back.
bool isStorableDate(Date date);
plist_t newDate(Date date);
// The stored time exactly, as the file's double; NaN when it cannot be had.
Date dateValue(plist_t node);
// Whether `text` can be a property-list string: libplist keeps strings up to
// their first NUL, so one inside would be cut off.
inline bool isStorableString(std::string_view text) {
    return text.find('\0') == std::string_view::npos;
}

// A tree for a Value; an error for null, which no property list can hold.
Result<Node> nodeFromValue(const Value& value);
// A Value for a tree already checked by the guard (so its depth is bounded).
// UIDs only mean something inside a keyed archive and are refused here, and so
// are dates outside the storable range.
Result<Value> valueFromNode(plist_t node);

}  // namespace tickora::plistutil
