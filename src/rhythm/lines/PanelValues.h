// Values that reach the line panels from stored presets, brought into the
// range the panels show: a percentage is a whole number from 0 to 100, and a
// value that is not a finite number counts as 0.
#pragma once

#include <cmath>
#include <cstdint>

namespace tickora {

struct PanelValues {
    static std::int64_t percentage(double value) {
        if (!std::isfinite(value)) return 0;
        const double truncated = std::trunc(value);
        return truncated < 0 ? 0 : truncated > 100 ? 100 : static_cast<std::int64_t>(truncated);
    }
};

}  // namespace tickora
