// The row of count LEDs: 40 equal LEDs 4 points apart on a strip that is made
// 40 / top times as wide as the row, so that exactly `top` LEDs fit across the
// row and the rest fall outside its clipped bounds. The time signature's bottom
// takes part only in the change test.
#pragma once

#include <cstdint>

#include "main/state/ViewGeometry.h"

namespace tickora {

class LEDRowLayout {
  public:
    static constexpr int kLEDCount = 40;
    static constexpr double kSpacing = 4;

    // Values below 2 count as 1. True when the signature changed (the row rebuilds).
    bool updateTimeSigTop(std::int64_t top, std::int64_t bottom);

    std::int64_t top() const { return top_; }
    std::int64_t bottom() const { return bottom_; }
    // The LEDs that lie within the row: the top, at most 40.
    int visibleCount() const;

    // How many times the row's width the strip is.
    double stripFactor() const { return double(kLEDCount) / double(top_); }
    double ledWidth(double rowWidth) const;
    // LED `index`'s frame in a row of this size.
    ViewRect frameOfLed(int index, double rowWidth, double rowHeight) const;

  private:
    std::int64_t top_ = 4;
    std::int64_t bottom_ = 4;
};

}  // namespace tickora
