/*
 * Ties the button to its repeater: touch-down starts the repeater's hold timer, and every way a
 * press can end lets the repeater step or stop jumping.
 */
#include "ui/controls/TempoTweakButton.h"

namespace tickora {

TempoTweakButton::TempoTweakButton(int tag, QWidget* parent) : PushButton(tag, parent) {
    configureShape(tag != 0 ? int(ButtonShape::rounded) : int(ButtonShape::plain));
    addAction(ControlEvent::TouchDown, [this] { repeater_.buttonDown(); });
    // All three endings call buttonUp, so a finger dragged off the button or a cancelled touch
    // still stops the timed jumps.
    for (auto event :
         {ControlEvent::TouchUpInside, ControlEvent::TouchUpOutside, ControlEvent::TouchCancel}) {
        addAction(event, [this] { repeater_.buttonUp(); });
    }
}

void TempoTweakButton::makePlusButton() {
    repeater_.setIsIncrement(true);
    setImageName("plus");
    setAccessibleName("plus");
}

void TempoTweakButton::makeMinusButton() {
    repeater_.setIsIncrement(false);
    setImageName("minus");
    setAccessibleName("minus");
}

}  // namespace tickora
