// A self-contained timer that shows minutes and seconds in a label: counting
// down one second at a time from a start value, or up from 1 when started from
// 0. Reaching 0, or stopping by hand, shows the start value again ("Stopping..."
// while the metronome plays). No alarm sounds and the delegate is never called.
// Main thread; the one-second ticks run on the main queue.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/DispatchTimer.h"

namespace tickora {

inline constexpr const char* kCountDownStopping = "Stopping...";

// What the timer writes into: a label of the screen that shows it.
class CountDownLabel {
  public:
    virtual ~CountDownLabel() = default;
    virtual void setText(const std::string& text) = 0;
};

class CountDownTimerProtocol {
  public:
    virtual ~CountDownTimerProtocol() = default;
};

class CountDownTimerUtility {
  public:
    CountDownTimerUtility() = default;
    ~CountDownTimerUtility();
    CountDownTimerUtility(const CountDownTimerUtility&) = delete;
    CountDownTimerUtility& operator=(const CountDownTimerUtility&) = delete;

    // "2:05" for 125 seconds.
    static std::string displayText(std::int64_t seconds);

    void startCountDownTimerWithTime(std::int64_t seconds, std::shared_ptr<CountDownLabel> label);
    void StartCountDownTimer();
    void invalidateCurrentCountDownTimer() { InvalidateCountDownTimer(); }
    void InvalidateCountDownTimer();
    void IncrementCounterValue();
    void DecrementCounterValue();
    std::int64_t CountDownTime() const { return countDownTime_; }
    void playAlarm() {}
    void CountDownTimeFinish() {}

    const std::shared_ptr<CountDownTimerProtocol>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<CountDownTimerProtocol> delegate) { delegate_ = std::move(delegate); }
    bool isRunning() const { return timer_ && timer_->isValid(); }

  private:
    void show(const std::string& text);

    std::shared_ptr<DispatchTimer> timer_;
    std::int64_t countDownTime_ = 0;
    std::int64_t actualTime_ = 0;
    std::shared_ptr<CountDownLabel> label_;
    std::shared_ptr<CountDownTimerProtocol> delegate_;
};

}  // namespace tickora
