// The largest font size at which a text fits its box, found by halving the
// range between the smallest and the largest allowed size until it is a tenth
// of a point wide; the answer is rounded down to a tenth. The measuring is the
// caller's (`fits`), so the search itself needs no toolkit.
#pragma once

#include <functional>

namespace tickora {

struct FontSizeSearch {
    static constexpr double kDefaultMaximum = 100;
    static constexpr double kDefaultMinimumScale = 0.1;

    // A maximum that is not finite counts as 100, a scale that is not finite as 0.1.
    static double largestFittingSize(double maximumFontSize, double minimumFontScale,
                                     const std::function<bool(double size)>& fits);
};

}  // namespace tickora
