#include "ui/controls/TempoTweakRepeater.h"

#include <algorithm>
#include <cmath>

namespace tickora {

void TempoTweakRepeater::buttonDown() {
    holdTimer_.schedule(longPressDuration_, [this] { increaseSpeed(); });
}

void TempoTweakRepeater::increaseSpeed() {
    jumping_ = true;
    jump();
    // Rounded to whole tenths, so that repeated subtraction reaches the fastest
    // interval exactly instead of settling a hair above it.
    speed_ = std::max(std::round((speed_ - kAcceleration) * 1000.0) / 1000.0, kFastestIncrement);
    addAmountTimer_.schedule(speed_, [this] { increaseSpeed(); });
}

void TempoTweakRepeater::buttonUp() {
    if (!jumping_) step();
    speed_ = initialSpeed_;
    holdTimer_.invalidate();
    addAmountTimer_.invalidate();
    jumping_ = false;
}

void TempoTweakRepeater::step() {
    if (delegate_) delegate_->tempoTweakStepWithDirectionUp(isIncrement_);
}

void TempoTweakRepeater::jump() {
    if (delegate_) delegate_->tempoTweakJumpWithDirectionUp(isIncrement_);
}

}  // namespace tickora
