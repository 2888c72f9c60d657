// The platform's keyframe animations: inside `animate`'s block, keyframes are added
// for any views (a relative start and duration, and the scale or opacity to reach
// by its end); the whole then runs over the given seconds, each value moving in
// straight lines from one keyframe to the next, and the completion is told once
// whether every part ran to its end. With animations off (tests) the final values
// apply at once.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace tickora {

class KeyframeAnimation {
  public:
    using Completion = std::function<void(bool finished)>;

    static void animate(double seconds, const std::function<void()>& keyframes, Completion completion = {});

    // Only inside animate's block; relative times run from 0 to 1.
    static void addKeyframe(QWidget* view, double relativeStartTime, double relativeDuration,
                            std::optional<double> scale, std::optional<double> opacity);
    // Whether a block of animate is being run now (keyframes added outside one apply at once).
    static bool isCollecting();
};

}  // namespace tickora
