// The practice-log screen as drawn: two columns at 1280 × 800, paged with two
// dots at 800 × 1280, the journal without header, the header's controls wired to
// the model, the ways out of the navigation it is presented in, and the page the
// coordinator opens; with a screenshot of each layout.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "PracticeLogScreenFixture.h"
#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "main/screen/TempoEntryViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "practice/log/views/PracticeLogViewController.h"
#include "preferences/Preferences.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora::testing {
namespace {

// Each test begins with one preset, "Groove", logged twice: 600 seconds at 90 BPM and 300 seconds
// at 140 BPM. 90 and 140 are the tempo limits the header is expected to show. The sessions are
// saved before defaultSetup runs, so the setup works on a database that already holds both.
class PracticeLogScreenTest : public PracticeLogScreenFixture {
  protected:
    void SetUp() override {
        PracticeLogScreenFixture::SetUp();
        groove = preset("Groove");
        log(groove, at("2024-03-01 10:00:00"), 600, 90);
        log(groove, at("2024-03-18 10:00:00"), 300, 140);
        save();
        db().defaultSetup();
    }
    // Passing tablet as false selects the phone idiom. The narrow test needs it to get the paged
    // layout, because the tablet idiom at these widths gives two columns.
    void open(std::int32_t type, int width, int height, bool tablet = true) { openScreen(type, width, height, tablet); }
    // The header's controls lie inside the header and the window, none over another.
    void expectHeaderInside(const std::string& shot) {
        // Every rectangle is mapped into window coordinates, so the header, the controls and the
        // window can be compared directly even though the controls sit in nested widgets.
        const QRect header = inWindow(screen->header());
        EXPECT_EQ(header.height(), PracticeLogModel::kHeaderHeight) << shot;
        std::vector<QWidget*> controls{screen->showAllButton(),   screen->presetFilterLabel(),
                                       screen->dateRangeButton(), screen->startDateButton(),
                                       screen->endDateButton(),   screen->minBpmButton(),
                                       screen->maxBpmButton(),    screen->minSecondsButton()};
        // The controls must be visible, inside the header and inside the window. ASSERT_TRUE only
        // returns from this helper, so an invisible control stops the remaining checks but not the
        // calling test.
        for (QWidget* c : controls) {
            ASSERT_TRUE(c->isVisible()) << shot << " " << c->objectName().toStdString();
            EXPECT_TRUE(header.contains(inWindow(c))) << shot << " " << c->objectName().toStdString();
            EXPECT_TRUE(window->rect().contains(inWindow(c))) << shot;
        }
        // Each unordered pair is checked once. With the eight controls that is 8 × 7 / 2 = 28
        // intersection checks.
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(inWindow(controls[i]).intersects(inWindow(controls[j])))
                    << shot << ": " << controls[i]->objectName().toStdString() << " overlaps "
                    << controls[j]->objectName().toStdString();
    }

    // The page as the window's menus open it: a sheet over the main navigation.
    std::shared_ptr<NavigationController> openThroughTheCoordinator(std::int32_t type) {
        // The shared coordinator is reset first, so no navigation from an earlier test is still
        // set up in it.
        Coordinator::resetSharedForTesting();
        makeWindow(1280, 800);
        // The main navigation wraps the plain host and then replaces the host as the window's
        // root. This mirrors how the app's menus present the log as a sheet over it.
        main = std::make_shared<NavigationController>(host);
        window->setRootViewController(main);
        Coordinator::shared().setupWith(main);
        // The page must be registered before the coordinator is asked to show it, because the
        // coordinator makes the page through the registry.
        PracticeLogViewController::registerPage();
        Coordinator::shared().showPracticeLogWithFilterType(type);
        settle();
        // Returns the sheet's wrapping navigation, or null when nothing, or something other than a
        // navigation, is presented over main.
        return std::dynamic_pointer_cast<NavigationController>(main->presentedViewController());
    }

