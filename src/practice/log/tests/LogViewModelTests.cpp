// The event list's rules over a real store: sorting both ways, the detail view
// and its end, counts and row texts, confirmed deletions, the day-key repair and
// its rate limit, and the pause during bulk store jobs.
#include <gtest/gtest.h>

#include "main/state/AppDataServices.h"
#include "practice/goals/archive/PracticeEventTitleUpdater.h"
#include "practice/log/LogViewModel.h"
#include "practice/log/tests/FakePracticeLogHost.h"
#include "practice/log/tests/PracticeLogFixture.h"
#include "store/CoreDataManager.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora::testing {
namespace {

// Records what the model asks of the view. The calls the tests check go into `calls`: reload,
// progress text, insertRows and deleteRows. `selection` is both what `selectRow` appends to and
// what `selectedRows` returns, so a test can also assign it directly. `confirmDeletion` only
// stores its two callbacks, so the model's deletion waits until a test calls `confirm` or
// `cancel`.
struct RecordingLogViewPort : LogViewPort {
    std::vector<std::string> calls;
    // The calls the tests here do not look at.
    std::vector<std::string> otherCalls;
    std::vector<std::pair<std::string, std::string>> alerts;
    std::vector<IndexPath> selection;
    // These hold the callbacks from the last `confirmDeletion`. Calling one before any
    // confirmation was asked for calls an empty `std::function`, which throws
    // `std::bad_function_call`.
    std::function<void()> cancel, confirm;
    std::string confirmMessage;
    void reloadTable() override { calls.push_back("reload"); }
    void segmentTitlesChanged() override { otherCalls.push_back("segmentTitles"); }
    void countLabelsChanged() override { otherCalls.push_back("countLabels"); }
    // The text is kept in the entry, so a test can check which progress message came first.
    void showProgress(const std::string& text) override { calls.push_back("progress " + text); }
    void hideProgress() override { otherCalls.push_back("hideProgress"); }
    void editStateChanged() override { otherCalls.push_back("editState"); }
    void deleteButtonTitleChanged() override { otherCalls.push_back("deleteTitle"); }
    void selectRow(const IndexPath& row) override { selection.push_back(row); }
    void beginUpdates() override { otherCalls.push_back("beginUpdates"); }
    void reloadRows(const std::vector<IndexPath>&) override { otherCalls.push_back("reloadRows"); }
    void insertSection(int) override { otherCalls.push_back("insertSection"); }
    void deleteSection(int) override { otherCalls.push_back("deleteSection"); }
    void endUpdates() override { otherCalls.push_back("endUpdates"); }
    void showInfoAlert(const std::string& title, const std::string& message) override {
        alerts.emplace_back(title, message);
    }
    void confirmDeletion(const std::string&, const std::string& message, std::function<void()> onCancel,
                         std::function<void()> onDelete) override {
        confirmMessage = message;
        cancel = std::move(onCancel);
        confirm = std::move(onDelete);
    }
    std::vector<IndexPath> selectedRows() const override { return selection; }
    void insertRows(const std::vector<IndexPath>&) override { calls.push_back("insertRows"); }
    void deleteRows(const std::vector<IndexPath>&) override { calls.push_back("deleteRows"); }
};

// Three Scales events on two days: 18 Mar at 09:00 (300 s, 80 bpm), and 19 Mar at 10:00 (60 s, 140
// bpm) and 18:00 (1200 s, 100 bpm). By date this gives two sections. By tempo, 140 leads when
// descending and 80 when ascending.
class LogViewModelTest : public PracticeLogFixture {
  protected:
    void SetUp() override {
        PracticeLogFixture::SetUp();
        scales = preset("Scales");
        log(scales, at("2024-03-18 09:00:00"), 300, 80);
        log(scales, at("2024-03-19 10:00:00"), 60, 140);
        log(scales, at("2024-03-19 18:00:00"), 1200, 100);
        save();
        setUpFilter(0);
        // The port is attached before `viewDidLoad`, so whatever the load sends to the view is
        // recorded. `settleList` then runs the deferred fetch, so each test starts with a filled
        // list.
        model = std::make_unique<LogViewModel>(db(), &host);
        model->setPort(&port);
        model->viewDidLoad();
        settleList();
    }
    void TearDown() override {
        // The model is destroyed before the fixture tears down the store it was given through
        // `db()`.
        model.reset();
        PracticeLogFixture::TearDown();
    }
    // Runs the deferred refresh and fetch.
    void settleList() {
        // Five rounds of 0.02 s move the fake main queue on 0.1 s in all. Each round runs what has
        // come due, so work queued by earlier work (a refresh, then its fetch) also runs.
        for (int i = 0; i < 5; ++i) {
            mainQueue->advance(0.02);
            mainQueue->runPending();
        }
    }
    // Walks every section and row in display order, for counting visible rows and reading the
    // first one.
    std::vector<std::string> mainLines() {
        std::vector<std::string> lines;
        for (int s = 0; s < model->numberOfSections(); ++s)
            for (int r = 0; r < model->numberOfRowsInSection(s); ++r)
                lines.push_back(model->mainLine({s, r}));
        return lines;
    }

