/*
 * Puts the main queue in front of a swappable backend, and adds thread-pool worker queues and a
 * virtual-time ManualMainQueue for tests. Until setMainQueueBackend runs, main-queue work collects
 * in a PendingBackend; that call then replays the work, in order, into the new backend and records
 * the calling thread as main. Worker queues keep a FIFO ready list and a time-ordered delayed map,
 * served by threads that sleep until new work or the next deadline. Unless a backend supplies one,
 * a deadline posts one delayed block per setting.
 */
#include "platform/DispatchQueue.h"

#include <atomic>
#include <future>

#include "platform/FrameClock.h"
#include "platform/MonotonicClock.h"

namespace tickora {

namespace {

std::mutex gMainMutex;
std::shared_ptr<MainQueueBackend> gMainBackend;
// Starts as the thread that runs static initialisation, until a backend installation records
// another thread.
std::atomic<std::thread::id> gMainThread{std::this_thread::get_id()};

// Before anything is plugged in, the main queue keeps its work until a backend arrives.
class PendingBackend : public MainQueueBackend {
public:
    void post(Task task) override {
        std::lock_guard lock(mutex);
        tasks.push_back({0.0, std::move(task)});
    }
    void postAfter(double seconds, Task task) override {
        std::lock_guard lock(mutex);
        tasks.push_back({seconds, std::move(task)});
    }
    // Its work moves to the real backend as it arrives; delayed blocks do.
    std::unique_ptr<QueueDeadline> makeDeadline() override { return nullptr; }
    std::mutex mutex;
    // Each entry keeps its delay, 0 for plain posts, so the handover can choose between post and
    // postAfter.
    std::vector<std::pair<double, Task>> tasks;
};

std::shared_ptr<MainQueueBackend> mainBackend() {
    std::lock_guard lock(gMainMutex);
    // Created on first use, so main-queue work posted before any backend is installed is kept
    // rather than dropped.
    if (!gMainBackend) gMainBackend = std::make_shared<PendingBackend>();
    return gMainBackend;
}

class MainDispatchQueue : public DispatchQueue {
public:
    MainDispatchQueue() : DispatchQueue("main") {}
    // Each call looks up the current backend, so code holding main() follows later backend swaps.
    void async(Task task) override { mainBackend()->post(std::move(task)); }
    void asyncAfter(double seconds, Task task) override { mainBackend()->postAfter(seconds, std::move(task)); }
    std::unique_ptr<QueueDeadline> makeDeadline() override {
        // When the backend returns null, this falls back to the base deadline, which posts one
        // delayed block per setting.
        if (auto deadline = mainBackend()->makeDeadline()) return deadline;
        return DispatchQueue::makeDeadline();
    }
};

// Each setting is a delayed block of the queue.
class DelayedBlockDeadline final : public QueueDeadline {
public:
    explicit DelayedBlockDeadline(DispatchQueue& queue) : queue_(queue) {}
    void setAfter(double seconds, Task task) override { queue_.asyncAfter(seconds, std::move(task)); }

private:
    DispatchQueue& queue_;
};

}  // namespace

DispatchQueue& DispatchQueue::main() {
    static MainDispatchQueue queue;
    return queue;
}

DispatchQueue& DispatchQueue::global() {
    // At least two threads, even where hardware_concurrency reports 0 or 1.
    static WorkerQueue queue("global", std::max(2u, std::thread::hardware_concurrency()));
    return queue;
}

std::shared_ptr<DispatchQueue> DispatchQueue::makeSerial(std::string label) {
    return std::make_shared<WorkerQueue>(std::move(label), 1);
}

std::shared_ptr<DispatchQueue> DispatchQueue::makeConcurrent(std::string label, unsigned threads) {
    if (threads == 0) threads = std::max(2u, std::thread::hardware_concurrency());
    return std::make_shared<WorkerQueue>(std::move(label), threads);
}

std::unique_ptr<QueueDeadline> DispatchQueue::makeDeadline() {
    return std::make_unique<DelayedBlockDeadline>(*this);
}

void DispatchQueue::sync(const Task& task) {
    // On the main thread, sync to main runs the task inline, since posting and then waiting would
    // block the very thread that must run it.
    if (this == &main() && isMainThread()) {
        task();
        return;
    }
    // The promise and the task are captured by reference; both stay valid because this call waits
    // until the posted work has set the value.
    std::promise<void> done;
    async([&] {
        task();
        done.set_value();
    });
    done.get_future().wait();
}

void DispatchQueue::setMainQueueBackend(std::shared_ptr<MainQueueBackend> backend) {
    std::shared_ptr<MainQueueBackend> previous;
    {
        std::lock_guard lock(gMainMutex);
        previous = gMainBackend;
        gMainBackend = backend;
    }
    gMainThread = std::this_thread::get_id();
    // Work posted before the backend existed is handed over, in order.
    if (auto pending = std::dynamic_pointer_cast<PendingBackend>(previous)) {
        std::lock_guard lock(pending->mutex);
        for (auto& [delay, task] : pending->tasks) {
            if (delay > 0) backend->postAfter(delay, std::move(task));
            else backend->post(std::move(task));
        }
        pending->tasks.clear();
    }
}

bool isMainThread() { return std::this_thread::get_id() == gMainThread.load(); }

// ---- ManualMainQueue

std::shared_ptr<ManualMainQueue> ManualMainQueue::install() {
    auto queue = std::make_shared<ManualMainQueue>();
    DispatchQueue::setMainQueueBackend(queue);
    // Readings of the clock follow the virtual time of the work they time.
    MonotonicClock::setSource([weak = std::weak_ptr<ManualMainQueue>(queue)] {
        auto alive = weak.lock();
        return alive ? alive->now() : 0.0;
    });
    // The frame clock's next frame was timed on the queue this one replaces.
    FrameClock::main().mainQueueReplaced();
    return queue;
}

void ManualMainQueue::post(Task task) {
    std::lock_guard lock(mutex_);
    ready_.push_back(std::move(task));
}

void ManualMainQueue::postAfter(double seconds, Task task) {
    std::lock_guard lock(mutex_);
    // A zero or negative delay counts as ready work, so it runs at the next runPending without
    // advancing time.
    if (seconds <= 0) ready_.push_back(std::move(task));
    else delayed_.emplace(now_ + seconds, std::move(task));
}

// Takes one task at a time and releases the lock before running it, so a task may post more work,
// which the same loop then runs.
std::size_t ManualMainQueue::runPending() {
    std::size_t count = 0;
    for (;;) {
        Task task;
        {
            std::lock_guard lock(mutex_);
            if (ready_.empty()) return count;
            task = std::move(ready_.front());
            ready_.pop_front();
        }
        task();
        ++count;
    }
}

// Example: at time 0 with tasks due at 0.3 and 0.9, advance(0.3) runs the first and leaves now at
// 0.3; advance(0.6) targets 0.9, sets now to 0.9 before running the second, then drains any ready
// work it posted.
void ManualMainQueue::advance(double seconds) {
    double target;
    {
        std::lock_guard lock(mutex_);
        target = now_ + seconds;
    }
    runPending();
    for (;;) {
        Task task;
        {
            std::lock_guard lock(mutex_);
            auto it = delayed_.begin();
            // A small tolerance so that 0.9 s advanced as 0.3 + 0.6 still reaches a 0.9 s deadline.
            if (it == delayed_.end() || it->first > target + 1e-9) {
                // When nothing more is due by the target, time lands exactly on the target even if
                // no task ran.
                now_ = target;
                break;
            }
            // max keeps virtual time from moving backward.
            now_ = std::max(now_, it->first);
            task = std::move(it->second);
            delayed_.erase(it);
        }
        task();
        // Ready work posted by a delayed task runs before the next delayed task, keeping time
        // order.
        runPending();
    }
    runPending();
}

double ManualMainQueue::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

std::size_t ManualMainQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return ready_.size() + delayed_.size();
}

