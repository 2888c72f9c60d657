// The settings keys of the big-numbers overlay, defined once for the overlay
// (the engine's views) and for the main screen's layout, which places it.
#pragma once

namespace tickora {

inline constexpr const char* kDefault_BigNumbersDetailsOn = "kDefault_BigNumbersDetailsOn";
inline constexpr const char* kDefault_BigNumbersBounce = "kDefault_BigNumbersBounce";
// Where the overlay sits: 0 the whole window, 1 a strip at the right, 2 the
// library pane, 3 the rhythm area.
inline constexpr const char* kDefault_BigNumbersiPadPosition = "kDefault_BigNumbersiPadPosition";

}  // namespace tickora
