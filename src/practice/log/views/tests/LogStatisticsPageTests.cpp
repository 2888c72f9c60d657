// The statistics page as drawn inside the practice-log screen: registered in
// place of the placeholder, both views at 640 × 800 with every shown row inside
// the page and none over another, and the total rows' taps, ring and tip.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "PracticeLogScreenFixture.h"
#include "app/navigation/ScreenRegistry.h"
#include "main/state/AppData.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "practice/log/DatabaseManager.h"
#include "practice/log/tests/FakePracticeLogHost.h"
#include "practice/log/views/LogStatisticsTableViewController.h"
#include "practice/log/views/PracticeLogViewController.h"
#include "store/CoreDataManager.h"
#include "ui/TKStyledCustomViews/TitleFittingButton.h"
#include "ui/controls/CircularProgressView.h"

namespace tickora::testing {
namespace {

using Row = LogStatisticsModel::Row;

// The fixture has four Groove events: 4850 s on 20 March, 1200 s with a note on the 19th, 900 s on
// the 10th and 1800 s on 10 February.
class LogStatisticsPageTest : public PracticeLogScreenFixture {
  protected:
    void SetUp() override {
        PracticeLogScreenFixture::SetUp();
        LogStatisticsTableViewController::registerScreen();
        auto groove = preset("Groove");
        log(groove, at("2024-03-20 10:00:00"), 4850, 132);
        log(groove, at("2024-03-19 10:00:00"), 1200, 120)->setNote("Slow and steady");
        log(groove, at("2024-03-10 10:00:00"), 900, 100);
        log(groove, at("2024-02-10 10:00:00"), 1800, 90);
        save();
        db().defaultSetup();
    }
    // Opens the screen with the given filter type, lets two seconds of queued work run, and
    // returns the statistics page, or null when it is another type.
    LogStatisticsTableViewController* open(int width, int height, std::int32_t type = kFilterEverything) {
        openScreen(type, width, height, false);
        mainQueue->advance(2);
        settle();
        return dynamic_cast<LogStatisticsTableViewController*>(screen->statisticsPage());
    }
    // Every shown row lies inside the page and the window, none over another.
    void expectRowsLaidOut(LogStatisticsTableViewController* page, const std::string& shot) {
        // All rows are judged against the first page's rectangle in window coordinates.
        const QRect pageRect = inWindow(screen->pageView(0));
        std::vector<QRect> shown;
        for (const auto& row : {Row::cellGoalHeader, Row::cellGoalType, Row::cellTarget, Row::cellToday, Row::cell7,
                                Row::cell30, Row::cell365, Row::cellStreaks, Row::cellBpmGoal, Row::cellViewCharts}) {
            TableViewCell* cell = page->cell(row);
            // Hidden rows take no room, so they are skipped.
            if (!cell->isVisible()) continue;
            const QRect rect = inWindow(cell);
            if (rect.top() >= pageRect.bottom()) continue;  // scrolled below
            EXPECT_GE(rect.left(), pageRect.left()) << shot << " row " << int(row);
            EXPECT_LE(rect.right(), pageRect.right()) << shot << " row " << int(row);
            // Each row's top-left corner must be inside the window.
            EXPECT_TRUE(window->rect().contains(rect.topLeft())) << shot;
            for (const QRect& other : shown) EXPECT_FALSE(rect.intersects(other)) << shot << " row " << int(row);
            shown.push_back(rect);
        }
        // At least five rows must be shown, so that the checks cover enough of the layout.
        EXPECT_GE(shown.size(), 5u) << shot;
        // For each visible summary cell, the time and goal labels must lie in the background view.
        // Their geometry is relative to that view, so it is shifted by the view's top-left. When
        // the ring is shown, it must clear the time label and end at least 2 pixels before the
        // background's right edge.
        for (int period = 0; period < LogStatisticsModel::kSummaryRows; ++period) {
            PLSummaryTableViewCell* cell = page->summaryCell(period);
            if (!cell->isVisible()) continue;
            const QRect bg = cell->bgView()->geometry();
            for (QWidget* part : {static_cast<QWidget*>(cell->timeCurrent()), static_cast<QWidget*>(cell->goalLabel())})
                EXPECT_TRUE(bg.contains(part->geometry().translated(bg.topLeft()))) << shot << " period " << period;
            if (!cell->progressBG()->isHidden()) {
                EXPECT_FALSE(cell->timeCurrent()->geometry().intersects(cell->progressBG()->geometry()))
                    << shot << " period " << period;
                EXPECT_LE(cell->progressBG()->geometry().right(), bg.width() - 2);
            }
        }
    }
};

TEST_F(LogStatisticsPageTest, PreviousPeriodViewFillsTheScreensFirstPage) {
    auto* page = open(640, 800);
    ASSERT_NE(page, nullptr) << "the page replaces the placeholder";
    // Summary cell 3 is Today. The 4850 s of 20 March is 80 minutes and 50 seconds, shown as
    // 1h20m.
    EXPECT_EQ(page->summaryCell(3)->timeCurrent()->text(), "1h20m");
    EXPECT_EQ(page->summaryCell(3)->mainLabel()->text(), "Today");
    // In the previous-period view the goal edit button names that comparison.
    EXPECT_EQ(page->goalEditButton()->title(), "vs Previous Period");
    // One fixture event has a note, hence "1 events".
    EXPECT_EQ(page->eventsWithNotesButton()->title(), "View 1 events with notes");
    // Outside the journal filter the calendar row is not shown.
    EXPECT_TRUE(page->cell(Row::cellCalendar)->isHidden() || !page->cell(Row::cellCalendar)->isVisible());
    expectRowsLaidOut(page, "statistics-previous-640x800.png");
    // A preset's long name in the title wraps within the heading instead of being cut.
    QLabel* title = page->goalTitleLabel();
    title->setText("Stats for Preset: Goal Tempo Ladder in Sixteenths and Triplets");
    EXPECT_TRUE(title->wordWrap());
    // The header row must have room for two lines of the title and two of the progress label.
    const int lines =
        2 * title->fontMetrics().lineSpacing() + 2 * page->goalProgressLabel()->fontMetrics().lineSpacing();
    EXPECT_GE(page->cell(Row::cellGoalHeader)->height(), lines) << "room for two lines of each";
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("statistics-previous-640x800.png")));
}

