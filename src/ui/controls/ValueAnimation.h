// Animates one number a painted control draws with (an opacity, a fraction)
// from a value to another, repainting the control at each step. The control
// sets where the value starts before calling, so the first frame shows it even
// before the animation's first tick; with animations off the end value is set
// at once.
#pragma once

#include <QWidget>

#include "platform/ui/Animator.h"

namespace tickora {

Animation animateValue(QWidget* control, double& value, double from, double to, double seconds,
                       AnimationCurve curve = AnimationCurve::EaseInOut);

}  // namespace tickora
