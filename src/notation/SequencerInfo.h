// Where a written element sits in time, in quarter notes, and which off-beat it
// is on, so that swing can delay it.
#pragma once

#include <optional>

namespace tickora::notation {

enum class SwingType : int { offbeat16th = 1, offbeat8th = 2 };

// The swing unit in quarter notes: 0.25 for sixteenth off-beats, 0.5 for eighths.
double beatFraction(SwingType type);

// The off-beat a position (in quarter notes) falls on, within 0.01 of a quarter.
std::optional<SwingType> detectSwingType(double position);

struct SequencerInfo {
    double position = 0;
    double duration = 0;
    std::optional<SwingType> swingable;

    SequencerInfo() = default;
    // With detectSwing and no given type, the type is detected from the position.
    SequencerInfo(double position_, double duration_, std::optional<SwingType> swingable_ = std::nullopt,
                  bool detectSwing = false);

    SequencerInfo offset(double delta) const;
    // Delays an element of the given swing type by beatFraction x amount (its end
    // stays); any other element is returned unchanged.
    SequencerInfo swung(SwingType type, double amount) const;

    friend bool operator==(const SequencerInfo&, const SequencerInfo&) = default;
};

}  // namespace tickora::notation
