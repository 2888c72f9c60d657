#include "ui/controls/ValueAnimation.h"

namespace tickora {

Animation animateValue(QWidget* control, double& value, double from, double to, double seconds,
                       AnimationCurve curve) {
    value = from;
    control->update();
    // `value` is a member of `control`, which owns the animation, so it outlives every step.
    return Animator::animate(
        seconds,
        [control, &value, from, to](double fraction) {
            value = from + (to - from) * fraction;
            control->update();
        },
        {}, curve, control);
}

}  // namespace tickora
