#include "settings/theme/SlideInSchedule.h"

#include <algorithm>
#include <cmath>

namespace tickora {

SlideState SlideInSchedule::stateAt(std::size_t cell, double seconds) const {
    const double t = std::clamp((seconds - startTime(cell)) / kDuration, 0.0, 1.0);
    // The cubic ease-in-out of the view animator's default curve.
    const double eased = t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    const double left = 1 - eased;
    return {{offset_.x * left, offset_.y * left}, eased};
}

}  // namespace tickora
