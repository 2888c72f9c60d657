// The practice-event strip on the real main screen (tall and wide windows), the
// strip's carousel and fixed buttons, and the cumulative timer's popover.
#include <gtest/gtest.h>

#include <QApplication>

#include <chrono>
#include <thread>
#include <QLabel>

#include "main/screen/MainScreenViewController.h"
#include "app/navigation/PracticeEventStripSlot.h"
#include "main/state/MainScreenServices.h"
#include "main/state/TKState.h"
#include "main/state/tests/AppDataFixture.h"
#include "platform/Locale.h"
#include "platform/assets/Assets.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "practice/log/DatabaseManager.h"
#include "practice/log/views/CumulativeTimerViewController.h"
#include "practice/log/views/PracticeEventEditor.h"
#include "store/PracticeEvent.h"
#include "ui/TKStyledCustomViews/testing/StyledLook.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/DateFormatter.h"

namespace tickora::testing {
namespace {

class PracticeEventStripScreenTest : public AppDataFixture {
  protected:
    void SetUp() override {
        AppDataFixture::SetUp();
        uitest::ensureApplication();
        uitest::installStyledLook(Color::Appearance::Light);
        ASSERT_TRUE(assets::registerApplicationFonts());
        Locale::setCurrentIdentifier("en_GB");
        Locale::setCurrentTimeZone("Europe/London");
        // The clock is pinned to 15:00 on 20 March 2024, so logEvents(5) puts its last event, on
        // the 20th, on "today" and the one before it on the 19th. Each timer string and day
        // comparison below depends on this.
        now_ = std::make_unique<ScopedCurrentDate>(at("2024-03-20 15:00:00"));
        MainScreenServices::resetForTesting();
        TKState::resetForTesting();
        DatabaseManager::resetSharedForTesting();
        // TearDown undoes this by installing an empty strip slot.
        PracticeEventEditor::installOnMainScreen();
    }
    void TearDown() override {
        // The window goes before the screen it hosts, and both go before the services, clock and
        // locale they were built on are reset.
        window.reset();
        screen.reset();
        PracticeEventStripSlot::install({});
        MainScreenServices::resetForTesting();
        now_.reset();
        Locale::setCurrentIdentifier("");
        Locale::setCurrentTimeZone("");
        AppDataFixture::TearDown();
    }
    static Date at(const std::string& text) {
        // The POSIX locale keeps parsing independent of the en_GB locale set in SetUp. A string
        // that does not parse gives a default Date rather than failing here.
        return DateFormatter("yyyy-MM-dd HH:mm:ss", DateFormatter::kPosixLocale).dateFromString(text).value_or(Date());
    }
    void logEvents(int count) {
        // The preset is named, dated and marked stand-alone before any event is saved against it.
        // Every logged event in these tests belongs to it.
        auto p = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
        p->setName("Paradiddle Warm-up");
        p->setDateCreated(Date::fromTimeIntervalSince1970(100000));
        p->setIsStandAlonePresetValue(true);
        // Event i starts at 09:30 on day 16+i, with tempo 90+10i and 600+60i seconds, and ends
        // that many seconds later. For example, i=4 is 20 March, 130 bpm and 840 s, and i=3 is 19
        // March, 780 s. The count must stay at 16 or below so the day stays in March.
        for (int i = 0; i < count; ++i) {
            const Date start = at("2024-03-" + std::to_string(16 + i) + " 09:30:00");
            PracticeEvent::savePracticeEventWithPreset(*p, std::nullopt, 90 + 10 * i, 600 + 60 * i,
                                                       start.addingTimeInterval(600 + 60 * i));
        }
        // The events must be saved before show() so the screen's store can see them.
        ASSERT_TRUE(view->save());
    }
    void show(int width, int height) {
        screen = std::make_shared<MainScreenViewController>();
        window = std::make_unique<Window>();
        window->resize(width, height);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        screen->model().navigation().appDidFinishLaunchingWithShortCutItem(std::nullopt, true);
        // Each round delivers posted events and advances the test main queue by 2 seconds. This
        // lets launch work queued with a delay run before the final settle.
        for (int i = 0; i < 3; ++i) {
            settle();
            QCoreApplication::sendPostedEvents();
            mainQueue->advance(2.0);
        }
        settle();
        QApplication::processEvents();
    }
    PracticeEventEditor* strip() const {
        // This returns null when no editor was installed into the area, which is why
        // expectStripLaidOut asserts on it.
        return screen->practiceEventEditorArea()->findChild<PracticeEventEditor*>();
    }
    // Rects from widgets with different parents are compared in one space, the window's.
    QRect inWindow(QWidget* widget) const { return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size()); }

