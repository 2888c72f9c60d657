// Timers on a dispatch queue, each with its cancel token: a one-shot deadline
// and a repeating tick. A repeating timer counts every deadline from its start
// (start + n × interval), so a late tick does not push the later ones back.
// Deadlines are read on MonotonicClock, which is the virtual clock of the manual
// main queue in tests. A timer sets one deadline of its queue again at each
// tick, never a new one per tick.
//
// `invalidate` may be called from any thread, also from inside the timer's own
// block; no block starts after it has returned. A block already running runs on.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/DispatchQueue.h"

namespace tickora {

// A shared "still wanted" flag: the owner cancels, the scheduled work checks.
class CancelToken {
  public:
    CancelToken() : cancelled_(std::make_shared<std::atomic<bool>>(false)) {}
    void cancel() const { cancelled_->store(true, std::memory_order_release); }
    bool isCancelled() const { return cancelled_->load(std::memory_order_acquire); }

  private:
    std::shared_ptr<std::atomic<bool>> cancelled_;
};

// Runs `task` on `queue` after `seconds` unless the returned token was cancelled first.
CancelToken asyncAfterCancellable(DispatchQueue& queue, double seconds, Task task);

class DispatchTimer {
  public:
    // Fires `fire` once on `queue`, `delay` seconds from now.
    static std::shared_ptr<DispatchTimer> once(DispatchQueue& queue, double delay, Task fire);
    // Calls `tick` on `queue` every `interval` seconds, the first time one interval from now.
    static std::shared_ptr<DispatchTimer> repeating(DispatchQueue& queue, double interval, Task tick);

    void invalidate() { token_.cancel(); }
    bool isValid() const { return !token_.isCancelled(); }
    // Ticks that have started so far.
    std::int64_t fireCount() const { return fired_.load(std::memory_order_acquire); }

  private:
    DispatchTimer(DispatchQueue& queue, double interval, Task task, bool repeats);
    void schedule(std::int64_t n);

    const std::unique_ptr<QueueDeadline> deadline_;
    const double start_;
    const double interval_;
    const Task task_;
    const bool repeats_;
    CancelToken token_;
    std::atomic<std::int64_t> fired_{0};
    std::weak_ptr<DispatchTimer> self_;
};

}  // namespace tickora
