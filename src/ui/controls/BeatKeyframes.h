// The two beat animations of the big counting numbers, as the scale and opacity
// of a number at a fraction of the beat: the outgoing number shrinks slightly,
// then quickly shrinks further and fades; the incoming one pops in during the
// last 3.125 % of the beat, so it stands at full size as the beat ends.
#pragma once

namespace tickora {

struct NumberLook {
    double scale = 1;
    double alpha = 1;
    friend bool operator==(const NumberLook&, const NumberLook&) = default;
};

struct BeatKeyframes {
    static constexpr double kShrinkEnd = 0.875;
    static constexpr double kFadeEnd = 0.9375;
    static constexpr double kVanishDuration = 0.00625;
    static constexpr double kPopInStart = 0.96875;

    // From `start`: scale to `firstFactor` until 0.875, then to `secondFactor` with
    // opacity 0.3 until 0.9375, then opacity 0 over the next 0.00625.
    static NumberLook shrinkAndFade(double fraction, NumberLook start, double firstFactor,
                                    double secondFactor);
    // From `start`: unchanged until 0.96875, then to scale 1 and opacity 1 at the end.
    static NumberLook popIn(double fraction, NumberLook start);
};

}  // namespace tickora
