#include "platform/DispatchTimer.h"

#include <algorithm>

#include "platform/MonotonicClock.h"

namespace tickora {

CancelToken asyncAfterCancellable(DispatchQueue& queue, double seconds, Task task) {
    CancelToken token;
    queue.asyncAfter(seconds, [token, task = std::move(task)] {
        if (!token.isCancelled()) task();
    });
    return token;
}

DispatchTimer::DispatchTimer(DispatchQueue& queue, double interval, Task task, bool repeats)
    : deadline_(queue.makeDeadline()),
      start_(MonotonicClock::now()),
      interval_(interval),
      task_(std::move(task)),
      repeats_(repeats) {}

std::shared_ptr<DispatchTimer> DispatchTimer::once(DispatchQueue& queue, double delay, Task fire) {
    std::shared_ptr<DispatchTimer> timer(
        new DispatchTimer(queue, std::max(delay, 0.0), std::move(fire), false));
    timer->self_ = timer;
    timer->schedule(1);
    return timer;
}

std::shared_ptr<DispatchTimer> DispatchTimer::repeating(DispatchQueue& queue, double interval, Task tick) {
    // A tick needs time to pass between deadlines, or it would never yield.
    constexpr double kShortestInterval = 0.001;
    std::shared_ptr<DispatchTimer> timer(
        new DispatchTimer(queue, std::max(interval, kShortestInterval), std::move(tick), true));
    timer->self_ = timer;
    timer->schedule(1);
    return timer;
}

// The block set on the deadline holds the timer, so a timer nobody keeps still
// fires; an invalidated one lets go of itself at its next deadline.
void DispatchTimer::schedule(std::int64_t n) {
    const double deadline = start_ + double(n) * interval_;
    const double delay = std::max(0.0, deadline - MonotonicClock::now());
    deadline_->setAfter(delay, [timer = self_.lock(), n] {
        if (!timer || !timer->isValid()) return;
        timer->fired_.store(n, std::memory_order_release);
        // A repeating timer is rescheduled first, so the tick may invalidate it.
        if (timer->repeats_)
            timer->schedule(n + 1);
        else
            timer->invalidate();
        timer->task_();
    });
}

}  // namespace tickora
