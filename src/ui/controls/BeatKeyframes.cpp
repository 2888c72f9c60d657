/*
 * Works out a counting number's scale and opacity at a fraction of the beat by linear
 * interpolation between keyframe points: `progress` turns the fraction into a 0–1 position within
 * one segment, and `mix` blends two values by that position.
 */
#include "ui/controls/BeatKeyframes.h"

#include <algorithm>

namespace tickora {

namespace {

// Where `fraction` stands within [from, to], from 0 to 1.
double progress(double fraction, double from, double to) {
    // Clamping holds the position at 0 before the segment and at 1 after it; for example, fraction
    // 0.9 in [0.875, 0.9375] gives 0.025 / 0.0625 = 0.4.
    return std::clamp((fraction - from) / (to - from), 0.0, 1.0);
}

double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

}  // namespace

NumberLook BeatKeyframes::shrinkAndFade(double fraction, NumberLook start, double firstFactor,
                                        double secondFactor) {
    NumberLook look = start;
    // Past kShrinkEnd this yields exactly `firstFactor`, which the next segment then starts from.
    look.scale = mix(start.scale, firstFactor, progress(fraction, 0, kShrinkEnd));
    if (fraction > kShrinkEnd) {
        const double t = progress(fraction, kShrinkEnd, kFadeEnd);
        look.scale = mix(firstFactor, secondFactor, t);
        look.alpha = mix(start.alpha, 0.3, t);
    }
    if (fraction > kFadeEnd)
        look.alpha = mix(0.3, 0.0, progress(fraction, kFadeEnd, kFadeEnd + kVanishDuration));
    return look;
}

NumberLook BeatKeyframes::popIn(double fraction, NumberLook start) {
    // For example, fraction 0.984375 lies halfway through [0.96875, 1], so scale and opacity are
    // each halfway to 1.
    const double t = progress(fraction, kPopInStart, 1.0);
    return {mix(start.scale, 1.0, t), mix(start.alpha, 1.0, t)};
}

}  // namespace tickora
