/*
 * Holds the rate and the area's side, and places the LEDs by angle, clockwise from the top.
 */
#include "main/state/LEDCircleLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tickora {

bool LEDCircleLayout::updateRatesWithRateCount(std::int64_t count, std::int64_t base) {
    if (count == rateCount_ && base == rateBase_) return false;
    rateCount_ = count;
    rateBase_ = base;
    return true;
}

bool LEDCircleLayout::fitTo(double width, double height) {
    const double side = std::min(width, height);
    // The comparison is exact: the same side again, or a zero or negative one, leaves the LEDs
    // where they are.
    if (side <= 0 || side == lastSetDiameter_) return false;
    lastSetDiameter_ = side;
    return true;
}

int LEDCircleLayout::visibleCount() const {
    return static_cast<int>(std::clamp<std::int64_t>(rateCount_, 0, kLEDCount));
}

ViewPoint LEDCircleLayout::offsetOfLed(int index, std::int64_t rate, double radius) {
    if (rate <= 0) return {};
    const double theta = 2 * std::numbers::pi / double(rate) * index;
    // Example: rate 4, index 1 gives θ = π/2 and an offset of (radius, 0), three o'clock. Index 0
    // gives (0, −radius), the top, since y grows downwards.
    return {radius * std::sin(theta), -radius * std::cos(theta)};
}

ViewRect LEDCircleLayout::frameOfLed(int index, double diameter) const {
    const ViewPoint offset = offsetOfLed(index, rateCount_, ringRadius(lastSetDiameter_));
    const ViewPoint centre{lastSetDiameter_ / 2 + offset.x, lastSetDiameter_ / 2 + offset.y};
    return ViewRect::centredOn(centre, diameter, diameter);
}

}  // namespace tickora
