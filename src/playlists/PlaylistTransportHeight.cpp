/*
 * Computes the transport's height from the slider and the window, and keeps the current height and
 * width in one function-local static shared by the whole application. Setting the height posts a
 * notification; setting the width does not.
 */
#include "playlists/PlaylistTransportHeight.h"

#include <algorithm>

#include "main/state/MainLayoutModel.h"
#include "platform/NotificationCenter.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

namespace {

struct Sizes {
    // The height is 0 until the first set; the width starts at the default of 150.
    double height = 0;
    double width = PlaylistTransportHeight::kDefaultControlsWidth;
};

Sizes& sizes() {
    static Sizes shared;
    return shared;
}

}  // namespace

double PlaylistTransportHeight::base() {
    return DeviceInfo::isIpad() ? kTabletBase : kPhoneBase;
}

double PlaylistTransportHeight::heightFor(double sliderValue, double windowHeight, double base) {
    // For example, base 140, window 800 and slider 0.5 give 140 + (600 − 140) · 0.5 = 370, which
    // lies within [140, 600]. A 300-point window gives 120, which is raised to 140. The max()
    // keeps the lower bound no greater than the upper one, as std::clamp requires.
    const double height = base + (windowHeight - kRoomLeftAbove - base) * sliderValue;
    return std::clamp(height, base, std::max(base, windowHeight - kRoomLeftAbove));
}

double PlaylistTransportHeight::transportControlsHeight() {
    return sizes().height;
}

void PlaylistTransportHeight::setTransportControlsHeight(double height) {
    sizes().height = height;
    // Posts on every call, even when the height is unchanged.
    NotificationCenter::defaultCenter().post(kNC_PlaylistTransportSizeChanged, nullptr,
                                             Dictionary{{"height", Value(height)}});
}

double PlaylistTransportHeight::controlsWidth() {
    return sizes().width;
}

void PlaylistTransportHeight::setControlsWidth(double width) {
    // Only stores the width; nothing is notified.
    sizes().width = width;
}

void PlaylistTransportHeight::resetForTesting() {
    // Back to height 0 and width 150.
    sizes() = {};
}

}  // namespace tickora