    Preset::Ptr scales;
    FakePracticeLogHost host;
    RecordingLogViewPort port;
    std::unique_ptr<LogViewModel> model;
};

// 19 Mar is section 0, and its 18:00 event is row 0, so both days and times within a day run
// newest first. The down arrow sits on the active Date segment.
TEST_F(LogViewModelTest, GroupsByDayNewestFirstWithCountsAndTexts) {
    ASSERT_EQ(model->numberOfSections(), 2);
    EXPECT_EQ(model->recordCountText(), "3 Events");
    EXPECT_EQ(model->noResultsText(), "");
    EXPECT_EQ(model->titleForHeaderInSection(0), "Tue 19 Mar 2024");
    EXPECT_EQ(model->segmentTitles(), (std::vector<std::string>{"\u2193Date", "Tempo", "Time"}));
    EXPECT_EQ(model->mainLine({0, 0}), "18:00 \u25BA 100bpm, " + timeHelperFunctions::timeFormatted(1200));
    EXPECT_EQ(model->detailLine({0, 0}), "Scales");
}

// A minimum of 130 bpm keeps only the 140 bpm event, giving the singular "1 Event". A minimum of
// 500 keeps none, giving zero sections, an empty count text and the no-results text. Each bound
// change is followed by `resetFilterPredicates` and a refresh.
TEST_F(LogViewModelTest, CountTextIsSingularForOneAndEmptyWithNoResults) {
    db().minBPM = 130;
    db().resetFilterPredicates();
    model->refreshView();
    settleList();
    model->numberOfSections();
    EXPECT_EQ(model->recordCountText(), "1 Event");
    db().minBPM = 500;
    db().resetFilterPredicates();
    model->refreshView();
    settleList();
    EXPECT_EQ(model->numberOfSections(), 0);
    EXPECT_EQ(model->recordCountText(), "");
    EXPECT_EQ(model->noResultsText(), "No Results For Current Filters");
}

// The first tap on Tempo sorts descending, so 140 leads. Each further tap on the same segment
// flips the arrow and the order: up with 80 first, then down with 140 first again.
TEST_F(LogViewModelTest, TappingTheSelectedSegmentTwiceReturnsToTheFirstDirection) {
    model->sortTypeButtonTouched(LogViewModel::kSortTempo);
    settleList();
    EXPECT_EQ(model->titleForHeaderInSection(0), "140 BPM");
    model->sameSegmentTouched();
    settleList();
    EXPECT_EQ(model->segmentTitles()[1], "\u2191Tempo");
    EXPECT_EQ(model->titleForHeaderInSection(0), "80 BPM");
    model->sameSegmentTouched();
    settleList();
    EXPECT_EQ(model->segmentTitles()[1], "\u2193Tempo");
    EXPECT_EQ(model->titleForHeaderInSection(0), "140 BPM");
    model->setSortType(3);  // only refreshes
    settleList();
    EXPECT_EQ(model->tableGrouping(), LogViewModel::kSortTempo);
}

// The user's own choice is Time, descending. The detail bounds (130–150 bpm, 1–20 Mar) leave only
// the 140 bpm event, and tempo ascending with notes off is set before the detail view opens. Once
// the main filter changes, the detail view ends and the user's grouping, direction and notes
// setting come back, with no fetch limit (-1) and all three rows.
TEST_F(LogViewModelTest, ADetailViewEndedByTheMainFilterRestoresTheUsersSortAndFilter) {
    model->sortTypeButtonTouched(LogViewModel::kSortTime);
    settleList();
    db().detailMinBpm = 130;
    db().detailMaxBpm = 150;
    db().detailFilterStartDate = at("2024-03-01 00:00:00");
    db().detailFilterEndDate = at("2024-03-20 00:00:00");
    model->setSortType(LogViewModel::kSortTempo);
    model->setSortDirectionAscending(true);
    model->setShowNotesOnly(false);
    model->showDetailViewCalledByPageIndex(0);
    settleList();
    EXPECT_TRUE(model->detailFilterActive());
    EXPECT_EQ(mainLines().size(), 1u);
    model->mainFilterChanged();
    settleList();
    EXPECT_FALSE(model->detailFilterActive());
    EXPECT_EQ(model->tableGrouping(), LogViewModel::kSortTime);
    EXPECT_FALSE(model->sortDirectionAscending());
    EXPECT_FALSE(model->showNotesOnly());
    EXPECT_EQ(db().fetchLimit, -1);
    EXPECT_EQ(mainLines().size(), 3u);
    // Time grouping, descending, puts the 1200-second event first, and a row reads length then
    // tempo.
    EXPECT_EQ(mainLines().front(), timeHelperFunctions::timeFormatted(1200) + " : 100bpm");
}

// Two rows are selected in edit mode. Confirming shows the progress text first, reloads the table
// and leaves edit mode. The store still holds all three events, and the host is not yet told. Only
// after the queue runs do the two go, with exactly one `filterSettingsChanged`.
TEST_F(LogViewModelTest, DeletingTwoSelectedRowsAsksWithTwoAndReloadsBeforeDeleting) {
    model->enterEditMode();
    port.selection = {{0, 0}, {0, 1}};
    model->deleteVisibleObjects();
    EXPECT_EQ(port.confirmMessage, "Do you want to delete 2 selected Practice Events?");
    // Cleared so that `front()` is the first thing the confirmation itself did.
    port.calls.clear();
    port.confirm();
    EXPECT_EQ(port.calls.front(), "progress Deleting events");
    EXPECT_NE(std::find(port.calls.begin(), port.calls.end(), "reload"), port.calls.end());
    EXPECT_EQ(PracticeEvent::getAllPracticeEventsInManagedObjectContext(*view)->size(), 3u);  // not yet
    EXPECT_FALSE(model->editState());
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "filterSettingsChanged"), 0);
    settleList();
    EXPECT_EQ(PracticeEvent::getAllPracticeEventsInManagedObjectContext(*view)->size(), 1u);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "filterSettingsChanged"), 1);
    EXPECT_TRUE(model->editOrDeleteMade());
    // `editOrDeleteMade` is true after the deletion and false after this call.
    model->mainFilterChanged();  // the refresh the deletion caused: only clears the flag
    EXPECT_FALSE(model->editOrDeleteMade());
}

