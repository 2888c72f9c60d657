// A one-shot timer on the main queue that its owner can call off. The controls'
// repeating input timers (holds, swipe pauses, accelerating repeats) are built
// from it: each firing schedules the next. Scheduling again replaces a pending
// firing, and destroying the timer cancels it, so a callback never reaches an
// owner that is gone. Virtual time drives it in tests (ManualMainQueue).
#pragma once

#include <functional>
#include <memory>

namespace tickora {

class MainQueueTimer {
  public:
    MainQueueTimer() = default;
    ~MainQueueTimer() { invalidate(); }
    MainQueueTimer(const MainQueueTimer&) = delete;
    MainQueueTimer& operator=(const MainQueueTimer&) = delete;

    // Runs `fire` once, `seconds` from now, unless invalidated first.
    void schedule(double seconds, std::function<void()> fire);
    void invalidate();
    // Scheduled and not yet fired or invalidated.
    bool isValid() const { return token_ && *token_; }

  private:
    std::shared_ptr<bool> token_;
};

}  // namespace tickora
