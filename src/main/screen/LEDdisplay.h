// A row of count LEDs: the LED of the current count flashes and fades. The row
// owns 40 square LEDs and shows as many as the time signature's top, the rest
// lying beyond its clipped right edge. Each LED is its own small widget, so a
// flash repaints that LED's rectangle only. Used by the rates display (one row
// per rate) and under the pendulum (the beat LEDs of the bar).
#pragma once

#include <QWidget>

#include <array>

#include "main/state/LEDRowLayout.h"

namespace tickora {

class LEDDot;

class LEDdisplay : public QWidget {
  public:
    LEDdisplay(QRect frame, double offAlpha, QWidget* parent = nullptr);

    // Values below 2 count as 1; an unchanged signature does not rebuild.
    void updateTimeSigTop(std::int64_t top, std::int64_t bottom);
    // Every LED's colour (white unless set).
    void setLedColor(const QColor& color);
    // Outside 0 to 39, nothing flashes.
    void flashLedForCount(std::int64_t index, double decay);
    // The partial rows stay empty, so these change nothing.
    void flashLedFor16thPartial(std::int64_t /*index*/, double /*decay*/) {}
    void flashLedForTripletPartial(std::int64_t /*index*/, double /*decay*/) {}

    const LEDRowLayout& layout() const { return layout_; }
    double offAlpha() const { return offAlpha_; }
    LEDDot* led(int index) const { return leds_[std::size_t(index)]; }
    // Rebuilds since construction, for tests.
    int rebuildCount() const { return rebuilds_; }
    // Beat flashes so far, whether or not an animation showed them.
    std::int64_t flashCount() const { return flashes_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void rebuildForTimeSignature();
    void placeLeds();

    LEDRowLayout layout_;
    double offAlpha_;
    std::array<LEDDot*, LEDRowLayout::kLEDCount> leds_{};
    int rebuilds_ = 0;
    std::int64_t flashes_ = 0;
};

}  // namespace tickora