// The screen's navigation deletes the screen's view, and with it the pages'
// rows, while a page may still be held a moment longer (to the end of the
// event that closed the screen, or by a block still queued). A recalculation
// that reaches the page then fills nothing into the freed rows.
TEST_F(LogStatisticsPageTest, APageThatOutlivesItsClosedScreenTakesALateRefreshSafely) {
    auto* page = open(640, 800);
    ASSERT_NE(page, nullptr);
    // The kept pointer holds the page, and the weak pointer only watches the screen, so the test
    // can confirm the screen is freed.
    const std::shared_ptr<ViewController> kept = page->sharedFromThis();
    const std::weak_ptr<PracticeLogViewController> closed = screen;
    host->dismiss(false);
    settle();
    navigation.reset();
    screen.reset();
    settle();
    ASSERT_TRUE(closed.expired()) << "the screen is gone";
    // Both notifications that refresh the pages are posted after the screen is gone. The page must
    // not touch the freed rows and must still report no loaded view.
    NotificationCenter::defaultCenter().post(kNC_UpdatePracticeLogPages);
    NotificationCenter::defaultCenter().post(kNC_refreshFetchedResultsControllers);
    settle();
    EXPECT_FALSE(page->isViewLoaded());
}

TEST_F(LogStatisticsPageTest, GoalViewComparesWithTheGoal) {
    // The goal has a 7-day open period with 140 minutes per period, and a tempo goal from 100 to
    // 160.
    auto goal = Goal::make();
    goal->openGoalPeriod = 7;
    goal->minsPerOpenGoalPeriod = 140;
    goal->hoursForTarget = 10;
    goal->bpmGoal = 160;
    goal->bpmStart = 100;
    auto* page = open(640, 800);
    ASSERT_NE(page, nullptr);
    // The filter's goal as the goal editor leaves it.
    Goal::setGoalForFilter(goal);
    Goal::turnOnGoalView();
    page->refreshView();
    settle();
    mainQueue->advance(2);
    settle();
    EXPECT_TRUE(page->goalButton()->isSelected());
    // The 140 minutes per period show as 2h20m in summary cell 4.
    EXPECT_EQ(page->summaryCell(4)->goalLabel()->text(), "Goal: 2h20m");
    // In the goal view the 30-day row is hidden.
    EXPECT_TRUE(page->model().isRowHidden(Row::cell30));
    // Summary cell 2 shows the tempo goal, 160 BPM.
    EXPECT_EQ(page->summaryCell(2)->goalLabel()->text(), "Target Tempo: 160 BPM");
    expectRowsLaidOut(page, "statistics-goal-640x800.png");
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("statistics-goal-640x800.png")));
}

