// What the durability test and its writer program agree on.
#pragma once

namespace tickora::testing {

// Enough rows that a save of them takes a while and can be stopped half-way.
inline constexpr int kDurabilitySongs = 10000;
inline constexpr const char* kDurabilitySongPrefix = "Crash ";

}  // namespace tickora::testing