    Preset::Ptr groove;
    // Kept as a member so the coordinator tests can check what main presents after the close
    // button.
    std::shared_ptr<NavigationController> main;
};

TEST_F(PracticeLogScreenTest, WideShowsBothPagesSideBySideUnderTheHeader) {
    open(0, 1280, 800);
    // At 1280 × 800 on a tablet the model keeps both pages in one view. The page-control checks
    // below depend on this.
    ASSERT_TRUE(screen->model().singlePageView());
    expectHeaderInside("practice-log-1280x800.png");
    QWidget* statistics = screen->pageView(0);
    QWidget* list = screen->pageView(1);
    ASSERT_TRUE(statistics && list);
    const QRect left = inWindow(statistics), right = inWindow(list);
    EXPECT_FALSE(screen->pageControl()->isVisible());
    EXPECT_EQ(left.width(), right.width());
    // QRect::right() is left + width − 1. Two 640-wide columns starting at 0 give 639 + 1 = 640,
    // so the columns touch with no gap and no overlap.
    EXPECT_EQ(left.right() + 1, right.left());
    // The columns start at or below the header's bottom edge, so the header never covers them.
    EXPECT_GE(left.top(), inWindow(screen->header()).bottom());
    EXPECT_TRUE(window->rect().contains(right));
    EXPECT_EQ(uitest::labelText(screen->header(), "minBpmButton"), "90");
    EXPECT_EQ(uitest::labelText(screen->header(), "maxBpmButton"), "140");
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("practice-log-1280x800.png")));
}

// Any tablet wider than 660 shows two columns (the desktop is one), so the
// paged layout is shown with the phone idiom.
TEST_F(PracticeLogScreenTest, NarrowPagesWithTwoDotsAndDoneComesBackFromTheList) {
    open(0, 800, 1280, false);
    ASSERT_FALSE(screen->model().singlePageView());
    expectHeaderInside("practice-log-800x1280.png");
    PageControl* dots = screen->pageControl();
    ASSERT_TRUE(dots->isVisible());
    EXPECT_EQ(dots->numberOfPages(), 2);
    // In the paged layout a single page fills the whole 800-pixel width of the window.
    EXPECT_EQ(inWindow(screen->pageView(0)).width(), 800);
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("practice-log-800x1280.png")));

    // A click right of the current dot pages to the list.
    const QRect first = dots->dotRect(0);
    uitest::tap(dots);  // the middle: between the dots, the list's side
    // The first tap hits the middle of the control. Only when it left the page unchanged does a
    // second click land 12 pixels right of the first dot's centre.
    if (dots->currentPage() == 0) QTest::mouseClick(dots, Qt::LeftButton, {}, first.center() + QPoint(12, 0));
    EXPECT_EQ(dots->currentPage(), 1);
    auto* scroll = static_cast<QScrollArea*>(screen->scrollView());
    // The list is the second page, so the scroll offset equals one viewport width.
    EXPECT_EQ(scroll->horizontalScrollBar()->value(), scroll->viewport()->width());
    // On the list page, done pages back to the statistics instead of closing. The scroll offset
    // returns to 0 and the navigation stays presented.
    screen->done();
    EXPECT_EQ(dots->currentPage(), 0);
    EXPECT_EQ(scroll->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(host->presentedViewController() != nullptr);
    // At the statistics page done closes the presented navigation.
    screen->done();
    settle();
    // The second done dismisses the navigation, and the model reports it was torn down.
    EXPECT_EQ(host->presentedViewController(), nullptr);
    EXPECT_TRUE(screen->model().tornDown());
}

