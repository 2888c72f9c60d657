/*
 * Turns pan values into the audio page's wording, and maps bounded values to and from whole-step
 * slider positions.
 */
#include "settings/MixerSettingsTexts.h"

#include <algorithm>
#include <cmath>

namespace tickora::mixersettings {

std::string panDescription(float value) {
    if (value >= 0.48f && value <= 0.52f) return "Centered";
    // Example: 0.25 gives (1 − 0.5) × 100 = 50, so "50% Left"; int() drops any fraction.
    if (value < 0.48f) return std::to_string(int((1.0f - 2.0f * value) * 100.0f)) + "% Left";
    return std::to_string(int((2.0f * value - 1.0f) * 100.0f)) + "% Right";
}

float valueForSliderPosition(int position, float lowest, float highest) {
    // Example: with lowest 0.5, position 30 gives 0.8. Positions past the range clamp to its ends.
    return std::clamp(lowest + float(position) * kSliderStep, lowest, highest);
}

int sliderPositionForValue(float value, float lowest, float highest) {
    // NaN or infinity falls back to lowest, which is position 0. lround rounds to the nearest
    // step, so float error still gives 30 for 0.8 above 0.5.
    const float clamped = std::clamp(std::isfinite(value) ? value : lowest, lowest, highest);
    return int(std::lround((clamped - lowest) / kSliderStep));
}

}  // namespace tickora::mixersettings
