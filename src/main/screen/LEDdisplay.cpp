/*
 * Keeps a fixed set of LED widgets and moves them whenever the widget is resized or the layout
 * reports a new time signature. LEDRowLayout supplies each frame from the current width and
 * height; this file rounds those frames to whole pixels and stretches each LED to the full height.
 */
#include "main/screen/LEDdisplay.h"

#include <cmath>

#include "ui/controls/LEDDot.h"

namespace tickora {

LEDdisplay::LEDdisplay(QRect frame, double offAlpha, QWidget* parent) : QWidget(parent), offAlpha_(offAlpha) {
    setGeometry(frame);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int i = 0; i < LEDRowLayout::kLEDCount; ++i)
        leds_[std::size_t(i)] =
            new LEDDot(QRect(0, 0, 10, 10), Qt::white, offAlpha, false, false, {}, std::nullopt, this);
    placeLeds();
}

void LEDdisplay::updateTimeSigTop(std::int64_t top, std::int64_t bottom) {
    if (layout_.updateTimeSigTop(top, bottom)) rebuildForTimeSignature();
}

void LEDdisplay::setLedColor(const QColor& color) {
    for (LEDDot* led : leds_) led->setColors(color, std::nullopt);
}

void LEDdisplay::flashLedForCount(std::int64_t index, double decay) {
    if (index < 0 || index >= LEDRowLayout::kLEDCount) return;
    ++flashes_;
    leds_[std::size_t(index)]->flashWithDecay(decay);
}

void LEDdisplay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLeds();
}

void LEDdisplay::rebuildForTimeSignature() {
    ++rebuilds_;
    placeLeds();
}

void LEDdisplay::placeLeds() {
    // Widgets clip to their parent, so the LEDs past the row's width never show.
    for (int i = 0; i < LEDRowLayout::kLEDCount; ++i) {
        const ViewRect r = layout_.frameOfLed(i, width(), height());
        const int left = int(std::lround(r.x));
        // Rounding both edges rather than the width keeps neighbouring LEDs touching; the clamps
        // keep a negative width from reaching setGeometry.
        const int right = int(std::lround(r.x + std::max(r.width, 0.0)));
        leds_[std::size_t(i)]->setGeometry(left, 0, std::max(right - left, 0), height());
    }
}

}  // namespace tickora
