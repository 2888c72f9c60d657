// Where the LEDs of one circular rate display go: a clock face of N LEDs on the
// middle of a ring, the first at twelve o'clock and the rest clockwise, one LED
// per step of 360°/N. The display always owns 40 LEDs; a rate above 40 shows the
// first 40 steps of its circle, which leaves the circle open before the top.
//
// The layout also keeps the two change tests of the display: a new rate redraws
// only when it differs from the one shown, and a resize re-places the LEDs only
// when the shorter side of the display changed.
#pragma once

#include <cstdint>

#include "main/state/ViewGeometry.h"

namespace tickora {

class LEDCircleLayout {
  public:
    static constexpr int kLEDCount = 40;
    // The ring's border; the LEDs sit on its middle.
    static constexpr double kLineThickness = 40;

    // Whether the rate changed (the LEDs must be placed again).
    bool updateRatesWithRateCount(std::int64_t count, std::int64_t base);
    // The display's bounds changed; true when the LED area's side changed (and
    // the LEDs must be placed again). A side of 0 or less changes nothing.
    bool fitTo(double width, double height);

    std::int64_t rateCount() const { return rateCount_; }
    std::int64_t rateBase() const { return rateBase_; }
    // The side of the square LED area.
    double side() const { return lastSetDiameter_; }
    // LEDs shown: the rate, at most 40, none for a rate of 0 or less.
    int visibleCount() const;
    bool isShown(int index) const { return index >= 0 && index < visibleCount(); }

    // The radius of the ring's middle for an LED area of `side` points.
    static double ringRadius(double side) { return side / 2 - kLineThickness / 2; }
    // Where LED `index` of a rate-`rate` circle has its centre, from the circle's
    // centre, in view coordinates (y grows downwards).
    static ViewPoint offsetOfLed(int index, std::int64_t rate, double radius);
    // LED `index`'s frame, `diameter` wide, in an LED area of `side` whose top-left
    // corner is the origin.
    ViewRect frameOfLed(int index, double diameter) const;

  private:
    std::int64_t rateCount_ = 0;
    std::int64_t rateBase_ = 4;
    double lastSetDiameter_ = 0.4;
};

}  // namespace tickora
