#include "platform/objectstore/ContextQueue.h"

#include "platform/DispatchQueue.h"

namespace tickora {

void ContextQueue::async(std::function<void()> block) {
    if (main_) {
        DispatchQueue::main().async(std::move(block));
        return;
    }
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(block));
    if (!busy_ && !scheduled_) {
        scheduled_ = true;
        DispatchQueue::global().async([self = shared_from_this()] { self->drain(); });
    }
}

bool ContextQueue::acquire(std::unique_lock<std::mutex>& lock) {
    if (busy_ && owner_ == std::this_thread::get_id()) return false;
    idle_.wait(lock, [&] { return !busy_; });
    busy_ = true;
    owner_ = std::this_thread::get_id();
    return true;
}

void ContextQueue::release(std::unique_lock<std::mutex>& lock) {
    busy_ = false;
    owner_ = {};
    if (!tasks_.empty() && !scheduled_) {
        scheduled_ = true;
        DispatchQueue::global().async([self = shared_from_this()] { self->drain(); });
    }
    lock.unlock();
    idle_.notify_all();
}

void ContextQueue::drain() {
    std::unique_lock lock(mutex_);
    scheduled_ = false;
    if (!acquire(lock)) return;
    while (!tasks_.empty()) {
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        // Dropping the block may drop the last reference to the context; the
        // strand itself is kept alive by the drain call's own reference.
        task = nullptr;
        lock.lock();
    }
    release(lock);
}

void ContextQueue::runAndWait(const std::function<void()>& block) {
    if (main_) {
        DispatchQueue::main().sync(block);
        return;
    }
    std::unique_lock lock(mutex_);
    if (busy_ && owner_ == std::this_thread::get_id()) {
        lock.unlock();
        block();
        return;
    }
    if (!busy_ && tasks_.empty()) {
        // Nothing ahead of us: run on the caller's thread, holding the strand.
        acquire(lock);
        lock.unlock();
        block();
        lock.lock();
        release(lock);
        return;
    }
    // Blocks queued earlier run first.
    bool done = false;
    std::condition_variable finished;
    tasks_.push_back([&] {
        block();
        std::lock_guard l(mutex_);
        done = true;
        finished.notify_all();
    });
    if (!busy_ && !scheduled_) {
        scheduled_ = true;
        DispatchQueue::global().async([self = shared_from_this()] { self->drain(); });
    }
    finished.wait(lock, [&] { return done; });
}

}  // namespace tickora
