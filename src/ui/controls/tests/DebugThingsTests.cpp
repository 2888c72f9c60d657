// The leak check: closing screens only note "not beta user"; the installed
// handler reports a screen still alive after the delay, and nothing for one gone.
#include <gtest/gtest.h>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/controls/DebugThings.h"

namespace tickora {
namespace {

TEST(DebugThingsTest, ClosingScreensOnlyNoteAndTheHandlerReportsLeaks) {
    uitest::ensureApplication();
    auto queue = ManualMainQueue::install();
    DevLogCapture log;
    auto kept = std::make_shared<HostingController>(new QWidget());
    DebugThings::checkDeallocationOfVc(*kept);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"not beta user"});

    DebugThings::startDebug();
    auto released = std::make_shared<HostingController>(new QWidget());
    DeallocationChecker::checkDeallocation(kept);
    DeallocationChecker::checkDeallocation(released);
    released.reset();
    queue->advance(DeallocationChecker::kDelaySeconds);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1], DebugThings::leakMessage("tickora::HostingController"));
    EXPECT_EQ(&TestMethods::shared(), &TestMethods::shared());
    DeallocationChecker::setLeakHandler(nullptr);
}

}  // namespace
}  // namespace tickora
