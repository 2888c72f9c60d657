// The named swing amounts offered to the user, and the text for an amount
// between them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tickora::notation {

struct SwingPreset {
    double id = 0;     // equal to value
    double value = 0;  // fraction of the swing unit an off-beat note is delayed by
    std::string description;

    SwingPreset(double value_, std::string description_)
        : id(value_), value(value_), description(std::move(description_)) {}

    static const std::vector<SwingPreset>& presets();
    // The first preset, in list order, strictly closer than the tolerance.
    static std::optional<SwingPreset> matching(double value, double tolerance);
    // "In-Between (57% swing)".
    static std::string inBetweenDescription(double value);

    friend bool operator==(const SwingPreset&, const SwingPreset&) = default;
};

// A name space for swing values; it has no members of its own.
struct SwingValue {
    SwingValue() = delete;
};

}  // namespace tickora::notation
