// Queues of work: the main queue (the interface thread) and worker queues.
//
// The main queue is pluggable. The application plugs in the Qt event loop; tests
// install a ManualMainQueue with virtual time, so that delayed work runs when the
// test advances the clock and no test ever sleeps.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tickora {

using Task = std::function<void()>;

// One deadline that its holder sets again and again: a repeating timer keeps
// one for all its ticks. On the Qt event loop each delayed block is a timer
// object of its own, made and freed per tick; a deadline keeps one.
class QueueDeadline {
public:
    virtual ~QueueDeadline() = default;
    // Runs `task` on the queue once, `seconds` from now. Set it again only
    // once the task before has run (from inside it, as a repeating timer does).
    virtual void setAfter(double seconds, Task task) = 0;
};

// What runs the main queue's work.
class MainQueueBackend {
public:
    virtual ~MainQueueBackend() = default;
    virtual void post(Task task) = 0;
    virtual void postAfter(double seconds, Task task) = 0;
    // A deadline of the backend's own, made on the calling thread; null where
    // delayed blocks serve as well (the manual queue's are cheap).
    virtual std::unique_ptr<QueueDeadline> makeDeadline() = 0;
};

class DispatchQueue {
public:
    virtual ~DispatchQueue() = default;

    static DispatchQueue& main();
    // A shared concurrent queue for background work.
    static DispatchQueue& global();
    static std::shared_ptr<DispatchQueue> makeSerial(std::string label);
    static std::shared_ptr<DispatchQueue> makeConcurrent(std::string label, unsigned threads = 0);

    virtual void async(Task task) = 0;
    virtual void asyncAfter(double seconds, Task task) = 0;
    // A deadline on this queue; unless the queue has a cheaper one, each
    // setting is a delayed block.
    virtual std::unique_ptr<QueueDeadline> makeDeadline();
    // Runs the task on this queue and waits for it. Never call on the queue itself.
    void sync(const Task& task);

    const std::string& label() const { return label_; }

    // Installs what runs the main queue and marks the calling thread as the main thread.
    static void setMainQueueBackend(std::shared_ptr<MainQueueBackend> backend);

protected:
    explicit DispatchQueue(std::string label) : label_(std::move(label)) {}

private:
    std::string label_;
};

bool isMainThread();

// A main queue for tests and tools: nothing runs until the owner drains it, and
// delayed work follows a virtual clock.
class ManualMainQueue : public MainQueueBackend, public std::enable_shared_from_this<ManualMainQueue> {
public:
    // Creates a queue and installs it as the main queue (the calling thread becomes
    // main); MonotonicClock then reads its virtual time.
    static std::shared_ptr<ManualMainQueue> install();

    void post(Task task) override;
    void postAfter(double seconds, Task task) override;
    // Delayed blocks on the virtual clock are cheap: no deadline of its own.
    std::unique_ptr<QueueDeadline> makeDeadline() override { return nullptr; }

    // Runs everything ready now, including work posted while running. Returns the count.
    std::size_t runPending();
    // Moves virtual time forward, running due work in time order.
    void advance(double seconds);
    double now() const;
    std::size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::deque<Task> ready_;
    std::multimap<double, Task> delayed_;
    double now_ = 0.0;
};

// A worker thread pool with FIFO order; with one thread it is a serial queue.
class WorkerQueue : public DispatchQueue {
public:
    WorkerQueue(std::string label, unsigned threads);
    ~WorkerQueue() override;

    void async(Task task) override;
    void asyncAfter(double seconds, Task task) override;
    // Waits until every task queued so far has finished.
    void drain();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Task> tasks_;
    std::multimap<std::chrono::steady_clock::time_point, Task> delayed_;
    std::vector<std::thread> threads_;
    unsigned busy_ = 0;
    bool stopping_ = false;
};

}  // namespace tickora
