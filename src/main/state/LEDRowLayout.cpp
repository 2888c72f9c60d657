/*
 * Keeps the clamped signature and lays the LEDs left to right on the widened strip.
 */
#include "main/state/LEDRowLayout.h"

#include <algorithm>

namespace tickora {

bool LEDRowLayout::updateTimeSigTop(std::int64_t top, std::int64_t bottom) {
    // A top of 0 becomes 1, so stripFactor never divides by zero.
    top = std::max<std::int64_t>(top, 1);
    bottom = std::max<std::int64_t>(bottom, 1);
    if (top == top_ && bottom == bottom_) return false;
    top_ = top;
    bottom_ = bottom;
    return true;
}

int LEDRowLayout::visibleCount() const {
    return static_cast<int>(std::min<std::int64_t>(top_, kLEDCount));
}

double LEDRowLayout::ledWidth(double rowWidth) const {
    // The strip's width less the 39 gaps, shared by the 40 LEDs: row / top − 3.9.
    return (rowWidth * stripFactor() - (kLEDCount - 1) * kSpacing) / kLEDCount;
}

ViewRect LEDRowLayout::frameOfLed(int index, double rowWidth, double rowHeight) const {
    const double width = ledWidth(rowWidth);
    // Example: row 300, top 4: each LED is 71.1 wide; index 3 spans 225.3 to 296.4, and index 4
    // starts at 300.4, past the row.
    return {index * (width + kSpacing), 0, width, rowHeight};
}

}  // namespace tickora