// Every button title and label of the page shows whole, neither elided nor
// clipped: in the half column of the 700-wide sheet (two columns of 350) and at
// a page's full width.
TEST_F(LogStatisticsPageTest, EveryTextShowsWholeInTheHalfColumnAndAtFullWidth) {
    // Two passes: the 700-wide sheet, with two 350-wide columns, and a single 640-wide page. The
    // tall window keeps every row in sight.
    for (const auto& [width, shot] : {std::pair{700, "statistics-half-column-350.png"},
                                      std::pair{640, "statistics-full-width-640.png"}}) {
        openScreen(kFilterEverything, width, 1500, width == 700);  // a tablet shows two columns; every row in sight
        mainQueue->advance(2);
        settle();
        auto* page = dynamic_cast<LogStatisticsTableViewController*>(screen->statisticsPage());
        ASSERT_NE(page, nullptr);
        const int pageWidth = screen->pageView(0)->width();
        // The page is half the sheet in the tablet layout and the whole window otherwise.
        EXPECT_EQ(pageWidth, width == 700 ? 350 : 640);
        page->view()->grab();  // lays the rows out at the page's width
        int checked = 0;
        // A button draws its title whole: on one line, or on two, in a font no
        // smaller than the fitter's least; inside its own frame and the page.
        for (QToolButton* button : page->view()->findChildren<QToolButton*>()) {
            if (!button->isVisible() || button->text().isEmpty()) continue;
            ++checked;
            const std::string text = button->text().toStdString();
            auto* fitting = dynamic_cast<TitleFittingButton*>(button);
            // A button that does not fit its title must be at least as wide as its size hint.
            if (!fitting) {
                EXPECT_GE(button->width(), button->sizeHint().width()) << shot << " \"" << text << "\"";
                continue;
            }
            const auto drawn = fitting->fittedTitle();
            // The fitted title may be split over two lines. With its line breaks turned back into
            // spaces it must equal the button's text, so no word is dropped.
            EXPECT_EQ(QString(drawn.text).replace('\n', ' '), button->text()) << shot;
            // The 0.01 allows for the rounding of point sizes.
            EXPECT_GE(QFontInfo(drawn.font).pointSizeF(), TitleFittingButton::kMinimumPointSize - 0.01) << shot << " " << text;
            const QSize needed = QFontMetrics(drawn.font).size(0, drawn.text);
            // The title's width plus the icon and 16 pixels of margin must fit the button, and its
            // height must fit as well.
            EXPECT_LE(needed.width() + button->iconSize().width() + 16, button->width()) << shot << " \"" << text << "\"";
            EXPECT_LE(needed.height(), button->height()) << shot << " \"" << text << "\"";
            EXPECT_LE(inWindow(button).right(), inWindow(screen->pageView(0)).right()) << shot << " " << text;
        }
        // At least five titled buttons must be checked in each pass.
        EXPECT_GE(checked, 5) << shot;
        // A label shows each of its lines whole, or wraps its text within its height.
        for (QLabel* label : page->view()->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty()) continue;
            const std::string text = label->text().toStdString();
            // A wrapping label needs its height for its width to fit. Any other label needs its
            // content width to hold the whole one-line text.
            if (label->wordWrap())
                EXPECT_LE(label->heightForWidth(label->width()), label->height()) << shot << " \"" << text << "\"";
            else
                EXPECT_GE(label->contentsRect().width(), label->fontMetrics().size(0, label->text()).width())
                    << shot << " \"" << text << "\"";
        }
        EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath(shot)));
    }
}

