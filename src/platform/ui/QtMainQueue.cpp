#include "platform/ui/QtMainQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <cmath>

namespace tickora {

void QtMainQueue::install() { DispatchQueue::setMainQueueBackend(std::make_shared<QtMainQueue>()); }

void QtMainQueue::post(Task task) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
}

void QtMainQueue::postAfter(double seconds, Task task) {
    if (seconds <= 0) {
        post(std::move(task));
        return;
    }
    const int ms = static_cast<int>(std::lround(seconds * 1000.0));
    // Timers that repeat (the display's poll, the silent output) ask from the
    // main thread: their timer starts there at once, with no extra wake-up.
    if (isMainThread()) {
        QTimer::singleShot(ms, Qt::PreciseTimer, QCoreApplication::instance(), std::move(task));
        return;
    }
    // singleShot must be called from a thread with an event loop, so hop to the main thread first.
    post([ms, task = std::move(task)]() mutable {
        QTimer::singleShot(ms, Qt::PreciseTimer, QCoreApplication::instance(), std::move(task));
    });
}

}  // namespace tickora
