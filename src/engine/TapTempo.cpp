#include "engine/TapTempo.h"

#include <algorithm>
#include <cmath>

#include "platform/MonotonicClock.h"

namespace tickora::engine {

std::int64_t TapTempo::wholeMilliseconds(double from, double to) {
    // A micro-millisecond of slack, so that 86 ms measured as 85.99999999 by the
    // floating-point clock stays 86.
    return static_cast<std::int64_t>((to - from) * 1000.0 + 1e-6);
}

void TapTempo::tapped() {
    const double now = MonotonicClock::now();
    // Every tap has its own check; an earlier one is not cancelled.
    DispatchQueue::main().asyncAfter(double(timeOutForTapTempo), [this, alive = alive_] {
        if (!alive.isCancelled()) checkForTimeOut();
    });

    const int remaining = numberOfTapsBeforePlaying_ - numberOfTimesTappedInThisSession_;
    ++numberOfTimesTappedInThisSession_;
    if (remaining >= 1 && delegate_) delegate_->tapTempoTapsRemainingBeforePlay(remaining);

    if (isFirstTap_) {
        setTapTempoValue(0);
        tapCountModMax_ = 0;
        tapCountTotal_ = 0;
        numberOfTimesTappedInThisSession_ = 1;
        lastTap_ = now;
        isFirstTap_ = false;
        return;
    }

    const std::int64_t interval = wholeMilliseconds(lastTap_, now);
    lastTap_ = now;
    if (interval <= 0 || interval >= std::int64_t(timeOutForTapTempo) * 1000) {
        // This tap is dropped; the next one starts a new series.
        reset();
        return;
    }

    history_[std::size_t(tapCountModMax_ % maxTapsForAverageCalc)] = 1.0 / double(interval) * 1000.0 * 60.0;
    const int stored = std::min(tapCountTotal_ + 1, maxTapsForAverageCalc);
    double sum = 0.0;
    for (int i = 0; i < stored; ++i) sum += history_[std::size_t(i)];
    ++tapCountModMax_;
    ++tapCountTotal_;
    setTapTempoValue(static_cast<int>(std::round(sum / stored)));
}

void TapTempo::setTapTempoValue(int value) {
    tapTempoValue_ = value;
    if (value <= kSlowestUnreported || value >= kFastestUnreported) return;
    if (delegate_) delegate_->tapTempoDetectedTempo(value);
    if (numberOfTapsBeforePlaying_ >= 1 && numberOfTapsBeforePlaying_ < numberOfTimesTappedInThisSession_) {
        if (delegate_) delegate_->tapTempoReadyToPlayWithTempo(value);
        reset();
    }
}

// lastTap and the history stay: the history slots are written before they are read again.
void TapTempo::reset() {
    setTapTempoValue(0);
    tapCountModMax_ = 0;
    tapCountTotal_ = 0;
    isFirstTap_ = true;
    numberOfTimesTappedInThisSession_ = 0;
}

void TapTempo::checkForTimeOut() {
    if (wholeMilliseconds(lastTap_, MonotonicClock::now()) >= std::int64_t(timeOutForTapTempo) * 1000)
        reset();
}

}  // namespace tickora::engine
