#include "platform/ui/QtMainQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace tickora {

namespace {

int milliseconds(double seconds) {
    return static_cast<int>(std::lround(std::max(seconds, 0.0) * 1000.0));
}

// A repeating timer's ticks restart one precise single-shot QTimer: sixty new
// timer objects a second, each made, registered and freed, cost the frame clock
// more than the frames' own work.
class QtTimerDeadline final : public QueueDeadline {
public:
    QtTimerDeadline() : timer_(new QTimer(QCoreApplication::instance())) {
        timer_->setSingleShot(true);
        timer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
            // The task may let go of the deadline's holder, and of this deadline
            // with it: nothing of `this` is touched once it has begun.
            Task task = std::move(next_);
            next_ = nullptr;
            if (task) task();
        });
    }
    // The timer is idle here (a set deadline's block holds the holder), so it
    // may go from any thread.
    ~QtTimerDeadline() override {
        if (timer_) timer_->deleteLater();
    }

    void setAfter(double seconds, Task task) override {
        // A timer starts only on its own thread; from elsewhere a delayed block serves.
        if (!isMainThread() || !timer_) {
            DispatchQueue::main().asyncAfter(seconds, std::move(task));
            return;
        }
        next_ = std::move(task);
        timer_->start(milliseconds(seconds));
    }

private:
    // Gone with the application object at quit.
    QPointer<QTimer> timer_;
    Task next_;
};

}  // namespace

void QtMainQueue::install() { DispatchQueue::setMainQueueBackend(std::make_shared<QtMainQueue>()); }

void QtMainQueue::post(Task task) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
}

void QtMainQueue::postAfter(double seconds, Task task) {
    if (seconds <= 0) {
        post(std::move(task));
        return;
    }
    const int ms = milliseconds(seconds);
    // Asked on the main thread, the timer starts there at once, with no extra wake-up.
    if (isMainThread()) {
        QTimer::singleShot(ms, Qt::PreciseTimer, QCoreApplication::instance(), std::move(task));
        return;
    }
    // singleShot must be called from a thread with an event loop, so hop to the main thread first.
    post([ms, task = std::move(task)]() mutable {
        QTimer::singleShot(ms, Qt::PreciseTimer, QCoreApplication::instance(), std::move(task));
    });
}

std::unique_ptr<QueueDeadline> QtMainQueue::makeDeadline() {
    if (!isMainThread() || !QCoreApplication::instance()) return nullptr;
    return std::make_unique<QtTimerDeadline>();
}

}  // namespace tickora
