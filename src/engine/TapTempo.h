// Tap tempo: turns a series of taps into a tempo. Every screen that offers it
// owns one and is its delegate; this object only counts and averages, and the
// delegate decides what a detected tempo does. The tempo is the mean of the
// latest three intervals' tempi. A silence of three seconds, or a pair of taps
// at once, drops the series. With a tap count before playing set, the delegate
// hears how many taps remain and, one tap after that, the tempo to start with.
// Main thread; the time-out check waits on the main queue.
#pragma once

#include <array>
#include <cstdint>

#include "platform/DispatchTimer.h"

namespace tickora::engine {

class TapTempoDelegate {
  public:
    virtual ~TapTempoDelegate() = default;
    virtual void tapTempoDetectedTempo(int tempo) = 0;
    virtual void tapTempoReadyToPlayWithTempo(int tempo) = 0;
    virtual void tapTempoTapsRemainingBeforePlay(int remaining) = 0;
};

class TapTempo {
  public:
    static constexpr int timeOutForTapTempo = 3;  // seconds
    static constexpr int maxTapsForAverageCalc = 3;
    // Reported tempi lie strictly between these.
    static constexpr int kSlowestUnreported = 10;
    static constexpr int kFastestUnreported = 700;

    TapTempo() = default;
    ~TapTempo() { alive_.cancel(); }
    TapTempo(const TapTempo&) = delete;
    TapTempo& operator=(const TapTempo&) = delete;

    // Not owned: the delegate owns this object, or clears itself before it goes.
    void setDelegate(TapTempoDelegate* delegate) { delegate_ = delegate; }
    TapTempoDelegate* delegate() const { return delegate_; }

    void tapped();
    void reset();
    void checkForTimeOut();

    int tapTempoValue() const { return tapTempoValue_; }
    // Every assignment reports the value when it is a tempo (and may start playing).
    void setTapTempoValue(int value);
    int numberOfTapsBeforePlaying() const { return numberOfTapsBeforePlaying_; }
    void setNumberOfTapsBeforePlaying(int taps) { numberOfTapsBeforePlaying_ = taps; }
    int numberOfTimesTappedInThisSession() const { return numberOfTimesTappedInThisSession_; }
    void setNumberOfTimesTappedInThisSession(int taps) { numberOfTimesTappedInThisSession_ = taps; }
    double lastTap() const { return lastTap_; }
    void setLastTap(double time) { lastTap_ = time; }
    bool isFirstTap() const { return isFirstTap_; }
    void setIsFirstTap(bool first) { isFirstTap_ = first; }
    int tapCountModMax() const { return tapCountModMax_; }
    int tapCountTotal() const { return tapCountTotal_; }
    const std::array<double, 4>& history() const { return history_; }

    // Whole milliseconds from `from` to `to`, truncated.
    static std::int64_t wholeMilliseconds(double from, double to);

  private:
    TapTempoDelegate* delegate_ = nullptr;
    int tapTempoValue_ = 0;
    int numberOfTapsBeforePlaying_ = 0;
    int numberOfTimesTappedInThisSession_ = 0;
    double lastTap_ = 0.0;
    bool isFirstTap_ = true;
    int tapCountModMax_ = 0;
    int tapCountTotal_ = 0;
    std::array<double, 4> history_{};
    CancelToken alive_;
};

}  // namespace tickora::engine