TEST_F(PracticeLogScreenTest, TheOpeningCoverShowsItsTitleThenFadesAway) {
    // The screen is built by hand instead of through openScreen, so disableSplashScreen keeps its
    // constructed value and the cover appears.
    makeWindow(1280, 800);
    screen = std::make_shared<PracticeLogViewController>(0);
    navigation = std::make_shared<NavigationController>(screen);
    navigation->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    host->present(navigation, false);
    settle();
    ASSERT_NE(screen->coverView(), nullptr);
    // The cover occupies exactly the screen's view.
    EXPECT_EQ(inWindow(screen->coverView()), inWindow(screen->view()));
    EXPECT_EQ(uitest::labelText(screen->coverView(), "coverTitle"), "Practice Log");
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("practice-log-cover.png")));
    // Advancing the main queue by 2.5 seconds runs the cover's timed steps to their end, after
    // which the screen has dropped it.
    mainQueue->advance(2.5);
    settle();
    EXPECT_EQ(screen->coverView(), nullptr);
}

TEST_F(PracticeLogScreenTest, TheJournalPagesWithoutHeaderEvenWhenWide) {
    // Filter type 8 opens the screen as the daily journal. The assertions show it pages even at
    // 1280 wide and hides both the header and the dots.
    open(8, 1280, 800);
    EXPECT_FALSE(screen->model().singlePageView());
    EXPECT_FALSE(screen->header()->isVisible());
    EXPECT_FALSE(screen->pageControl()->isVisible());
    EXPECT_EQ(screen->title(), "Daily Journal");
    // With no header, the first page starts at or above the top of the scroll view.
    EXPECT_LE(inWindow(screen->pageView(0)).top(), inWindow(screen->scrollView()).top());
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("practice-log-journal.png")));
}

TEST_F(PracticeLogScreenTest, ShowAllDarkensTheHeaderUntilTappedAndTheDurationReadsItsFilter) {
    open(0, 1280, 800);
    // Tapping Show All places a dark overlay exactly over the header and hides the button. The
    // header's tempo label changes only after a settle, once the filter has been recalculated.
    ASSERT_TRUE(uitest::tap(screen->showAllButton()));
    QWidget* overlay = screen->darkOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(inWindow(overlay), inWindow(screen->header()));
    EXPECT_FALSE(screen->showAllButton()->isVisible());
    settle();  // the header shows the filter once it is recalculated
    EXPECT_EQ(uitest::labelText(screen->header(), "maxBpmButton"), "999");
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("practice-log-show-all.png")));
    // Tapping the overlay removes it and brings back the saved filter, so the maximum reads 140
    // again.
    ASSERT_TRUE(uitest::tap(overlay));
    settle();
    EXPECT_EQ(screen->darkOverlay(), nullptr);
    EXPECT_EQ(uitest::labelText(screen->header(), "maxBpmButton"), "140");

    // After this duration update, the seconds button's text starts with " < ". Only the first
    // three characters are compared.
    screen->model().updateFilterDuration(90, 2);
    settle();
    EXPECT_EQ(screen->minSecondsButton()->text().toStdString().substr(0, 3), " < ");
}

TEST_F(PracticeLogScreenTest, TheDateMenuOffersItsRangesAndAppliesTheChosenOne) {
    open(0, 1280, 800);
    // The date menu is an alert. Its button titles are compared in order, including the trailing
    // Cancel.
    ASSERT_TRUE(uitest::tap(screen->dateRangeButton()));
    settle();
    EXPECT_EQ(uitest::alertButtonTitles(window.get()),
              (std::vector<std::string>{"Today", "Last 7 days", "Last 30 days", "Last 365 Days", "All Dates",
                                        "Custom", "Cancel"}));
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("practice-log-date-menu.png")));
    ASSERT_TRUE(uitest::tapAlertAction("Last 7 days", window.get()));
    settle();
    // The expected start is reduced to the start of its day, so only the day of the filter start
    // is compared, not the time.
    EXPECT_EQ(db().filterStartDate, timeHelperFunctions::dateAtStartOfDayForDate(at("2024-03-14 12:00:00")));
    EXPECT_EQ(screen->startDateButton()->text(), "14 Mar 2024");
}

