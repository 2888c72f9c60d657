/*
 * Checks the daily journal's list of entries against a real store: its order by day, its delete
 * and paging buttons, picking and adding days from the calendar, deleting entries and editing
 * notes. The model talks to a fake host and to a port that counts strip and calendar reloads and
 * records each scroll index and selected date. reload() asks for the collection view and then runs
 * the work waiting on the main queue, and the tests read the model and the port only after that.
 * Deletions finish asynchronously, so those tests pump until the entry count changes before
 * checking.
 */
#include "practice/log/DailyJournalModel.h"

#include "FakePracticeLogHost.h"
#include "PracticeLogFixture.h"
#include "ui/helpers/timeHelperFunctions.h"
#include "store/CoreDataManager.h"

namespace tickora::testing {
namespace {

// Records what the journal model asks of its view: reload counts, and each scroll index and
// calendar date in the order they come.
class RecordingJournalPort : public DailyJournalModel::Port {
  public:
    int stripReloads = 0;
    int calendarReloads = 0;
    std::vector<int> shownIndexes;
    std::vector<Date> selectedDates;
    void reloadStrip() override { ++stripReloads; }
    void scrollStripToIndex(int index) override { shownIndexes.push_back(index); }
    void selectCalendarDate(Date date) override { selectedDates.push_back(date); }
    void reloadCalendar() override { ++calendarReloads; }
};

class DailyJournalModelTest : public PracticeLogFixture {
  protected:
    void SetUp() override {
        PracticeLogFixture::SetUp();
        // The daily journal filter is set before the model is made.
        setUpFilter(kFilterDailyJournal);
        journal = std::make_unique<DailyJournalModel>(db(), &host, &port);
    }
    // Creates a daily log event at noon of the given day, in the fixture's view context, under the
    // daily log preset. It is stored only when the test calls save().
    PracticeEvent::Ptr entry(const std::string& day, const std::string& note) {
        auto event = PracticeEvent::getDailyPracticeLogEventForDate(at(day + " 12:00:00"), *view);
        event->setPreset(AppData::data().dailyLogPreset());
        event->setNote(note);
        return event;
    }
    void reload() {
        journal->reloadCollectionView();
        mainQueue->runPending();
    }
    FakePracticeLogHost host;
    RecordingJournalPort port;
    // Made after the fixture has reset the engine.
    std::unique_ptr<DailyJournalModel> journal;
};

// Entries made out of order come back sorted by day, and the strip opens on the last one, today's,
// whose delete button is hidden. numberOfEventsForDate matches on the day alone, so 18:00 on the
// 10th still finds the noon entry.
TEST_F(DailyJournalModelTest, EntriesInDayOrderAndTodaysCannotBeDeleted) {
    entry("2024-03-20", "today");
    entry("2024-03-01", "first");
    entry("2024-03-10", "middle");
    save();
    reload();
    ASSERT_EQ(journal->dailyLogPracticeEvents().size(), 3u);
    EXPECT_EQ(journal->datesWithEvent(), (std::vector<std::string>{"20240301", "20240310", "20240320"}));
    EXPECT_EQ(port.shownIndexes.back(), 2) << "the strip opens on today";
    EXPECT_TRUE(journal->deleteButtonHidden(2));
    EXPECT_FALSE(journal->deleteButtonHidden(1));
    EXPECT_TRUE(journal->previousButtonHidden(0));
    EXPECT_FALSE(journal->nextButtonHidden(1));
    EXPECT_TRUE(journal->nextButtonHidden(2));
    EXPECT_EQ(journal->numberOfEventsForDate(at("2024-03-10 18:00:00")), 1);
    EXPECT_EQ(journal->numberOfEventsForDate(at("2024-03-11 18:00:00")), 0);
    journal->scrollCollectionToIndex(7);
    EXPECT_EQ(port.shownIndexes.back(), 2) << "an index outside the list scrolls nowhere";
}

// Deleting index 1 finishes asynchronously. After the count drops to 2, the queued scroll is run:
// index 1 now holds "last", and the pending scroll index is reset to -1.
TEST_F(DailyJournalModelTest, DeletingTheMiddleOfThreeShowsTheNext) {
    entry("2024-03-01", "first");
    entry("2024-03-10", "middle");
    entry("2024-03-15", "last");
    save();
    reload();
    journal->deleteEvent(1);
    ASSERT_TRUE(pumpUntil([&] { return journal->dailyLogPracticeEvents().size() == 2; }));
    mainQueue->runPending();
    EXPECT_EQ(port.shownIndexes.back(), 1);
    EXPECT_EQ(journal->dailyLogPracticeEvents()[1]->note(), "last");
    EXPECT_EQ(journal->mIndexToScrollTo, -1);
}

// The reload counts are taken before the delete, so the checks prove both the strip and the
// calendar reloaded because of it.
TEST_F(DailyJournalModelTest, DeletingTheLastEntryEmptiesStripAndCalendar) {
    entry("2024-03-10", "only");
    save();
    reload();
    const int stripReloads = port.stripReloads, calendarReloads = port.calendarReloads;
    journal->deleteEvent(0);
    ASSERT_TRUE(pumpUntil([&] { return journal->dailyLogPracticeEvents().empty(); }));
    EXPECT_GT(port.stripReloads, stripReloads);
    EXPECT_GT(port.calendarReloads, calendarReloads);
    EXPECT_TRUE(journal->datesWithEvent().empty());
    EXPECT_EQ(journal->numberOfEventsForDate(at("2024-03-10 12:00:00")), 0);
}

// The logged session on 1 March sets where the calendar starts once the stored earliest date is
// cleared. Picking the marked day returns false and scrolls to its entry at index 0. Picking an
// unmarked day returns true, meaning the user is asked to add an entry. The added entry is stamped
// 00:00:01 of that day and sorts in at index 1.
TEST_F(DailyJournalModelTest, PickingDaysShowsOrAddsEntriesWithinTheCalendarsRange) {
    log(preset("Groove"), at("2024-03-01 10:00:00"), 600);  // the calendar starts at the log's first day
    entry("2024-03-10", "marked");
    save();
    db().setEarliestDate(std::nullopt);
    reload();
    port.shownIndexes.clear();
    EXPECT_FALSE(journal->didSelectDate(at("2024-03-10 09:00:00"))) << "a marked day has its entry";
    mainQueue->runPending();
    EXPECT_EQ(port.shownIndexes, (std::vector<int>{0}));

    const Date unmarked = at("2024-03-12 09:00:00");
    ASSERT_TRUE(journal->didSelectDate(unmarked)) << "an unmarked day offers to add one";
    EXPECT_EQ(DailyJournalModel::addEntryMessage(unmarked),
              "Would you like to add a Journal Entry for " + timeHelperFunctions::prettyDateNicer(unmarked));
    journal->addDailyLogEventForDate(unmarked);
    mainQueue->runPending();
    ASSERT_EQ(journal->dailyLogPracticeEvents().size(), 2u);
    EXPECT_EQ(journal->dailyLogPracticeEvents()[1]->timeStamp(), at("2024-03-12 00:00:01"));
    EXPECT_EQ(port.shownIndexes.back(), 1);

    // Days up to 29 days ahead can be picked, and 31 days ahead cannot, either by canSelectDate or
    // by didSelectDate.
    EXPECT_TRUE(journal->canSelectDate(CurrentDate::now().addingTimeInterval(29 * 86400.0)));
    EXPECT_FALSE(journal->canSelectDate(CurrentDate::now().addingTimeInterval(31 * 86400.0)));
    EXPECT_FALSE(journal->didSelectDate(CurrentDate::now().addingTimeInterval(31 * 86400.0)));
}

// Viewing a day's events sets the detail filter to that day, from 00:00:01 to 23:59:59, and asks
// the host for one ascending detail list.
TEST_F(DailyJournalModelTest, NotesSaveAndADaysEventsOpenInTheList) {
    entry("2024-03-10", "before");
    save();
    reload();
    journal->noteDidEndEditing(0, "after");
    EXPECT_EQ(journal->dailyLogPracticeEvents()[0]->note(), "after");
    journal->viewEventsForDay(0);
    EXPECT_EQ(db().detailFilterText,
              "Events For " + timeHelperFunctions::prettyDateNicer(journal->dailyLogPracticeEvents()[0]->timeStamp()));
    EXPECT_EQ(db().detailFilterStartDate, at("2024-03-10 00:00:01"));
    EXPECT_EQ(db().detailFilterEndDate, at("2024-03-10 23:59:59"));
    ASSERT_EQ(host.detailRequests.size(), 1u);
    EXPECT_TRUE(host.detailRequests[0].ascending);
}

}  // namespace
}  // namespace tickora::testing