TEST_F(LogStatisticsPageTest, JournalShowsTheCalendarAndTodaysEntryInPlaceOfTheTotals) {
    // Journal entries are made for the 12th and the 20th, each with the daily-log preset and a
    // note.
    for (const char* day : {"2024-03-12 12:00:00", "2024-03-20 12:00:00"}) {
        auto entry = PracticeEvent::getDailyPracticeLogEventForDate(at(day), *view);
        entry->setPreset(AppData::data().dailyLogPreset());
        entry->setNote("Long tones, then the groove at 120.");
    }
    save();
    auto* page = open(640, 900, kFilterDailyJournal);
    ASSERT_NE(page, nullptr);
    // In the journal the page has five sections, and the Today total is not shown.
    EXPECT_EQ(page->model().numberOfSections(), 5);
    EXPECT_FALSE(page->cell(Row::cellToday)->isVisible());
    DailyJournalView* journal = page->journal();
    ASSERT_TRUE(journal->calendar()->isVisible());
    ASSERT_TRUE(journal->entry()->isVisible());
    // Of the two entries, index 1 is the later one, today's.
    EXPECT_EQ(journal->shownIndex(), 1) << "today's entry";
    EXPECT_TRUE(journal->entry()->deleteButton->isHidden()) << "today's entry cannot be deleted";
    EXPECT_TRUE(journal->entry()->nextButton->isHidden());
    EXPECT_FALSE(journal->entry()->previousButton->isHidden());
    // Thirty days after 20 March is 19 April: 11 days to the end of March, plus 19.
    EXPECT_EQ(journal->calendar()->maximumDate(), QDate(2024, 4, 19)) << "30 days ahead at most";
    const QRect calendar = inWindow(journal->calendar()), entry = inWindow(journal->entry());
    EXPECT_FALSE(calendar.intersects(entry));
    EXPECT_TRUE(window->rect().contains(calendar));
    EXPECT_LE(entry.right(), window->width());
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("statistics-journal-640x900.png")));

    // "Previous" shows the entry from the 12th, which, not being today's, can be deleted.
    QTest::mouseClick(journal->entry()->previousButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(journal->shownIndex(), 0);
    EXPECT_FALSE(journal->entry()->deleteButton->isHidden());

    // The font panel starts from the stored size and stores what the slider leaves.
    UserDefaults::standardUserDefaults().setDouble(18, "kDefault_dailyJournalFontSize");
    auto* again = open(640, 900, kFilterDailyJournal);
    DailyJournalView* fresh = again->journal();
    QTest::mouseClick(fresh->entry()->fontSizeToggleButton, Qt::LeftButton);
    EXPECT_TRUE(fresh->entry()->fontSizeView->isVisible());
    EXPECT_EQ(fresh->entry()->fontSizeSlider->value(), 18);
    fresh->entry()->fontSizeSlider->setValue(24);
    // Moving the slider changes the note's font at once.
    EXPECT_EQ(fresh->entry()->noteView->font().pointSizeF(), 24);
    // The size is stored only when the slider is released.
    emit fresh->entry()->fontSizeSlider->sliderReleased();
    EXPECT_EQ(UserDefaults::standardUserDefaults().doubleForKey("kDefault_dailyJournalFontSize"), 24);
}

TEST_F(LogStatisticsPageTest, TotalRowTapsReachTheDelegateAndTheRingFillsLater) {
    FakePracticeLogHost fake;
    makeWindow(640, 300);
    // The page is built on its own with the fake host as its delegate, inside a 640 × 300 window
    // instead of the screen.
    auto page = LogStatisticsTableViewController::instantiateFromStoryboard(&fake);
    host->addChildViewController(page);
    page->view()->setParent(host->view());
    page->view()->setGeometry(0, 0, 640, 300);
    page->view()->show();
    // The filter is set up and recalculated before the refresh, so the cells have totals to show.
    setUpFilter(kFilterEverything);
    recalculate();
    page->refreshView();
    settle();

    PLSummaryTableViewCell* today = page->summaryCell(3);
    // The ring stays at 0 until kValueDelay has passed. After that it goes above 100: today's 4850
    // s against the 1200 s of the previous session is 404%.
    EXPECT_EQ(today->ringValue(), 0) << "the ring waits half a second";
    mainQueue->advance(PLSummaryTableViewCell::kValueDelay + 0.2);
    settle();
    EXPECT_GT(today->ringValue(), 100);
    // The progress label starts with the ring's whole-number value followed by "%".
    EXPECT_TRUE(today->progressLabel()->text().startsWith(QString::number(int(today->ringValue())) + "%"));
    // After a further kHintDelay the first-use tip appears.
    mainQueue->advance(PLSummaryTableViewCell::kHintDelay);
    settle();
    ASSERT_TRUE(today->tooltip()) << "the first time, a tip explains the totals";
    EXPECT_EQ(today->tooltip()->message(), "Tap totals to show related events");

    // Tapping the main total sends one detail request to the host, with a filter text naming the
    // period, and sets the hint default.
    QTest::mouseClick(today->mainFilterButton(), Qt::LeftButton);
    ASSERT_EQ(fake.detailRequests.size(), 1u);
    EXPECT_EQ(db().detailFilterText, "Events for period:\n Today");
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey("PracticeLogMainLabelHint"));
    // The previous total's button filters on the last session and sets its own hint default.
    QTest::mouseClick(today->previousFilterButton(), Qt::LeftButton);
    EXPECT_EQ(db().detailFilterText, "Events for period:\n Last Session");
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey("PracticeLogGoalLabelHint"));
    // The page is detached before the fake host goes out of scope.
    page->removeFromParentViewController();
}

}  // namespace
}  // namespace tickora::testing