TEST_F(PracticeLogScreenTest, TheCoordinatorsPageIsThisScreenWithItsFilterType) {
    // No window is needed here. The registry makes the page directly from a request whose
    // filterType parameter is 7.
    PracticeLogViewController::registerPage();
    ScreenRequest request;
    request.parameters["filterType"] = Value(7);
    auto page = ScreenRegistry::makePage(TickoraPage::PracticeLog, request);
    auto screenOfPage = std::dynamic_pointer_cast<PracticeLogViewController>(page);
    ASSERT_NE(screenOfPage, nullptr);
    EXPECT_TRUE(screenOfPage->disableSplashScreen);  // a playlist's log opens without the cover
    // Making the page writes the filter type into both the goal manager and the database before
    // anything is shown.
    EXPECT_EQ(static_cast<int>(GoalManager::shared().practiceLogFilterType), 7);
    EXPECT_EQ(db().presetFilterType, 7);
}

// The main screen's practice-log entries and the menu ask the coordinator, which
// makes the registered page, presents it wrapped with its close button, and
// the close button's way out still runs the screen's teardown.
TEST_F(PracticeLogScreenTest, TheCoordinatorOpensTheScreenAndItsCloseButtonTearsItDown) {
    // The presets to filter on and the loaded preset are set before opening. The end of the test
    // checks that tearing the log down clears the former.
    GoalManager::shared().submittedPresetsToFilterOn = std::vector<Preset::Ptr>{groove};
    AppData::data().setCurrentlyLoadedPreset(groove);
    auto wrapper = openThroughTheCoordinator(1);
    ASSERT_NE(wrapper, nullptr);
    auto shown = std::dynamic_pointer_cast<PracticeLogViewController>(wrapper->topViewController());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title(), "Practice Log");
    EXPECT_EQ(db().presetFilterType, 1);
    EXPECT_EQ(static_cast<int>(GoalManager::shared().practiceLogFilterType), 1);
    EXPECT_TRUE(shown->model().singlePageView());  // a 704-wide sheet on the desktop
    mainQueue->advance(2.5);                       // the opening cover has grown, faded and gone
    settle();
    EXPECT_EQ(shown->coverView(), nullptr);
    const QRect sheet = inWindow(shown->view());
    // The two columns span the sheet from its left edge to its right edge. The first column is
    // half the sheet's width under integer division.
    EXPECT_EQ(inWindow(shown->pageView(0)).left(), sheet.left());
    EXPECT_EQ(inWindow(shown->pageView(1)).right(), sheet.right());
    EXPECT_EQ(inWindow(shown->pageView(0)).width(), sheet.width() / 2);
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("practice-log-sheet.png")));

    // The filter description opens the filter picker; a row applies its type.
    ASSERT_TRUE(uitest::tapControl(shown->view(), "presetSelectionButton"));
    // 0.05 seconds on the main queue lets the picker's delayed presentation run before the test
    // looks for it.
    mainQueue->advance(0.05);
    settle();
    auto picker = std::dynamic_pointer_cast<PickerSheetViewController>(uitest::topPresented(window.get()));
    // The picker may be presented bare or inside a navigation, so both shapes are tried.
    if (!picker)
        if (auto wrapped =
                std::dynamic_pointer_cast<NavigationController>(uitest::topPresented(window.get())))
            picker = std::dynamic_pointer_cast<PickerSheetViewController>(wrapped->topViewController());
    ASSERT_NE(picker, nullptr);
    // The picker opens on the row of the current filter type, 1.
    EXPECT_EQ(picker->selection(), 1);  // "Current Preset:"
    EXPECT_EQ(PickerSheetViewController::titleOf(picker->choices, 0), "Everything");
    EXPECT_TRUE(
        uitest::saveScreenshot(window.get(), uitest::screenshotPath("practice-log-filter-picker.png")));
    // Calling the picker's callback with row 0 stands for choosing "Everything", so the filter
    // type becomes 0.
    picker->callback(0);
    settle();
    EXPECT_EQ(db().presetFilterType, 0);
    // The test's reference is dropped before the dismissal time passes, so the picker can be
    // released.
    picker.reset();
    mainQueue->advance(0.5);
    settle();

    // The journal from the log: the coordinator puts it into the log's navigation,
    // and its done comes back to the log with the log's filter.
    shown->model().presetFilterChanged(1);
    settle();
    shown->showJournal();
    // The test makes the call the main screen would make in answer to showJournal. The coordinator
    // then pushes a second screen into the same wrapper.
    Coordinator::shared().showPracticeLogWithFilterType(8);  // the main screen's answer
    mainQueue->advance(0.5);
    settle();
    auto journal = std::dynamic_pointer_cast<PracticeLogViewController>(wrapper->topViewController());
    ASSERT_NE(journal, nullptr);
    ASSERT_NE(journal, shown);
    EXPECT_EQ(journal->title(), "Daily Journal");
    EXPECT_EQ(db().presetFilterType, 8);
    // The journal's done pops back to the log and restores the log's filter type, 1.
    journal->done();
    mainQueue->advance(0.5);
    settle();
    EXPECT_EQ(wrapper->topViewController(), shown);
    EXPECT_EQ(db().presetFilterType, 1);
    EXPECT_EQ(db().presetFilterTypeBeforeShowingJournal, 10);
    EXPECT_TRUE(GoalManager::shared().submittedPresetsToFilterOn.has_value());  // still the log's
    // Releasing the journal and settling leaves the filter type at 1.
    journal.reset();
    settle();
    EXPECT_EQ(db().presetFilterType, 1);

    // The coordinator's close button dismisses the sheet. The teardown that clears the filter
    // presets runs only after the test has released its own references and settled.
    Coordinator::shared().navCloseButtonTapped();
    settle();
    EXPECT_EQ(main->presentedViewController(), nullptr);
    shown.reset();
    wrapper.reset();
    settle();
    EXPECT_FALSE(GoalManager::shared().submittedPresetsToFilterOn.has_value());
    // The window root is cleared and the coordinator reset, so the next test starts without this
    // navigation.
    window->setRootViewController(nullptr);
    Coordinator::resetSharedForTesting();
}