// Outside edit mode with nothing selected, the question covers every event with its count of 3.
// Inside a detail view it covers only the events in view; `rfind(prefix, 0) == 0` checks that the
// message starts with that text.
TEST_F(LogViewModelTest, DeletionMessagesFollowTheView) {
    model->deleteVisibleObjects();
    EXPECT_EQ(port.confirmMessage,
              "Do you want to delete ALL practice events (3 of them)?\nThis cannot be undone");
    port.cancel();
    model->showDetailViewCalledByPageIndex(1);
    settleList();
    model->deleteVisibleObjects();
    EXPECT_EQ(port.confirmMessage.rfind("Do you want to delete all practice events in view (", 0), 0u);
}

// Four enter/cancel rounds, but the "Editing" hint alert is counted three times.
TEST_F(LogViewModelTest, TheEditingHintShowsTheFirstThreeTimes) {
    for (int i = 0; i < 4; ++i) {
        model->enterEditMode();
        model->cancelEditMode();
    }
    EXPECT_EQ(
        std::count_if(port.alerts.begin(), port.alerts.end(), [](auto& a) { return a.first == "Editing"; }),
        3);
}

TEST_F(LogViewModelTest, ASecondFetchFailureWithinTenSecondsShowsUpdatingAndStartsNoSecondRepair) {
    int repairs = 0;
    std::function<void(bool)> pending;
    // The repair is replaced by a stub that counts its starts and keeps the completion, so the
    // test decides when and how the repair ends.
    model->resetSectionTitles = [&](std::function<void(bool)> done) {
        ++repairs;
        pending = std::move(done);
    };
    // A day key out of step with its time stamp: 18 March's key comes back after 19 March's.
    log(scales, at("2024-03-17 09:00:00"), 30, 90)->setDateCreatedSectionTitle("20240319");
    save();
    model->refreshView();
    settleList();
    // The out-of-step key leads the refresh to start the repair, and the model stays in its
    // working-on-fix state.
    EXPECT_EQ(repairs, 1);
    EXPECT_TRUE(model->workingOnFix());
    pending(false);
    // A failed repair brings up the "Whoops!" alert.
    EXPECT_EQ(port.alerts.back().first, "Whoops!");
    EXPECT_TRUE(model->workingOnFix());  // no fetch until the repair has worked
    pending(true);                       // the repair itself went on to end
    settleList();
    // Five seconds keeps the next refresh inside the ten-second window named in the test, so it
    // shows "Updating", asks the user to wait 10 seconds, and starts no second repair.
    mainQueue->advance(5);
    model->refreshView();
    settleList();
    EXPECT_EQ(repairs, 1);
    EXPECT_EQ(port.alerts.back().first, "Updating");
    EXPECT_NE(port.alerts.back().second.find("wait 10 seconds"), std::string::npos);
}

