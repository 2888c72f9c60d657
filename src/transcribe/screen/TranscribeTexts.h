// The transcribe screen's texts for times and speeds, and the one rule for a
// song length that can be trusted. A player may report NaN, an infinite or a
// non-positive length (an unready stream does); every range and end check reads
// the length through usableDuration, so such a value counts as no length at all.
#pragma once

#include <optional>
#include <string>

namespace tickora {

// The duration when it is a finite number above zero, else none.
std::optional<double> usableDuration(std::optional<double> duration);

// "%02d:%02d" of whole minutes (not capped at 59) and seconds; "NaN" for a
// value that is not finite or too large for whole seconds.
std::string formatMinutesSeconds(double seconds);
// Below an hour as formatMinutesSeconds, else "%d:%02d:%02d"; "NaN" likewise.
std::string formatHoursMinutesSeconds(double seconds);
// Compact: "1×", "0.5×", "0.75×"; otherwise always two decimals ("1.00×").
std::string formatPlaybackSpeed(bool compact, float speed);

}  // namespace tickora
