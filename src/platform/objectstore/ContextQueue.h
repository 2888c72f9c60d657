// The queue a context runs on. The view context's is the main queue. A private
// context's is a strand: its blocks run one at a time, in order, on the shared
// worker pool, and performAndWait runs the block on the caller's thread once the
// strand is free (so a context never needs a thread of its own).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace tickora {

class ContextQueue : public std::enable_shared_from_this<ContextQueue> {
  public:
    explicit ContextQueue(bool mainQueue) : main_(mainQueue) {}

    void async(std::function<void()> block);
    void runAndWait(const std::function<void()>& block);

  private:
    void drain();
    bool acquire(std::unique_lock<std::mutex>& lock);  // false when already on the strand
    void release(std::unique_lock<std::mutex>& lock);

    const bool main_;
    std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    bool busy_ = false;
    bool scheduled_ = false;
    std::thread::id owner_;
};

}  // namespace tickora