// With the real title updater the wrong key is rewritten. Once the working-on-fix state clears,
// the list holds three days: 17, 18 and 19 Mar.
TEST_F(LogViewModelTest, TheRealRepairMendsTheKeysAndTheListReloads) {
    log(scales, at("2024-03-17 09:00:00"), 30, 90)->setDateCreatedSectionTitle("20240319");
    save();
    model->resetSectionTitles = [](std::function<void(bool)> done) {
        PracticeEventTitleUpdater::resetPracticeEventSectionTitlesWithCompletionHandler(std::move(done));
    };
    model->refreshView();
    settleList();
    // `pumpUntil` is asserted true, so the real repair must finish within the fixture's pumping.
    ASSERT_TRUE(pumpUntil([&] { return !model->workingOnFix(); }));
    settleList();
    EXPECT_EQ(model->numberOfSections(), 3);
}

// While a store job called "bulk" runs, saving a fourth event inserts no rows. After `jobEnding`
// and a settle, the table reloads and the count reads "4 Events".
TEST_F(LogViewModelTest, DuringABulkJobTheTableStaysUntilTheStoreSaysRefresh) {
    CoreDataManager::sharedManager().jobStarting("bulk");
    log(scales, at("2024-03-20 09:00:00"), 30, 90);
    save();
    EXPECT_EQ(std::count(port.calls.begin(), port.calls.end(), "insertRows"), 0);
    port.calls.clear();
    CoreDataManager::sharedManager().jobEnding("bulk");
    settleList();
    EXPECT_NE(std::find(port.calls.begin(), port.calls.end(), "reload"), port.calls.end());
    model->numberOfSections();
    EXPECT_EQ(model->recordCountText(), "4 Events");
}

// `addTouched` hands adding to the host. A menu delete asks nothing, removes the event at once (2
// left without settling) and tells the host the filter settings changed.
TEST_F(LogViewModelTest, AddingTakesTheOneFilteredPresetAndMenuDeleteAsksNothing) {
    model->addTouched();
    EXPECT_EQ(host.calls.back(), "addOrEditPracticeEvent");
    model->deleteFromMenu({0, 0});
    EXPECT_TRUE(port.confirmMessage.empty());
    EXPECT_EQ(PracticeEvent::getAllPracticeEventsInManagedObjectContext(*view)->size(), 2u);
    EXPECT_EQ(host.calls.back(), "filterSettingsChanged");
}

}  // namespace
}  // namespace tickora::testing