// Two columns or two pages by the width the sheet is given, not the window's:
// a sheet narrowed with its window pages, and shows both columns again when widened.
TEST_F(PracticeLogScreenTest, TheColumnsFollowTheWidthTheSheetIsGiven) {
    auto wrapper = openThroughTheCoordinator(0);
    ASSERT_NE(wrapper, nullptr);
    auto shown = std::dynamic_pointer_cast<PracticeLogViewController>(wrapper->topViewController());
    ASSERT_NE(shown, nullptr);
    mainQueue->advance(2.5);
    settle();
    // The sheet's width decides the layout. Two columns are expected only when it is strictly
    // wider than kTwoColumnMinimumWidth, and the dots are visible only when the layout pages.
    for (const int width : {600, 1280}) {
        window->resize(width, 800);
        settle();
        const QRect sheet = inWindow(shown->view());
        const bool two = sheet.width() > PracticeLogModel::kTwoColumnMinimumWidth;
        EXPECT_EQ(shown->model().singlePageView(), two) << "window " << width << ", sheet " << sheet.width();
        EXPECT_EQ(shown->pageControl()->isVisible(), !two) << width;
        // The first page is half the sheet in two columns and the full sheet when paged. In both
        // cases it must end inside the sheet.
        EXPECT_EQ(inWindow(shown->pageView(0)).width(), two ? sheet.width() / 2 : sheet.width()) << width;
        EXPECT_LE(inWindow(shown->pageView(0)).right(), sheet.right()) << width;
        EXPECT_TRUE(uitest::saveScreenshot(
            window.get(), uitest::screenshotPath("practice-log-sheet-" + std::to_string(width) + ".png")));
    }
    Coordinator::shared().navCloseButtonTapped();
    settle();
    shown.reset();
    wrapper.reset();
    settle();
    window->setRootViewController(nullptr);
    Coordinator::resetSharedForTesting();
}

