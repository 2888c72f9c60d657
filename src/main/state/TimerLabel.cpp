/*
 * Runs the label on a repeating 0.1-second timer on the main queue. Elapsed time is the time
 * banked before the last start plus the clock's run since startedAt_. currentTime turns that into
 * time left or time counted. refresh pushes the text to the sink only when it differs from what
 * was last shown. A count-down that reaches zero pauses itself before telling the delegate.
 */
#include "main/state/TimerLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/MonotonicClock.h"

namespace tickora {

TimerLabel::~TimerLabel() {
    if (ticker_) ticker_->invalidate();
}

void TimerLabel::setTextSink(std::function<void(const std::string&)> sink) {
    sink_ = std::move(sink);
    // Clearing the shown text makes the next refresh write to the new sink, even if the text has
    // not changed.
    shown_.clear();
}

void TimerLabel::setTimerType(Type type) {
    type_ = type;
}

void TimerLabel::setCountDownTime(double seconds) {
    // Negative times are clamped to zero.
    countDownTime_ = std::max(0.0, seconds);
}

double TimerLabel::elapsed() const {
    return elapsedBeforeStart_ + (startedAt_ ? MonotonicClock::now() - *startedAt_ : 0.0);
}

double TimerLabel::currentTime() const {
    // Never below zero: with 10 s set and 12 s elapsed, this gives 0.
    if (type_ == Type::countDown) return std::max(0.0, countDownTime_ - elapsed());
    return elapsed();
}

void TimerLabel::start() {
    // A second start while running changes nothing, so there is never more than one ticker.
    if (ticker_) return;
    startedAt_ = MonotonicClock::now();
    // Invalidated when the label goes, so no tick outlives it.
    ticker_ = DispatchTimer::repeating(DispatchQueue::main(), kTickSeconds, [this] { tick(); });
    refresh();
}

void TimerLabel::pause() {
    if (!ticker_) return;
    // The elapsed time is banked before startedAt_ is dropped, so a later start counts on from it.
    elapsedBeforeStart_ = elapsed();
    startedAt_.reset();
    ticker_->invalidate();
    ticker_.reset();
    refresh();
}

void TimerLabel::reset() {
    elapsedBeforeStart_ = 0.0;
    // A running label restarts its clock from now. A paused one stays paused with nothing elapsed.
    if (startedAt_) startedAt_ = MonotonicClock::now();
    refresh();
}

void TimerLabel::tick() {
    if (type_ == Type::countDown && currentTime() <= 0.0) {
        // Pausing first stops the ticker, so the delegate hears the end only once.
        pause();
        if (delegate_) delegate_->countDownFinished(*this);
        return;
    }
    refresh();
}

std::string TimerLabel::text() {
    const double t = currentTime();
    if (delegate_)
        if (auto custom = delegate_->customTextForTime(*this, t)) return *custom;
    // Example: 3725.9 s floors to 3725, which gives 01:02:05.
    const auto s = static_cast<long long>(std::floor(t));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return buffer;
}

void TimerLabel::refresh() {
    std::string now = text();
    if (now == shown_) return;
    shown_ = std::move(now);
    if (sink_) sink_(shown_);
}

}  // namespace tickora
