#include "platform/GreetingQueue.h"

#include "platform/DevLog.h"

namespace tickora {

GreetingQueue& GreetingQueue::shared() {
    static GreetingQueue queue;
    return queue;
}

void GreetingQueue::setPort(GreetingQueuePort* port) {
    port_ = port;
    openNextWhenFree();
}

void GreetingQueue::removePort(GreetingQueuePort* port) {
    if (port != port_) return;
    port_ = nullptr;
    waiting_.clear();
    retry_.cancel();
    retryScheduled_ = false;
}

void GreetingQueue::enqueue(std::string name, std::function<void()> open) {
    if (!open) return;
    waiting_.push_back({std::move(name), std::move(open)});
    openNextWhenFree();
}

void GreetingQueue::openNextWhenFree() {
    if (waiting_.empty()) return;
    if (port_ && port_->showsSomething()) {
        retryLater();
        return;
    }
    Greeting next = std::move(waiting_.front());
    waiting_.pop_front();
    devlog("Opening by itself: %s", next.name.c_str());
    next.open();
    if (port_) port_->returnKeyboardToMainScreen();
    if (!waiting_.empty()) retryLater();
}

// Waiting polls, rarely and only while something waits: a sheet can close in
// many ways (its buttons, Escape, a click outside, a screen it opens), and
// every one of them leaves the window showing nothing.
void GreetingQueue::retryLater() {
    if (retryScheduled_) return;
    retryScheduled_ = true;
    retry_ = asyncAfterCancellable(DispatchQueue::main(), kRetrySeconds, [this] {
        retryScheduled_ = false;
        openNextWhenFree();
    });
}

void GreetingQueue::resetForTesting() {
    retry_.cancel();
    retryScheduled_ = false;
    waiting_.clear();
    port_ = nullptr;
}

}  // namespace tickora