namespace tickora::testing {

// In the half column the first-use tip shows its whole text: the bubble wraps
// it and grows to its lines, inside the window.
TEST_F(LogStatisticsPageTest, TheTotalsTipWrapsItsWholeTextInTheHalfColumn) {
    // A 700-wide sheet gives the 350-wide half column.
    openScreen(kFilterEverything, 700, 1500, true);
    mainQueue->advance(2);
    settle();
    auto* page = dynamic_cast<LogStatisticsTableViewController*>(screen->statisticsPage());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(screen->pageView(0)->width(), 350);
    PLSummaryTableViewCell* today = page->summaryCell(3);
    // Waits out both delays, plus 0.2 s, so that the tip is showing.
    mainQueue->advance(PLSummaryTableViewCell::kValueDelay + PLSummaryTableViewCell::kHintDelay + 0.2);
    settle();
    MyPopTipView* tip = today->tooltip();
    ASSERT_TRUE(tip);
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("statistics-half-column-tip.png")));
    EXPECT_TRUE(window->rect().contains(inWindow(tip)));
    const QRect text = tip->messageRect();
    EXPECT_TRUE(tip->rect().contains(text));
    // Wraps the message at the message rectangle's width inside a box 10000 tall, which measures
    // its full height. That size must then fit the rectangle.
    const QRect needed = QFontMetrics(tip->messageFont())
                             .boundingRect(QRect(0, 0, text.width(), 10000), Qt::TextWordWrap | Qt::AlignHCenter,
                                           QString::fromStdString(tip->message()));
    EXPECT_LE(needed.width(), text.width());
    EXPECT_LE(needed.height(), text.height()) << "the last line is cut";
}

}  // namespace tickora::testing

namespace tickora::testing {

// Each ring's percentage ("404%" with its tick) lies within the ring's hole:
// every corner of the text's box is nearer the centre than the stroke's inner
// edge, in the half column and at full width.
TEST_F(LogStatisticsPageTest, TheRingsPercentagesStayInsideTheirRings) {
    // Two passes, the half column and the full width, as in the text test.
    for (const auto& [width, shot] : {std::pair{700, "statistics-rings-half-column-350.png"},
                                      std::pair{640, "statistics-rings-640.png"}}) {
        openScreen(kFilterEverything, width, 1500, width == 700);
        mainQueue->advance(2);
        settle();
        auto* page = dynamic_cast<LogStatisticsTableViewController*>(screen->statisticsPage());
        ASSERT_NE(page, nullptr);
        // kValueDelay plus 1.5 s lets every ring take its value.
        mainQueue->advance(PLSummaryTableViewCell::kValueDelay + 1.5);
        settle();
        EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath(shot)));
        int checked = 0;
        bool sawALongOne = false;
        for (int period = 0; period < LogStatisticsModel::kSummaryRows; ++period) {
            PLSummaryTableViewCell* cell = page->summaryCell(period);
            // Cells that are hidden, have their ring hidden or show no percentage are skipped.
            if (!cell->isVisible() || cell->progressBG()->isHidden() || cell->progressLabel()->text().isEmpty())
                continue;
            ++checked;
            QLabel* label = cell->progressLabel();
            // The 404% of today's total is the longest text, and it must be seen in each pass.
            sawALongOne = sawALongOne || label->text().startsWith("404%");
            CircularProgressView* ring = cell->progressView();
            const QPointF centre = QRectF(ring->geometry()).center();
            // Half the ring's shorter side minus the line width gives the radius of the stroke's
            // centre, and half a line less gives its inner edge. For example, a ring 60 wide with
            // a 6-pixel line gives 27 − 3 = 24.
            const double hole = (std::min(ring->width(), ring->height()) - CircularProgressView::kLineWidth) / 2 -
                                CircularProgressView::kLineWidth / 2;
            const QSizeF text = QFontMetricsF(label->font()).size(0, label->text());
            // The text's box is centred on the label, because the label can be wider than its
            // text.
            const QRectF box(QRectF(label->geometry()).center() - QPointF(text.width() / 2, text.height() / 2), text);
            // Every corner must be within the hole's radius, with half a pixel of tolerance.
            for (const QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
                EXPECT_LE(std::hypot(corner.x() - centre.x(), corner.y() - centre.y()), hole + 0.5)
                    << shot << " period " << period << " \"" << label->text().toStdString() << "\"";
        }
        // At least three rings must be checked in each pass.
        EXPECT_GE(checked, 3) << shot;
        EXPECT_TRUE(sawALongOne) << shot;
    }
}

}  // namespace tickora::testing
