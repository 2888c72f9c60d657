// The event list as drawn inside the practice-log screen: registered in place of
// the placeholder, the list by date at 1280 × 800 with its bar and rows inside
// the page, the confirmed deletion through the real alert, and the CSV export
// handed to the save step.
#include <gtest/gtest.h>

#include <fstream>

#include "PracticeLogScreenFixture.h"
#include "platform/Paths.h"
#include "practice/log/PracticeLogServices.h"
#include "practice/log/views/LogStatisticsTableViewController.h"
#include "practice/log/views/LogViewController.h"

namespace tickora::testing {
namespace {

// The fixture holds three Groove events over two days and one Scales event on the 10th: four
// events on three dates.
class LogListPageTest : public PracticeLogScreenFixture {
  protected:
    void SetUp() override {
        PracticeLogScreenFixture::SetUp();
        LogStatisticsTableViewController::registerScreen();
        LogViewController::registerScreen();
        auto groove = preset("Groove");
        log(groove, at("2024-03-20 10:00:00"), 4850, 132);
        // One event carries a note.
        log(groove, at("2024-03-19 10:00:00"), 1200, 120)->setNote("Slow and steady");
        log(groove, at("2024-03-19 08:00:00"), 600, 100);
        log(preset("Scales"), at("2024-03-10 10:00:00"), 900, 100);
        save();
        db().defaultSetup();
    }
    void TearDown() override {
        PracticeLogServices::resetForTesting();
        PracticeLogScreenFixture::TearDown();
    }
    // Opens the screen, takes the list, which is the second page, scrolls to it, and lets two
    // seconds of queued work run.
    LogViewController* open(int width, int height) {
        openScreen(kFilterEverything, width, height, false);
        mainQueue->advance(2);
        settle();
        auto* page = dynamic_cast<LogViewController*>(screen->listPage());
        // Yields null when the list page is not a LogViewController, which each test asserts
        // against.
        if (!page) return nullptr;
        screen->scrollToPage(1);
        for (int i = 0; i < 4; ++i) {
            mainQueue->advance(0.5);
            settle();
        }
        return page;
    }
    // Adds up the rows of every section of the list's table.
    int rowCount(LogViewController* page) {
        int rows = 0;
        for (int s = 0; s < page->tableView()->numberOfSections(); ++s)
            rows += page->tableView()->numberOfRowsInSection(s);
        return rows;
    }
};

// The screen's navigation deletes the screen's view, and with it the list's
// table, bar and labels, while the page may still be held a moment longer. A
// refresh the model had queued, and a store change, then fill nothing into the
// freed widgets.
TEST_F(LogListPageTest, APageThatOutlivesItsClosedScreenTakesALateRefreshSafely) {
    auto* page = open(1280, 800);
    ASSERT_NE(page, nullptr);
    // Holding the page shares its lifetime, so it outlives the screen whose view it was in.
    const std::shared_ptr<ViewController> kept = page->sharedFromThis();
    page->model().refreshView();  // queued, runs after the screen has gone
    host->dismiss(false);
    navigation.reset();
    screen.reset();
    settle();
    // A store change after closing must reach a page whose widgets are gone. The page must still
    // report no loaded view.
    log(preset("Late"), at("2024-03-21 10:00:00"), 300, 90);
    save();
    mainQueue->advance(1);
    settle();
    EXPECT_FALSE(page->isViewLoaded());
}

TEST_F(LogListPageTest, TheListByDateFillsTheSecondPage) {
    auto* page = open(1280, 800);
    ASSERT_NE(page, nullptr) << "the list replaces the placeholder";
    // The four fixture events give the count.
    EXPECT_EQ(page->recordCount()->text(), "4 Events");
    // The first sort segment's title has an arrow before "Date".
    EXPECT_EQ(page->sortTypeSelector()->titleForSegmentAtIndex(0), "\u2193Date");
    // Three dates give three sections: the 20th, the 19th and the 10th.
    ASSERT_EQ(page->tableView()->numberOfSections(), 3);
    TableViewCell* first = page->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->detailText(), "Groove");
    // The first row is the newest event, 10:00 on the 20th at 132 bpm. rfind from position 0
    // checks that its text starts with this prefix.
    EXPECT_EQ(first->text().rfind("10:00 \u25BA 132bpm, ", 0), 0u) << first->text();

