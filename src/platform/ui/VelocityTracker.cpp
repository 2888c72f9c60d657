/*
 * Keeps a time-ordered deque of pointer samples and drops those older than the window. Speed is
 * the change from the oldest sample inside the window to the newest.
 */
#include "platform/ui/VelocityTracker.h"

namespace tickora {

void VelocityTracker::addSample(QPointF position, qint64 milliseconds) {
    if (!samples_.empty() && milliseconds < samples_.back().time) samples_.clear();  // clock went back
    samples_.push_back({position, milliseconds});
    // At least two samples always stay, even when they are far apart in time.
    while (samples_.size() > 2 && milliseconds - samples_.front().time > kWindowMilliseconds)
        samples_.pop_front();
}

QPointF VelocityTracker::velocity() const {
    return samples_.empty() ? QPointF() : velocityAt(samples_.back().time);
}

QPointF VelocityTracker::velocityAt(qint64 at) const {
    // Only movement inside the window before `at` counts.
    const Sample* first = nullptr;
    for (const auto& sample : samples_) {
        if (at - sample.time <= kWindowMilliseconds) {
            first = &sample;
            break;
        }
    }
    if (!first) return {};
    const Sample& last = samples_.back();
    const double seconds = double(last.time - first->time) / 1000.0;
    // Example: at x 0 at 0 ms and x 50 at 100 ms, asked at 100 ms, the speed is 50 / 0.1 = 500
    // px/s. A single sample in the window gives zero seconds and so no speed.
    if (seconds <= 0 || at - last.time > kWindowMilliseconds) return {};
    return (last.position - first->position) / seconds;
}

}  // namespace tickora
