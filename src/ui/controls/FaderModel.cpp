/*
 * Holds the fader's arithmetic without any widget: the snap lists per sticking tag, and the
 * long-press, tap and drag targets, each clamped to 0 to 100.
 */
#include "ui/controls/FaderModel.h"

#include <algorithm>
#include <cmath>

namespace tickora {

std::vector<int> FaderModel::snapPointsForStickingTag(std::uint32_t stickingTag) {
    switch (stickingTag) {
        case 351:
        case 352:
            return {0, 25, 50, 75, 100};
        case 301:
        case 302:
            return {0, 33, 50, 66, 100};
        default:
            return {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    }
}

int FaderModel::clampVolume(long long value) {
    return int(std::clamp<long long>(value, 0, 100));
}

int FaderModel::longPressTarget(int current, bool above, std::uint32_t stickingTag) {
    const std::vector<int> points = snapPointsForStickingTag(stickingTag);
    int target = current;
    if (above) {
        // upper_bound finds the first point strictly above the value. lower_bound finds the first
        // point not below it, so the point before that is the last one strictly below. Example
        // with tens: 37 goes up to 40 or down to 30, 40 goes down to 30, and 100 going up stays
        // 100.
        const auto next = std::upper_bound(points.begin(), points.end(), current);
        if (next != points.end()) target = *next;
    } else {
        const auto first = std::lower_bound(points.begin(), points.end(), current);
        if (first != points.begin()) target = *(first - 1);
    }
    return clampVolume(target);
}

int FaderModel::tapTarget(int current, bool above) {
    // Widening to long long keeps current plus or minus one from overflowing before the clamp.
    return clampVolume(static_cast<long long>(current) + (above ? 1 : -1));
}

std::optional<int> FaderModel::dragTarget(int current, double dy, double travel) {
    // The comparison is negated so that a NaN travel is rejected as well.
    if (!(travel > 0)) return std::nullopt;
    // Upward drags (negative dy) raise the value. Example: travel 200 and dy -3 give 1.5,
    // truncated to 1; dy 1 gives -0.5, truncated to 0.
    const double step = std::trunc(-100.0 / travel * dy);
    return clampVolume(static_cast<long long>(current) + static_cast<long long>(step));
}

}  // namespace tickora