    const QRect pageRect = inWindow(screen->pageView(1));
    const QRect bar = inWindow(page->sortTypeSelector());
    const QRect table = inWindow(page->tableView());
    EXPECT_TRUE(pageRect.contains(bar)) << "the sort control inside the page";
    EXPECT_TRUE(window->rect().contains(pageRect.topLeft()));
    // The sort bar sits apart from the table, and the count, menu and add controls lie inside the
    // page clear of the bar.
    EXPECT_FALSE(bar.intersects(table));
    for (QWidget* control :
         {static_cast<QWidget*>(page->recordCount()), static_cast<QWidget*>(page->ellipsisButton()),
          static_cast<QWidget*>(page->addButton())}) {
        EXPECT_TRUE(pageRect.contains(inWindow(control)));
        EXPECT_FALSE(inWindow(control).intersects(bar));
    }
    // Each row is at least 40 pixels tall.
    EXPECT_GE(first->height(), 40);
    EXPECT_TRUE(
        uitest::saveScreenshot(window.get(), uitest::screenshotPath("log-list-by-date-1280x800.png")));
}

// In the sheet the desktop opens the log in (about 700 wide, in two columns of
// half that: the layout is chosen on the wider window), the sort control, the
// count and the buttons still sit apart.
TEST_F(LogListPageTest, TheBarsControlsStayApartInASheetWideLog) {
    openScreen(kFilterEverything, 1024, 680, true);
    mainQueue->advance(2);
    settle();
    auto* page = dynamic_cast<LogViewController*>(screen->listPage());
    ASSERT_NE(page, nullptr);
    window->resize(704, 680);
    for (int i = 0; i < 3; ++i) {
        mainQueue->advance(0.5);
        settle();
    }
    // The page's view must be under 400 wide, as the description above calls for.
    ASSERT_LT(page->view()->width(), 400) << "two columns of half the sheet";
    const QRect bar = inWindow(page->sortTypeSelector());
    std::vector<QWidget*> controls = {page->recordCount(), page->addButton(), page->ellipsisButton()};
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const QRect r = inWindow(controls[i]);
        EXPECT_FALSE(r.intersects(bar)) << controls[i]->objectName().toStdString();
        EXPECT_TRUE(inWindow(screen->pageView(1)).contains(r)) << controls[i]->objectName().toStdString();
        // j starts past i, so each pair of controls is compared once.
        for (std::size_t j = i + 1; j < controls.size(); ++j) EXPECT_FALSE(r.intersects(inWindow(controls[j])));
    }
    // Each segment's title fits its segment.
    auto* selector = page->sortTypeSelector();
    const QFontMetrics metrics(selector->font());
    // Each segment keeps 8 pixels of its width beyond its title's advance.
    for (int i = 0; i < selector->numberOfSegments(); ++i)
        EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(selector->titleForSegmentAtIndex(i))),
                  selector->rectForSegmentAtIndex(i).width() - 8);
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("log-list-sheet-704x680.png")));
}

TEST_F(LogListPageTest, DeletingEverythingInViewGoesThroughTheAlert) {
    auto* page = open(1280, 800);
    ASSERT_NE(page, nullptr);
    // Entering edit mode shows a hint alert, which OK dismisses.
    page->model().enterEditMode();
    settle();
    uitest::tapAlertAction("OK");  // the editing hint
    settle();
    EXPECT_TRUE(page->deleteAllButton()->isVisible());
    EXPECT_FALSE(page->addButton()->isVisible());
    // In edit mode, delete-all takes the place of the add button.
    EXPECT_EQ(page->deleteAllButton()->title(), "Delete All Events");
    EXPECT_TRUE(
        uitest::saveScreenshot(window.get(), uitest::screenshotPath("log-list-editing-1280x800.png")));
    // Deleting asks first through an alert. DELETE confirms, and two seconds of queued work let
    // the deletion and the reload finish.
    page->model().deleteVisibleObjects();
    settle();
    EXPECT_EQ(uitest::alertButtonTitles(), (std::vector<std::string>{"Cancel", "DELETE"}));
    ASSERT_TRUE(uitest::tapAlertAction("DELETE"));
    for (int i = 0; i < 4; ++i) {
        mainQueue->advance(0.5);
        settle();
    }
    // Both the store and the table are empty, and the list shows its no-results text.
    EXPECT_EQ(PracticeEvent::getAllPracticeEventsInManagedObjectContext(*view)->size(), 0u);
    EXPECT_EQ(rowCount(page), 0);
    EXPECT_EQ(page->noResultsLabel()->text(), "No Results For Current Filters");
}

TEST_F(LogListPageTest, ExportAsCsvHandsTheFileToTheSaveStep) {
    auto* page = open(1280, 800);
    ASSERT_NE(page, nullptr);
    const auto destination = Paths::documents() / "copy.csv";
    // The destination chooser is replaced: it checks the suggested file name and picks the
    // documents path at once.
    page->setDestinationChooser([&](const std::filesystem::path& suggested, auto chosen) {
        EXPECT_EQ(suggested.filename(), "practiceLog.csv");
        chosen(destination);
    });
    auto menu = page->menuForType(MenuType::PracticeEventLogEllipsis);
    ASSERT_NE(menu, nullptr);
    auto exportAction = menu->findAction("Export as CSV");
    ASSERT_NE(exportAction, nullptr);
    exportAction->perform();
    std::ifstream in(destination);
    std::string header;
    std::getline(in, header);
    // The file holds a header line and then one line for each of the four events.
    EXPECT_EQ(header, "Start Time,Preset,Playlist,BPM,Seconds,Note");
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    EXPECT_EQ(lines, 4);

    std::filesystem::path shared;
    PracticeLogServices services;
    services.shareFile = [&](const std::filesystem::path& file) { shared = file; };
    // Once a shareFile service is installed, performing the export again hands it a file named
    // practiceLog.csv. TearDown resets the services.
    PracticeLogServices::install(services);
    exportAction->perform();
    EXPECT_EQ(shared.filename(), "practiceLog.csv");
}

}  // namespace
}  // namespace tickora::testing
