#include "ui/controls/MainQueueTimer.h"

#include "platform/DispatchQueue.h"

namespace tickora {

void MainQueueTimer::schedule(double seconds, std::function<void()> fire) {
    invalidate();
    token_ = std::make_shared<bool>(true);
    std::weak_ptr<bool> weak = token_;
    DispatchQueue::main().asyncAfter(seconds, [weak, fire = std::move(fire)] {
        auto token = weak.lock();
        if (!token || !*token) return;
        // Spent before the call, so that the callback may schedule the next firing.
        *token = false;
        fire();
    });
}

void MainQueueTimer::invalidate() {
    if (token_) *token_ = false;
    token_.reset();
}

}  // namespace tickora
