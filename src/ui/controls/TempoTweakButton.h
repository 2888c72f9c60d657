// The plus or minus button beside a tempo display. A short press is one step;
// holding makes accelerating jumps (TempoTweakRepeater). It changes no tempo
// itself: its delegate does.
#pragma once

#include "ui/controls/PushButton.h"
#include "ui/controls/TempoTweakRepeater.h"

namespace tickora {

class TempoTweakButton : public PushButton {
    Q_OBJECT
  public:
    // A non-zero tag gets the rounded look; without one the button is unstyled.
    explicit TempoTweakButton(int tag = 0, QWidget* parent = nullptr);

    // Not owned.
    void setDelegate(TempoTweakButtonDelegate* delegate) { repeater_.setDelegate(delegate); }
    void makePlusButton();
    void makeMinusButton();
    bool isIncrement() const { return repeater_.isIncrement(); }

    void step() { repeater_.step(); }
    void jump() { repeater_.jump(); }

    const TempoTweakRepeater& repeater() const { return repeater_; }

  private:
    TempoTweakRepeater repeater_;
};

}  // namespace tickora
