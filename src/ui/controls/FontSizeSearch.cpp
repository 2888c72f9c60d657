/*
 * Bisects between the minimum and maximum size, asking `fits` at each midpoint; a fit moves the
 * lower bound up and a miss moves the upper bound down.
 */
#include "ui/controls/FontSizeSearch.h"

#include <cmath>

namespace tickora {

double FontSizeSearch::largestFittingSize(double maximumFontSize, double minimumFontScale,
                                          const std::function<bool(double)>& fits) {
    const double maximum = std::isfinite(maximumFontSize) ? maximumFontSize : kDefaultMaximum;
    const double minimum =
        maximum * (std::isfinite(minimumFontScale) ? minimumFontScale : kDefaultMinimumScale);
    double low = minimum;
    double high = maximum;
    bool lastFitted = true;
    while (high - low > 0.1) {
        const double middle = (low + high) / 2;
        lastFitted = fits(middle);
        (lastFitted ? low : high) = middle;
    }
    // The bound returned depends on the last probe's answer; a result of 47.38 is floored to 47.3.
    const double answer = lastFitted ? high : low;
    return std::floor(answer * 10) / 10;
}

}  // namespace tickora
