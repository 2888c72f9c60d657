// The main queue on the Qt event loop, as the program runs it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>
#include <vector>

#include "platform/DispatchQueue.h"
#include "platform/DispatchTimer.h"
#include "platform/MonotonicClock.h"
#include "platform/ui/QtMainQueue.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

qsizetype timerObjects() {
    return QCoreApplication::instance()->findChildren<QTimer*>(Qt::FindDirectChildrenOnly).size();
}

// A repeating timer restarts one timer object at each tick (the frame clock's
// sixty a second made and freed one each), and lets go of it once invalidated.
// The ticks are real milliseconds apart: this is the event loop itself.
TEST(QtMainQueueTest, ARepeatingTimerKeepsOneTimerObjectAcrossItsTicks) {
    uitest::ensureApplication();
    QtMainQueue::install();
    MonotonicClock::setSource({});
    const qsizetype before = timerObjects();
    std::vector<qsizetype> during;
    std::shared_ptr<DispatchTimer> timer = DispatchTimer::repeating(DispatchQueue::main(), 0.001, [&] {
        during.push_back(timerObjects());
        if (during.size() == 5) timer->invalidate();
    });
    QElapsedTimer waited;
    waited.start();
    while (during.size() < 5 && !waited.hasExpired(5000))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_EQ(during.size(), 5u);
    for (qsizetype count : during) EXPECT_EQ(count, before + 1);

    // The invalidated timer goes at its next deadline, and its timer object after it.
    timer.reset();
    while (timerObjects() > before && !waited.hasExpired(5000)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(timerObjects(), before);
    EXPECT_EQ(during.size(), 5u);
    ManualMainQueue::install();  // as the other tests expect to find it
}

}  // namespace
}  // namespace tickora
