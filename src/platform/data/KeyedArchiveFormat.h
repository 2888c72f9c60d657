// The fixed texts of the keyed-archive layout, shared by writer and reader.
#pragma once

#include <cstdint>

namespace tickora::keyedarchive {

inline constexpr const char* kArchiverName = "NSKeyedArchiver";
inline constexpr std::uint64_t kVersion = 100000;
inline constexpr const char* kNullMarker = "$null";

// The times (NS.time, seconds since 2001) an archive may hold: finite, from the
// platform's distant past (year 1) to its distant future (year 4001). Writer and
// reader agree, so whatever one of our archives holds can be written again.
inline constexpr double kEarliestTime = -63114076800.0;
inline constexpr double kLatestTime = 63113904000.0;
inline bool isArchivableTime(double t) {
    return t >= kEarliestTime && t <= kLatestTime;  // false for NaN
}

}  // namespace tickora::keyedarchive
