/*
 * Holds a written element's time and off-beat; offset shifts it, and swung delays one swing type
 * while keeping the element's end.
 */
#include "notation/SequencerInfo.h"

#include <cmath>

namespace tickora::notation {

double beatFraction(SwingType type) {
    return type == SwingType::offbeat16th ? 0.25 : 0.5;
}

std::optional<SwingType> detectSwingType(double position) {
    // Only the fraction of a quarter matters: 2.75 gives 0.75, a sixteenth off-beat, and 3.5 gives
    // 0.5, an eighth off-beat.
    const double f = std::fmod(position, 1.0);
    if (std::fabs(f - 0.5) < 0.01) return SwingType::offbeat8th;
    if (std::fabs(f - 0.25) < 0.01 || std::fabs(f - 0.75) < 0.01) return SwingType::offbeat16th;
    return std::nullopt;
}

SequencerInfo::SequencerInfo(double position_, double duration_, std::optional<SwingType> swingable_,
                             bool detectSwing)
    : position(position_), duration(duration_), swingable(swingable_) {
    // A given type is kept even where the position disagrees with it.
    if (detectSwing && !swingable) swingable = detectSwingType(position);
}

SequencerInfo SequencerInfo::offset(double delta) const {
    SequencerInfo copy = *this;
    copy.position += delta;
    return copy;
}

SequencerInfo SequencerInfo::swung(SwingType type, double amount) const {
    if (swingable != type) return *this;
    // Example: offbeat8th with amount 0.5 shifts by 0.25, so position 1.5 becomes 1.75 and
    // duration 0.5 becomes 0.25, still ending at 2.0.
    const double shift = beatFraction(type) * amount;
    SequencerInfo copy = *this;
    copy.position += shift;
    copy.duration -= shift;
    return copy;
}

}  // namespace tickora::notation
