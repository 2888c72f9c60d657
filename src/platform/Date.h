// A point in time as the platform counts it: seconds since 2001-01-01 00:00:00 UTC.
// Keeping the raw double (not a calendar type) lets dates round-trip bit-exactly
// through the store, keyed archives (NS.time) and library files, where identity by
// creation date depends on it.
#pragma once

#include <compare>

namespace tickora {

struct Date {
    // Seconds between 1970-01-01 and 2001-01-01.
    static constexpr double kReferenceOffsetSince1970 = 978307200.0;

    double timeIntervalSinceReferenceDate = 0.0;

    constexpr Date() = default;
    constexpr explicit Date(double sinceReferenceDate) : timeIntervalSinceReferenceDate(sinceReferenceDate) {}

    static Date now();
    // The platform's "distant past" (0001-01-01 00:00:00 UTC) and "distant
    // future": the bounds callers pass for "from the first" and "to the last".
    static constexpr Date distantPast() { return Date(-63114076800.0); }
    static constexpr Date distantFuture() { return Date(63113904000.0); }
    static constexpr Date fromTimeIntervalSince1970(double seconds) {
        return Date(seconds - kReferenceOffsetSince1970);
    }
    constexpr double timeIntervalSince1970() const { return timeIntervalSinceReferenceDate + kReferenceOffsetSince1970; }
    constexpr double timeIntervalSince(Date other) const {
        return timeIntervalSinceReferenceDate - other.timeIntervalSinceReferenceDate;
    }
    constexpr Date addingTimeInterval(double seconds) const { return Date(timeIntervalSinceReferenceDate + seconds); }

    friend constexpr bool operator==(Date a, Date b) = default;
    friend constexpr auto operator<=>(Date a, Date b) = default;
};

}  // namespace tickora
