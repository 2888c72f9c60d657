/*
 * Lists the named swing amounts, finds the one near a value and words a value between them.
 */
#include "notation/SwingPreset.h"

#include <cmath>

namespace tickora::notation {

const std::vector<SwingPreset>& SwingPreset::presets() {
    static const std::vector<SwingPreset> list{
        {0.0, "Straight"},         {0.33, "Triplet swing"}, {0.5, "16th swing"}, {0.66, "16th triplet swing"},
        {0.2, "Quintuplet swing"},
    };
    return list;
}

std::optional<SwingPreset> SwingPreset::matching(double value, double tolerance) {
    // The list is not sorted, so with a wide tolerance an earlier entry wins over a nearer later
    // one.
    for (const auto& preset : presets()) {
        if (std::fabs(preset.value - value) < tolerance) return preset;
    }
    return std::nullopt;
}

std::string SwingPreset::inBetweenDescription(double value) {
    const long long percent = std::llround(value * 100);
    return "In-Between (" + std::to_string(percent) + "% swing)";
}

}  // namespace tickora::notation
