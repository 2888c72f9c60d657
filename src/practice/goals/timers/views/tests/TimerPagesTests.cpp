// The session and preset timer pages under offscreen Qt: their states, their
// buttons driving the shared model, their screenshots, and the pages the main
// screen's two timer calls present.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include "app/navigation/TimerPagesSlot.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "app/navigation/ScreenRegistry.h"
#include "preferences/Preferences.h"
#include "platform/ui/Form.h"
#include "preferences/views/OptionPicker.h"
#include "practice/goals/timers/views/MinPracticeTimeSettingsView.h"
#include "practice/goals/timers/views/PresetTimerView.h"
#include "practice/goals/timers/views/SessionTimerView.h"
#include "store/tests/EntitiesFixture.h"
#include "ui/TKStyledCustomViews/RoundButtonStyles.h"
#include "ui/TKStyledCustomViews/testing/StyledLook.h"
#include "ui/controls/CircularProgressView.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora::testing {
namespace {

// Each test starts with a fresh application look, a reset main session timer, a fixed current date
// and a visible window whose root controller presents the pages.
class TimerPagesTest : public EntitiesFixture {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        EntitiesFixture::SetUp();
        uitest::installStyledLook(Color::Appearance::Light);
        MainSessionTimer::resetForTesting();
        now_ = std::make_unique<ScopedCurrentDate>(at("2024-03-20 15:00:00"));
        window = std::make_unique<Window>();
        window->resize(480, 640);
        host = std::make_shared<ViewController>();
        window->setRootViewController(host);
        window->makeKeyAndVisible();
    }
    // Teardown runs in reverse: pages are dismissed and settled before the host and window go, the
    // timer-pages slot is emptied so no install leaks into the next test, and the timer is reset
    // before the clock is restored.
    void TearDown() override {
        host->dismiss(false);
        settle();
        host.reset();
        window.reset();
        TimerPagesSlot::install({});
        MainSessionTimer::resetForTesting();
        now_.reset();
        EntitiesFixture::TearDown();
    }
    // Runs four rounds of posted events and main-queue work, because one round can queue work for
    // the next. A final processEvents handles whatever is left.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            mainQueue->runPending();
        }
        QApplication::processEvents();
    }
    // Gives every screenshot the same 420 by 520 size and settles first, so layout and refresh are
    // finished before the image is saved.
    void shoot(QWidget* page, const std::string& name) {
        page->resize(420, 520);
        page->show();
        settle();
        ASSERT_TRUE(uitest::saveScreenshot(page, uitest::screenshotPath(name)));
    }
    std::unique_ptr<ScopedCurrentDate> now_;
    std::unique_ptr<Window> window;
    std::shared_ptr<ViewController> host;
};

TEST_F(TimerPagesTest, SessionPageStartsPausesResumesAndCancels) {
    // Stores a 20-minute start duration, which the model reads when the page loads its settings.
    UserDefaults::standardUserDefaults().setInteger(1200, SessionTimerViewModel::kUserSelectedStartDuration);
    auto& model = MainSessionTimer::model();
    bool finished = false;
    auto page = SessionTimerViewInterface::makeViewWith(model, [&] { finished = true; });
    auto* view = qobject_cast<SessionTimerView*>(page->rootView());
    ASSERT_NE(view, nullptr);
    shoot(view, "session-timer-setup.png");
    EXPECT_TRUE(view->setUpArea()->isVisible());
    EXPECT_EQ(model.totalSelectedSeconds(), 1200);
    EXPECT_EQ(view->actionButton()->text(), "Start");
    // Checks the layout: the action button lies inside the page and does not overlap Cancel.
    EXPECT_TRUE(QRect(QPoint(0, 0), view->size()).contains(view->actionButton()->geometry()));
    EXPECT_FALSE(view->cancelButton()->geometry().intersects(view->actionButton()->geometry()));

    view->actionButton()->click();
    // Advancing the main queue by 60 after Start takes 1200 down to 1140 seconds, so the label
    // must read 00:19:00.
    mainQueue->advance(60);
    settle();
    EXPECT_EQ(view->timeLabel()->text(), "00:19:00");
    EXPECT_EQ(view->actionButton()->text(), "Pause");
    EXPECT_TRUE(view->countingArea()->isVisible());
    shoot(view, "session-timer-counting.png");
    EXPECT_EQ(view->ring()->size(), QSize(360, 255));

    view->actionButton()->click();
    settle();
    EXPECT_EQ(model.state(), SessionTimerViewModel::TimerState::paused);
    EXPECT_EQ(view->actionButton()->text(), "Resume");
    shoot(view, "session-timer-paused.png");
    view->actionButton()->click();
    // The state is read without settling, which shows that the click changes the model at once.
    EXPECT_EQ(model.state(), SessionTimerViewModel::TimerState::resumed);
    view->cancelButton()->click();
    settle();
    EXPECT_EQ(model.state(), SessionTimerViewModel::TimerState::cancelled);
    // Cancelling a running timer must not count as completion.
    EXPECT_FALSE(finished);
}

