// The archive row on the statistics page: its three buttons inside the row and
// the page, the archive question with the year of the oldest ordinary event,
// and the archived-events view through the real alerts.
#include <gtest/gtest.h>

#include <QTest>

#include "PracticeLogScreenFixture.h"
#include "practice/log/PracticeLogServices.h"
#include "practice/log/views/ArchiveRowView.h"
#include "practice/log/views/LogStatisticsTableViewController.h"

namespace tickora::testing {
namespace {

// The fixture has one preset with events in 2019 and 2024, and a backup service that does nothing.
class ArchiveRowTest : public PracticeLogScreenFixture {
  protected:
    void SetUp() override {
        PracticeLogScreenFixture::SetUp();
        LogStatisticsTableViewController::registerScreen();
        auto groove = preset("Groove");
        // The 2019 event is the oldest ordinary event, so the archive question below names 2019.
        log(groove, at("2019-04-02 10:00:00"), 1200, 120);
        log(groove, at("2024-03-19 10:00:00"), 900, 100);
        save();
        db().defaultSetup();
        PracticeLogServices services;
        // The backup service completes at once with no value, so no real backup runs. TearDown
        // resets the services so that this replacement does not reach other tests.
        services.backupPracticeEvents = [](Date, Date, auto completion) { completion(std::nullopt); };
        PracticeLogServices::install(services);
    }
    void TearDown() override {
        PracticeLogServices::resetForTesting();
        PracticeLogScreenFixture::TearDown();
    }
    LogStatisticsTableViewController* open() {
        openScreen(kFilterEverything, 1280, 800, false);
        // Runs the main queue's work due within two seconds and settles before the statistics page
        // is read.
        mainQueue->advance(2);
        settle();
        // Yields null when the statistics page is not this controller type, which the test asserts
        // against.
        return dynamic_cast<LogStatisticsTableViewController*>(screen->statisticsPage());
    }
};

TEST_F(ArchiveRowTest, TheRowOffersTheOldestYear) {
    auto* page = open();
    ASSERT_NE(page, nullptr);
    ArchiveRowView* row = page->archiveRow();
    ASSERT_NE(row, nullptr);
    // The archive row sits in the last section. Scrolling it to the bottom without animation
    // brings it into view before its buttons' rectangles are compared.
    page->tableView()->scrollToRowAtIndexPath({page->tableView()->numberOfSections() - 1, 0},
                                              TableView::ScrollPosition::Bottom, false);
    settle();
    const QRect cell = inWindow(page->cell(LogStatisticsModel::Row::cellArchive));
    const QRect pageRect = inWindow(screen->pageView(0));
    // All three buttons must be visible and lie within both their cell and the page, each compared
    // in window coordinates.
    for (Button* button : {row->archiveButton(), row->showArchiveButton(), row->cleanUpButton()}) {
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(cell.contains(inWindow(button))) << button->title();
        EXPECT_TRUE(pageRect.contains(inWindow(button))) << button->title();
    }
    // The middle button is checked against each of its neighbours, so no two adjacent buttons
    // overlap.
    EXPECT_FALSE(inWindow(row->archiveButton()).intersects(inWindow(row->showArchiveButton())));
    EXPECT_FALSE(inWindow(row->showArchiveButton()).intersects(inWindow(row->cleanUpButton())));
    EXPECT_TRUE(
        uitest::saveScreenshot(window.get(), uitest::screenshotPath("statistics-archive-row-1280x800.png")));

    QTest::mouseClick(row->archiveButton(), Qt::LeftButton);
    settle();
    auto alert = uitest::topAlert(window.get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), std::optional<std::string>("Archive Events for 2019"));
    EXPECT_EQ(uitest::alertButtonTitles(window.get()),
              (std::vector<std::string>{"Read This First", "Backup 2019", "Archive 2019", "Cancel"}));
    // Cancel closes the question without archiving, so the next click finds no alert left over.
    ASSERT_TRUE(uitest::tapAlertAction("Cancel", window.get()));
    settle();

    QTest::mouseClick(row->showArchiveButton(), Qt::LeftButton);
    settle();
    alert = uitest::topAlert(window.get());
    ASSERT_NE(alert, nullptr);
    // With nothing archived yet, showing the archive ends in an alert titled "Nothing to show".
    EXPECT_EQ(alert->title(), std::optional<std::string>("Nothing to show"));
    uitest::tapAlertAction("OK", window.get());
    settle();
}

}  // namespace
}  // namespace tickora::testing
