/*
 * Counts seconds on a repeating main-queue timer and writes them as m:ss into the label.
 * actualTime_ keeps the start value and countDownTime_ keeps the value shown. Starting always
 * invalidates any previous timer first, so only one timer ticks at a time.
 */
#include "main/state/CountDownTimerUtility.h"

#include <cstdio>

#include "main/state/TKState.h"

namespace tickora {

namespace {
constexpr double kTick = 1.0;
}  // namespace

CountDownTimerUtility::~CountDownTimerUtility() {
    if (timer_) timer_->invalidate();
}

std::string CountDownTimerUtility::displayText(std::int64_t seconds) {
    char text[48];
    // Minutes never wrap into hours: 3725 seconds gives "62:05".
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

void CountDownTimerUtility::show(const std::string& text) {
    if (label_) label_->setText(text);
}

void CountDownTimerUtility::startCountDownTimerWithTime(std::int64_t seconds,
                                                        std::shared_ptr<CountDownLabel> label) {
    countDownTime_ = actualTime_ = seconds;
    label_ = std::move(label);
    StartCountDownTimer();
}

void CountDownTimerUtility::StartCountDownTimer() {
    InvalidateCountDownTimer();
    // A start value of 0 counts up, and the display begins at "0:01".
    const bool countingUp = actualTime_ == 0;
    if (countingUp) countDownTime_ = 1;
    // Invalidated when this object goes, so no tick outlives it.
    timer_ = DispatchTimer::repeating(DispatchQueue::main(), kTick, [this, countingUp] {
        if (countingUp)
            IncrementCounterValue();
        else
            DecrementCounterValue();
    });
    show(displayText(countDownTime_));
}

void CountDownTimerUtility::InvalidateCountDownTimer() {
    // Putting the start value back here is why a finished or stopped timer shows its start again.
    countDownTime_ = actualTime_;
    show(TKState::isPlaying() ? kCountDownStopping : displayText(actualTime_));
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void CountDownTimerUtility::IncrementCounterValue() {
    ++countDownTime_;
    show(displayText(countDownTime_));
}

void CountDownTimerUtility::DecrementCounterValue() {
    // The tick that finds 0 ends the timer. From a start of 3 the label shows 0:03, 0:02, 0:01 and
    // 0:00, then one second later the start value (or "Stopping..." while playing), so 0:00 stays
    // up for a full second.
    if (countDownTime_ < 1) {
        InvalidateCountDownTimer();
        CountDownTimeFinish();
        return;
    }
    --countDownTime_;
    show(displayText(countDownTime_));
}

}  // namespace tickora