// ---- WorkerQueue

WorkerQueue::WorkerQueue(std::string label, unsigned threads) : DispatchQueue(std::move(label)) {
    threads_.reserve(threads);
    // Each thread runs the loop in run() until the destructor sets stopping_.
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

WorkerQueue::~WorkerQueue() {
    {
        std::lock_guard lock(mutex_);
        // stopping_ is set under the lock before notifying, so a thread about to wait sees it;
        // workers return only once the ready list is empty, and delayed work not yet due is not
        // run.
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerQueue::async(Task task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void WorkerQueue::asyncAfter(double seconds, Task task) {
    {
        std::lock_guard lock(mutex_);
        auto when = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
        delayed_.emplace(when, std::move(task));
    }
    // Every thread is woken because the new entry may fall earlier than the deadline each sleeping
    // thread is waiting for, so each must recompute its wait.
    wake_.notify_all();
}

void WorkerQueue::drain() {
    std::unique_lock lock(mutex_);
    // Returns once the ready list is empty and no task is running; delayed work not yet due is not
    // counted.
    idle_.wait(lock, [&] { return tasks_.empty() && busy_ == 0; });
}

void WorkerQueue::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Move delayed work that has come due to the ready list.
        const auto now = std::chrono::steady_clock::now();
        while (!delayed_.empty() && delayed_.begin()->first <= now) {
            tasks_.push_back(std::move(delayed_.begin()->second));
            delayed_.erase(delayed_.begin());
        }
        if (!tasks_.empty()) {
            Task task = std::move(tasks_.front());
            tasks_.pop_front();
            ++busy_;
            // The lock is released while the task runs so other workers and posters can proceed;
            // busy_ keeps drain from returning mid-task.
            lock.unlock();
            task();
            lock.lock();
            --busy_;
            if (tasks_.empty() && busy_ == 0) idle_.notify_all();
            continue;
        }
        if (stopping_) return;
        // Sleeps until new work arrives or the earliest delayed task falls due; a spurious wakeup
        // just loops back and checks again.
        if (delayed_.empty()) wake_.wait(lock);
        else wake_.wait_until(lock, delayed_.begin()->first);
    }
}

}  // namespace tickora
