// What a playlist item's preset asks for when the playlist reaches it: go on,
// stop playing there, or be passed over while playing. Stored as a number on
// the preset, so the values never change.
#pragma once

#include <cstdint>

namespace tickora::reached_action {

inline constexpr std::int64_t kGoOn = 0;
inline constexpr std::int64_t kStopWhenReached = 1;
inline constexpr std::int64_t kSkipWhenReached = 2;

}  // namespace tickora::reached_action