// The tempo buttons open the keypad (without tap tempo) at the limit they show;
// its number becomes that limit.
TEST_F(PracticeLogScreenTest, TheTempoButtonsOpenTheKeypadAndItsNumberBecomesTheLimit) {
    Coordinator::resetSharedForTesting();
    makeWindow(1280, 800);
    auto main = std::make_shared<NavigationController>(host);
    window->setRootViewController(main);
    Coordinator::shared().setupWith(main);
    PracticeLogViewController::registerPage();
    // The keypad screen is registered too, because the tempo buttons open it through the registry.
    TempoEntryViewController::registerScreen();  // as the launch registers it
    Coordinator::shared().showPracticeLogWithFilterType(0);
    // The 2.5 seconds cover both the presentation and the opening cover before the test looks at
    // the sheet.
    mainQueue->advance(2.5);
    settle();
    auto wrapper = std::dynamic_pointer_cast<NavigationController>(main->presentedViewController());
    ASSERT_NE(wrapper, nullptr);
    auto shown = std::dynamic_pointer_cast<PracticeLogViewController>(wrapper->topViewController());
    ASSERT_NE(shown, nullptr);

    ASSERT_TRUE(uitest::tap(shown->maxBpmButton()));
    mainQueue->advance(0.05);
    settle();
    std::shared_ptr<TempoEntryViewController> keypad;
    // The keypad is presented inside a navigation, so it is read from that navigation's top
    // controller.
    if (auto top = std::dynamic_pointer_cast<NavigationController>(uitest::topPresented(window.get())))
        keypad = std::dynamic_pointer_cast<TempoEntryViewController>(top->topViewController());
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(keypad->model().title, "Max BPM");
    EXPECT_EQ(keypad->model().tempoValue, 140);
    EXPECT_TRUE(keypad->model().hideTapTempoButton);
    // calledBy carries the maximum-tempo tag, which is how the keypad's result reaches the maximum
    // limit.
    EXPECT_EQ(keypad->model().calledBy, PracticeLogModel::kMaxBpmTag);
    keypad->model().tempoValue = 120;
    // Finishing with the done key stores 120 as the maximum, updates the header label and closes
    // only the keypad, leaving the log's wrapper on top.
    keypad->model().done(TempoEntryModel::Sender::doneKey);
    keypad.reset();
    mainQueue->advance(0.5);
    settle();
    EXPECT_EQ(db().maxBPM, 120);
    EXPECT_EQ(uitest::labelText(shown->header(), "maxBpmButton"), "120");
    EXPECT_EQ(std::dynamic_pointer_cast<NavigationController>(uitest::topPresented(window.get())), wrapper);

    // Closed by a click outside: the number typed so far counts, and the log stays.
    ASSERT_TRUE(uitest::tap(shown->minBpmButton()));
    mainQueue->advance(0.05);
    settle();
    ASSERT_NE(shown->presentedViewController(), nullptr);
    // Dismissing the presented keypad directly stands for a click outside it. Nothing was typed,
    // so the minimum keeps its opening value of 90.
    shown->presentedViewController()->dismiss(false);
    mainQueue->advance(0.5);
    settle();
    EXPECT_EQ(db().minBPM, 90);
    EXPECT_EQ(std::dynamic_pointer_cast<NavigationController>(uitest::topPresented(window.get())), wrapper);

    Coordinator::shared().navCloseButtonTapped();
    settle();
    shown.reset();
    wrapper.reset();
    window->setRootViewController(nullptr);
    Coordinator::resetSharedForTesting();
}

TEST_F(PracticeLogScreenTest, EscapeClosesOnlyWhileKeyboardCommandsMayAct) {
    open(0, 1280, 800);
    // With keyboard shortcuts turned off, Escape leaves the screen presented. Once they are turned
    // on, the same key dismisses it.
    Preferences::shared().isKeyboardShortcutsEnabled.set(false);
    QTest::keyClick(screen->view(), Qt::Key_Escape);
    settle();
    EXPECT_NE(host->presentedViewController(), nullptr);
    Preferences::shared().isKeyboardShortcutsEnabled.set(true);
    QTest::keyClick(screen->view(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(host->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace tickora::testing