TEST_F(TimerPagesTest, PresetPageShowsTheTimerAndHidesTheSoundWithTheAlarmOff) {
    auto p = preset("Grooves");
    // Loads a preset of 3725 seconds with alarm state 2, so the sound picker starts out visible.
    p->setTimerStartSecondsValue(3725);
    p->updateCountDownAlarmStateTo(2);
    std::optional<std::tuple<bool, bool, std::int64_t, std::int64_t>> sent;
    auto page = PresetTimerViewInterface::makeViewWith(
        p, [&](bool c, bool a, std::int64_t s, std::int64_t t) { sent = std::make_tuple(c, a, s, t); });
    auto* view = qobject_cast<PresetTimerView*>(page->rootView());
    ASSERT_NE(view, nullptr);
    shoot(view, "preset-timer-alarm-on.png");
    EXPECT_TRUE(view->soundPicker()->isVisibleTo(view));
    view->alarmSwitch()->click();
    settle();
    EXPECT_FALSE(view->viewModel().isAlarmOn());
    // isVisibleTo checks visibility relative to the page itself, so it does not depend on the
    // window being shown.
    EXPECT_FALSE(view->soundPicker()->isVisibleTo(view));
    shoot(view, "preset-timer-alarm-off.png");
    ASSERT_EQ(page->navigationItem().leftBarButtonItem()->title(), "Clear");
    // The result is delivered only when the page disappears. After clear(), it must report true,
    // alarm off, and zero for both numbers.
    view->viewModel().clear();
    page->viewDidDisappear(false);
    ASSERT_TRUE(sent);
    EXPECT_EQ(*sent, std::make_tuple(true, false, std::int64_t(0), std::int64_t(0)));
}

TEST_F(TimerPagesTest, MainScreenTimerCallsPresentThePages) {
    PresetTimerViewInterface::installOnMainScreen();
    const auto& pages = TimerPagesSlot::installed();
    ASSERT_TRUE(pages.presentSessionTimer && pages.presentPresetTimer);
    pages.presentSessionTimer(*host, [](std::int64_t) {});
    settle();
    auto nav = std::dynamic_pointer_cast<NavigationController>(host->presentedViewController());
    ASSERT_TRUE(nav);
    EXPECT_EQ(nav->topViewController()->title(), "Session Timer");
    // The first page is dismissed and settled before the second present, so the host can present
    // again.
    host->dismiss(false);
    settle();
    pages.presentPresetTimer(*host, preset("P"), [](const PresetTimerResult&) {});
    settle();
    nav = std::dynamic_pointer_cast<NavigationController>(host->presentedViewController());
    ASSERT_TRUE(nav);
    EXPECT_EQ(nav->topViewController()->title(), "Preset Timer");
}

}  // namespace
}  // namespace tickora::testing

namespace tickora::testing {
namespace {

// Picking the last option from the menu must write the preference at once, without closing the
// page.
TEST_F(TimerPagesTest, PracticeLogThresholdWritesThePreferenceAtOnce) {
    MinPracticeTimeSettingsView::registerScreen();
    auto page = ScreenRegistry::makeScreen(screens::kMinPracticeTimeSettings);
    auto hosting = std::dynamic_pointer_cast<HostingController>(page);
    ASSERT_TRUE(hosting);
    EXPECT_EQ(page->title(), "Practice Log");
    auto* view = qobject_cast<MinPracticeTimeSettingsView*>(hosting->rootView());
    ASSERT_NE(view, nullptr);
    shoot(view, "practice-log-threshold.png");
    const auto options = allCases<MinSecondsToLog>();
    ASSERT_GE(options.size(), 2u);
    EXPECT_EQ(view->picker()->chosenTag(), static_cast<std::int64_t>(Preferences::shared().minSecondsToLog()));
    ASSERT_TRUE(uitest::tap(view->picker()->labelRow()));
    ASSERT_TRUE(uitest::chooseMenuItem(std::string(title(options.back()))));
    settle();
    EXPECT_EQ(Preferences::shared().minSecondsToLog(), options.back());
    EXPECT_EQ(static_cast<std::int64_t>(options.back()), 10000);  // the last option: never log
    ScreenRegistry::resetForTesting();
}

}  // namespace
}  // namespace tickora::testing
