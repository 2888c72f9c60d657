// Spaces requests to a web service: each caller waits until at least
// `minDelayBetweenRequests` has passed since the one let through before it.
//
// The wait goes through the main queue's delayed work, so a test's virtual clock
// drives it. A caller takes its slot before it waits, so two callers waiting at
// the same time are let through one interval apart, never together.
#pragma once

#include <functional>
#include <mutex>
#include <optional>

namespace tickora {

class RateLimiter {
  public:
    explicit RateLimiter(double minDelayBetweenRequests) : minDelayBetweenRequests(minDelayBetweenRequests) {}

    // Runs `proceed` on the main queue once the caller's slot has come.
    void waitIfNeeded(std::function<void()> proceed);

    const double minDelayBetweenRequests;

  private:
    std::mutex mutex_;
    std::optional<double> lastRequestTime_;  // MonotonicClock seconds of the latest slot given
};

}  // namespace tickora
