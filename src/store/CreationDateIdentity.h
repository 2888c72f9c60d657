// Identity by creation date: presets and playlists are found again by their
// `dateCreated`, and system records sit at fixed whole seconds after 1970.
// The predicates bind the date, so the match is exact to the bit.
#pragma once

#include <optional>

#include "platform/Date.h"
#include "platform/objectstore/Predicate.h"

namespace tickora {

inline Date dateSince1970(double seconds) {
    return Date::fromTimeIntervalSince1970(seconds);
}

// dateCreated == date
inline Predicate createdOnDate(Date date) {
    return Predicate::equals("dateCreated", Value(date));
}

// fromSeconds <= dateCreated < toSeconds, in seconds after 1970.
inline Predicate createdInRange(double fromSeconds, double toSeconds) {
    return Predicate::greaterOrEqual("dateCreated", Value(dateSince1970(fromSeconds))) &&
           Predicate::less("dateCreated", Value(dateSince1970(toSeconds)));
}

inline bool isCreatedAt(const std::optional<Date>& created, double secondsSince1970) {
    return created && *created == dateSince1970(secondsSince1970);
}

}  // namespace tickora