    void expectStripLaidOut(const std::string& shot) {
        ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath(shot)));
        PracticeEventEditor* s = strip();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(screen->practiceEventEditorAlpha(), 1.0);
        const QRect area = inWindow(screen->practiceEventEditorArea());
        EXPECT_TRUE(window->rect().contains(area)) << shot;
        EXPECT_GE(area.height(), 80);
        const QRect label = inWindow(s->timerLabel());
        const QRect ring = inWindow(s->progressView());
        const QRect carousel = inWindow(s->practiceEventCollectionViewController());
        EXPECT_EQ(label.width(), PracticeEventEditor::kTimerLabelWidth);
        EXPECT_EQ(ring.size(), QSize(35, 35));
        // The 35-point ring sits above the timer label. The carousel starts at least 15 points to
        // the right of the ring and stays inside the strip's area.
        EXPECT_LE(ring.bottom(), label.top());
        EXPECT_GE(carousel.left(), ring.right() + 15);
        EXPECT_GE(carousel.width(), PracticeEventEditor::kCarouselMinimumWidth);
        EXPECT_TRUE(area.contains(carousel)) << shot;
        // 840 s is the event logged on 20 March (i=4: 600+4·60).
        EXPECT_EQ(s->timerLabel()->text(), "14m00s");  // today's event
        auto* carouselView = s->practiceEventCollectionViewController();
        EXPECT_TRUE(carouselView->page()->isVisible());
        // The ring's sums run in a store task.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!s->progressView()->passed() && std::chrono::steady_clock::now() < deadline) {
            if (mainQueue->runPending() == 0) std::this_thread::yield();
        }
        // Today (840 s) is ahead of the day before (780 s): green with the mark.
        EXPECT_TRUE(s->progressView()->passed());
        EXPECT_EQ(s->progressViewLabel()->text(), "✓");
        // 130 bpm is the newest event (i=4), which is the page the carousel opens on.
        EXPECT_TRUE(carouselView->eventInfo()->text().contains("130bpm")) << carouselView->eventInfo()->text().toStdString();
    }

    std::unique_ptr<ScopedCurrentDate> now_;
    std::shared_ptr<MainScreenViewController> screen;
    std::unique_ptr<Window> window;
};

TEST_F(PracticeEventStripScreenTest, MainScreenShowsTheStripInATallWindow) {
    logEvents(5);
    show(820, 1180);
    expectStripLaidOut("practice-strip-main-tall.png");
}

TEST_F(PracticeEventStripScreenTest, MainScreenShowsTheStripInAWideWindow) {
    logEvents(5);
    show(1366, 900);
    expectStripLaidOut("practice-strip-main-wide.png");
}

// With one event logged, this hides the strip and checks that the metronome area does not shrink.
// It then shows the strip again.
TEST_F(PracticeEventStripScreenTest, TheToggleHidesTheStripAndGivesItsRoomBack) {
    logEvents(1);
    show(1366, 900);
    const int before = screen->metronomeParentView()->height();
    screen->setPracticeEventEditorShown(false);
    screen->layoutChanged();
    settle();
    QApplication::processEvents();
    EXPECT_EQ(screen->practiceEventEditorAlpha(), 0.0);
    EXPECT_FALSE(screen->practiceEventEditorArea()->isVisible());
    // GE rather than GT, because only the strip's disappearance is required, not a fixed gain.
    EXPECT_GE(screen->metronomeParentView()->height(), before);
    screen->setPracticeEventEditorShown(true);
    screen->layoutChanged();
    settle();
    EXPECT_EQ(screen->practiceEventEditorAlpha(), 1.0);
    EXPECT_TRUE(screen->practiceEventEditorArea()->isVisible());
}

