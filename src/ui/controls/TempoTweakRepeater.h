// The press rule of the plus and minus buttons beside a tempo: a short press is
// one small step, made on release; holding makes jumps, the first 0.4 s after
// touch-down and then ever faster (0.7, 0.6, … down to every 0.1 s). A press that
// jumped makes no step. The delegate decides what a step or a jump does.
#pragma once

#include "ui/controls/MainQueueTimer.h"

namespace tickora {

class TempoTweakButtonDelegate {
  public:
    virtual ~TempoTweakButtonDelegate() = default;
    virtual void tempoTweakStepWithDirectionUp(bool up) = 0;
    virtual void tempoTweakJumpWithDirectionUp(bool up) = 0;
};

class TempoTweakRepeater {
  public:
    static constexpr double kInitialSpeed = 0.8;
    static constexpr double kAcceleration = 0.1;
    static constexpr double kFastestIncrement = 0.1;
    static constexpr double kLongPressDuration = 0.4;

    void setDelegate(TempoTweakButtonDelegate* delegate) { delegate_ = delegate; }
    bool isIncrement() const { return isIncrement_; }
    void setIsIncrement(bool increment) { isIncrement_ = increment; }

    void buttonDown();
    // Release inside or outside, or a cancelled touch.
    void buttonUp();
    // At once, for keys and remote controls.
    void step();
    void jump();

    double speed() const { return speed_; }
    double initialSpeed() const { return initialSpeed_; }
    double accelleration() const { return kAcceleration; }
    double fastestIncrement() const { return kFastestIncrement; }
    double longPressDuration() const { return longPressDuration_; }
    bool isJumping() const { return jumping_; }

  private:
    void increaseSpeed();

    TempoTweakButtonDelegate* delegate_ = nullptr;
    bool isIncrement_ = false;
    double speed_ = kInitialSpeed;
    double initialSpeed_ = kInitialSpeed;
    double longPressDuration_ = kLongPressDuration;
    MainQueueTimer holdTimer_;
    MainQueueTimer addAmountTimer_;
    bool jumping_ = false;
};

}  // namespace tickora
