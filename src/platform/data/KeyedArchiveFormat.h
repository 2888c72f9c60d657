// The fixed texts of the keyed-archive layout, shared by writer and reader.
#pragma once

#include <cstdint>

namespace tickora::keyedarchive {

inline constexpr const char* kArchiverName = "NSKeyedArchiver";
inline constexpr std::uint64_t kVersion = 100000;
inline constexpr const char* kNullMarker = "$null";

}  // namespace tickora::keyedarchive