// Three events give tempos 90, 100 and 110. The carousel opens on 110, the newest, so there is no
// right button. One step left shows 100.
TEST_F(PracticeEventStripScreenTest, FixedTrashDeletesTheEventShownAndPagingMoves) {
    logEvents(3);
    show(1366, 900);
    auto* carousel = strip()->practiceEventCollectionViewController();
    EXPECT_FALSE(carousel->rightButton()->isVisibleTo(carousel));
    carousel->leftButton()->click();
    settle();
    EXPECT_TRUE(carousel->eventInfo()->text().contains("100bpm"));
    carousel->staticTrashButton()->click();
    settle();
    auto alert = uitest::topAlert(window.get());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Delete Event?");
    // The destructive action comes first and Cancel second.
    EXPECT_EQ(uitest::alertButtonTitles(window.get()), (std::vector<std::string>{"DELETE", "Cancel"}));
    ASSERT_TRUE(uitest::tapAlertAction("DELETE", window.get()));
    settle();
    // Only the 100 bpm event, the one on screen, is gone. The order of the other two is kept.
    ASSERT_EQ(carousel->model().numberOfItems(), 2);
    EXPECT_EQ(carousel->model().event(0)->bpmValue(), 90);
    EXPECT_EQ(carousel->model().event(1)->bpmValue(), 110);
}

TEST_F(PracticeEventStripScreenTest, TimerTapOpensThePopoverWithTheStoredType) {
    // Stored timer type 1 selects the "Practice Since Reset" title with its reset button. The type
    // is set before show() so the popover reads it when it opens.
    UserDefaults::standardUserDefaults().setInteger(1, kDefault_PracticeEvent_TimerType);
    logEvents(2);
    show(1366, 900);
    strip()->cumulativeTimerPopUpButton()->click();
    settle();
    QApplication::processEvents();
    auto popover = std::dynamic_pointer_cast<CumulativeTimerViewController>(screen->presentedViewController());
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->view()->size(), QSize(286, 170));
    EXPECT_EQ(popover->timerDisplayTypeButton()->text(), "Practice Since Reset");
    EXPECT_TRUE(popover->resetButton()->isVisibleTo(popover->view()));
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("practice-strip-timer-popover.png")));
    ASSERT_TRUE(uitest::saveScreenshot(popover->view(), uitest::screenshotPath("cumulative-timer-popover.png")));
    const QRect popoverRect = inWindow(popover->view());
    // The popover at its fixed 286×170 size must fit inside the 1366×900 window.
    EXPECT_TRUE(window->rect().contains(popoverRect));
}

TEST_F(PracticeEventStripScreenTest, PopoverHidesResetForTodayAndSaysErrorOutsideTheTypes) {
    screen = std::make_shared<MainScreenViewController>();
    // The popover is built without being presented. With no type stored, it shows "Practice Today"
    // and hides reset.
    auto popover = CumulativeTimerViewController::instantiateFromStoryboard();
    popover->loadViewIfNeeded();
    EXPECT_EQ(popover->timerDisplayTypeButton()->text(), "Practice Today");
    EXPECT_FALSE(popover->resetButton()->isVisibleTo(popover->view()));
    UserDefaults::standardUserDefaults().setInteger(7, kDefault_PracticeEvent_TimerType);
    // The view is already loaded, so the titles are re-read explicitly. Type 7 lies outside the
    // known types and yields "error".
    popover->updateButtonTitles();
    EXPECT_EQ(popover->timerDisplayTypeButton()->text(), "error");
}

}  // namespace
}  // namespace tickora::testing
