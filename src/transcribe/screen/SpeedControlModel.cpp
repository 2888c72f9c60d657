// The speed panel's stepping works in whole hundredths so that a float such as
// 0.28999998 still counts as 29 hundredths.
#include "transcribe/screen/SpeedControlModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tickora {

SpeedControlModel::SpeedControlModel(float lower, float upper, float initialSpeed,
                                     StringFromSpeed stringFromSpeed, SetSpeed setSpeed)
    : lower_(lower),
      upper_(upper),
      value_(initialSpeed),
      stringFromSpeed_(std::move(stringFromSpeed)),
      setSpeed_(std::move(setSpeed)) {}

void SpeedControlModel::sliderMoved(float value) {
    value_ = value;
}

// Commits, once, whatever value the last sliderMoved left; without a host callback the change
// stays local.
void SpeedControlModel::sliderReleased() {
    if (setSpeed_) setSpeed_(value_);
}

float SpeedControlModel::steppedSpeed(float speed, bool up) {
    // The speed is rounded to whole hundredths first. For 0.28999998, h is 29 and r is 4, so up
    // adds 1 to reach 30 (0.30) and down subtracts 4 to reach 25 (0.25). An on-grid 0.30 has r 0
    // and moves a full 5 either way.
    std::int64_t h = std::llround(static_cast<double>(speed) * 100.0);
    const std::int64_t r = h % 5;
    if (up) {
        h += r != 0 ? 5 - r : 5;
    } else {
        h -= r != 0 ? r : 5;
    }
    const float stepped = static_cast<float>(static_cast<double>(h) / 100.0);
    return std::clamp(stepped, kMinimumSpeed, kMaximumSpeed);
}

void SpeedControlModel::stepSpeed(float direction) {
    value_ = steppedSpeed(value_, direction > 0);
    if (setSpeed_) setSpeed_(value_);
}

void SpeedControlModel::selectSpeedPreset(float value) {
    value_ = value;
    if (setSpeed_) setSpeed_(value_);
}

std::string SpeedControlModel::valueText() const {
    return stringFromSpeed_ ? stringFromSpeed_(value_, false) : "";
}

double SpeedControlModel::positionOf(float speed, double width) const {
    // The position is linear across the track between the two insets: in a 300-wide area the lower
    // bound sits at 10 and the upper bound at 290.
    const float fraction = (speed - lower_) / (upper_ - lower_);
    return kTrackInset + (width - 2 * kTrackInset) * static_cast<double>(fraction);
}

}  // namespace tickora
