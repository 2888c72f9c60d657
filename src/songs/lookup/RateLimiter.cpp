// The request spacer of the song-statistics client.
#include "songs/lookup/RateLimiter.h"

#include <algorithm>

#include "platform/DispatchQueue.h"
#include "platform/MonotonicClock.h"

namespace tickora {

void RateLimiter::waitIfNeeded(std::function<void()> proceed) {
    double delay = 0;
    {
        std::lock_guard lock(mutex_);
        const double now = MonotonicClock::now();
        // With no earlier slot the caller goes now; otherwise, at an interval of 1.0, a last slot
        // of 10.0 and a now of 10.3 give slot 11.0 and a 0.7 second wait.
        const double slot =
            lastRequestTime_ ? std::max(now, *lastRequestTime_ + minDelayBetweenRequests) : now;
        // Stored before the wait, so a caller arriving meanwhile is placed after this one.
        lastRequestTime_ = slot;
        delay = slot - now;
    }
    if (delay > 0)
        DispatchQueue::main().asyncAfter(delay, std::move(proceed));
    else
        DispatchQueue::main().async(std::move(proceed));
}

}  // namespace tickora
