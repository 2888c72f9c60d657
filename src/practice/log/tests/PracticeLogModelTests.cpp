// The practice-log screen's model: applying filter types, the header controls,
// show-all and its undo, the date menu, the duration filter, and every way out
// (done on the list, in a journal and at the root) with its one teardown.
#include "PracticeLogFixture.h"
#include "main/state/MainViewNotifications.h"
#include "platform/NotificationCenter.h"
#include "practice/log/PracticeLogModel.h"
#include "practice/log/PracticeLogPages.h"
#include "practice/log/PracticeLogPort.h"
#include "store/Tag.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora::testing {
namespace {

// FakeList logs each navigation call by name so tests can read the last one. The detail field
// decides whether a detail filter looks open.
struct FakeList : PracticeLogListPage {
    bool detail = false;
    std::vector<std::string> calls;
    bool detailFilterActive() const override { return detail; }
    void exitEditMode() override { calls.push_back("exitEditMode"); }
    void mainFilterChanged() override { calls.push_back("mainFilterChanged"); }
    void viewDidAppearOnScreen() override { calls.push_back("viewDidAppearOnScreen"); }
    void backToCallingPage() override { calls.push_back("backToCallingPage"); }
    void setSortType(std::int64_t) override {}
    void setSortDirectionAscending(bool) override {}
    void showDetailViewCalledByPageIndex(std::int64_t) override {}
    void setShowNotesOnly(bool) override {}
};

// FakePort counts each screen action. It keeps the current page index, so scrolling and done() can
// be checked. Setting root to false makes done() pop the screen instead of dismissing it.
struct FakePort : PracticeLogPort {
    std::int64_t page = 0;
    bool root = true;
    int dismissed = 0, popped = 0, progressShown = 0, progressHidden = 0;
    bool overlay = false;
    int headerChanges = 0, pushedPopped = 0;
    bool showAllHidden = false;
    FakeList list;
    void headerChanged() override { ++headerChanges; }
    void setShowAllButtonHidden(bool hidden) override { showAllHidden = hidden; }
    void popPushedScreen() override { ++pushedPopped; }
    PracticeLogStatisticsPage* statisticsPage() override { return nullptr; }
    void showProgress(const std::string&) override { ++progressShown; }
    void hideProgress() override { ++progressHidden; }
    void showDarkOverlay(const std::string&) override { overlay = true; }
    void hideDarkOverlay() override { overlay = false; }
    std::int64_t currentPage() const override { return page; }
    void scrollToPage(std::int64_t p) override { page = p; }
    bool isRootOfPresentedNavigation() const override { return root; }
    void dismissScreen() override { ++dismissed; }
    void popSelf() override { ++popped; }
    PracticeLogListPage* listPage() override { return &list; }
};

class PracticeLogModelTest : public PracticeLogFixture {
  protected:
    void SetUp() override {
        // Groove's two events, 600 s at 90 BPM on 1 March and 300 s at 140 BPM on 18 March, set
        // the log's tempo range (90 to 140) and its date range.
        PracticeLogFixture::SetUp();
        groove = preset("Groove");
        log(groove, at("2024-03-01 10:00:00"), 600, 90);
        log(groove, at("2024-03-18 10:00:00"), 300, 140);
        save();
        db().defaultSetup();
    }
    // A screen opened with `type`, loaded in the paged layout, its first recalculation done.
    std::unique_ptr<PracticeLogModel> open(std::int32_t type, bool tablet = false, double width = 400) {
        auto model = std::make_unique<PracticeLogModel>(port, type);
        model->viewDidLoad(tablet, width);
        finish();
        return model;
    }
    // Waits for the worker, drains the main queue, then waits and runs once more. This catches a
    // worker job started by queued work and delivers its results before the test reads them.
    void finish() {
        db().waitForWorker();
        pumpUntil([&] { return mainQueue->runPending() == 0; });
        db().waitForWorker();
        mainQueue->runPending();
    }
    Preset::Ptr groove;
    FakePort port;
};

TEST_F(PracticeLogModelTest, TheSameTypeAgainDoesNothingAndANewTypeResetsTempiAndDates) {
    auto model = open(0);
    EXPECT_EQ(db().minBPM, 90);
    EXPECT_EQ(db().maxBPM, 140);
    EXPECT_EQ(db().filterStartDate, at("2024-03-01 10:00:00"));
    // The engine's generation number only rises when a recalculation is started, so an unchanged
    // number shows that nothing ran.
    const auto generation = db().generation();
    db().minBPM = 100;
    model->presetFilterChanged(0);
    EXPECT_EQ(db().generation(), generation);
    EXPECT_EQ(db().minBPM, 100);

    AppData::data().setCurrentlyLoadedPreset(groove);
    db().filterStartDate = at("2024-03-10 00:00:00");
    // A new type resets the tempi and dates to those of type 1's events. The 10 March start is
    // therefore replaced by the first event, and the end becomes "now".
    model->presetFilterChanged(1);
    finish();
    EXPECT_GT(db().generation(), generation);
    EXPECT_EQ(db().minBPM, 90);
    EXPECT_EQ(db().filterStartDate, at("2024-03-01 10:00:00"));
    EXPECT_EQ(db().filterEndDate, CurrentDate::now());
    // One progress display per burst of recalculations, hidden by the last.
    EXPECT_EQ(port.progressShown, port.progressHidden);
    EXPECT_EQ(port.list.calls.back(), "mainFilterChanged");
}

TEST_F(PracticeLogModelTest, ShowAllWidensEverythingAndTheOverlayTapRestoresAllEightValues) {
    Preset::getOrCreateArchivePresetInMoc(*view);
    save();
    auto model = open(0);
    db().minBPM = 100;
    db().maxBPM = 120;
    db().dayChunkSize = 7;
    db().filterMinSeconds = 30;
    db().filterLessThanMinSeconds = true;
    const Date start = db().filterStartDate, end = at("2024-03-19 23:59:59");
    db().filterEndDate = end;

    model->showAllTouched();
    EXPECT_TRUE(port.overlay);
    // The archive preset is there, so show-all starts at -1; without it, it starts at 1. The undo
    // list holds eight values, enough to restore everything the overlay tap puts back.
    EXPECT_EQ(db().minBPM, -1);  // the archive is there
    EXPECT_EQ(db().maxBPM, 999);
    EXPECT_EQ(db().dayChunkSize, 0);
    EXPECT_EQ(db().filterMinSeconds, 0);
    EXPECT_FALSE(db().filterLessThanMinSeconds);
    EXPECT_EQ(model->undoFilterValues().size(), 8u);
    finish();

    // The type is changed after show-all, and the overlay tap still puts back the type that was
    // saved.
    db().presetFilterType = 3;  // changed meanwhile
    model->overlayTapped();
    finish();
    EXPECT_FALSE(port.overlay);
    EXPECT_EQ(db().minBPM, 100);
    EXPECT_EQ(db().maxBPM, 120);
    EXPECT_EQ(db().dayChunkSize, 7);
    EXPECT_EQ(db().filterStartDate, start);
    EXPECT_EQ(db().filterEndDate, end);
    EXPECT_EQ(db().presetFilterType, 0);
    EXPECT_EQ(db().filterMinSeconds, 30);
    EXPECT_TRUE(db().filterLessThanMinSeconds);
}

TEST_F(PracticeLogModelTest, ShowAllWithoutAnArchiveStartsAtTempoOne) {
    auto model = open(0);
    model->showAllTouched();
    EXPECT_EQ(db().minBPM, 1);
    finish();
}

TEST_F(PracticeLogModelTest, DateMenuAndCustomRanges) {
    auto model = open(0);
    const Date now = CurrentDate::now();  // 2024-03-20 15:00
    model->dateRangeChosen(PracticeLogDateRange::last7Days, now);
    // From 20 March, "last 7 days" starts at midnight on the 14th, so today counts as one of the
    // seven.
    EXPECT_EQ(db().filterStartDate, timeHelperFunctions::dateAtStartOfDayForDate(at("2024-03-14 12:00:00")));
    finish();
    model->dateRangeChosen(PracticeLogDateRange::today, now);
    EXPECT_EQ(db().filterStartDate, timeHelperFunctions::dateAtStartOfDayForDate(now));
    finish();
    model->dateRangeChosen(PracticeLogDateRange::allDates, now);
    // From the first event's day (held at the first event) to the last one's.
    EXPECT_EQ(db().filterStartDate, at("2024-03-01 10:00:00"));
    EXPECT_EQ(db().filterEndDate, timeHelperFunctions::dateAtEndOfDayForDate(at("2024-03-18 10:00:00")));
    finish();

    // Other times on the same two days: nothing happens.
    const auto generation = db().generation();
    Goal::turnOnGoalView();
    // Both new dates fall on the same days as the current range, so no recalculation starts and
    // the user-defined goal view stays on. Moving the start to the 2nd triggers a recalculation
    // and turns that goal view off.
    model->customDatesChosen(at("2024-03-01 18:00:00"), at("2024-03-18 01:00:00"));
    EXPECT_EQ(db().generation(), generation);
    EXPECT_TRUE(Goal::viewUserDefined());
    model->customDatesChosen(at("2024-03-02 18:00:00"), at("2024-03-18 01:00:00"));
    EXPECT_GT(db().generation(), generation);
    EXPECT_FALSE(Goal::viewUserDefined());
    EXPECT_EQ(db().filterStartDate, timeHelperFunctions::dateAtStartOfDayForDate(at("2024-03-02 12:00:00")));
    finish();
}

TEST_F(PracticeLogModelTest, DurationAndTempoLimits) {
    auto model = open(0);
    // A shorter-than filter of nothing reads one second.
    db().filterMinSeconds = 0;
    db().filterLessThanMinSeconds = true;
    // A "shorter than" limit of 0 seconds would match nothing, so updateFilterLabels raises it to
    // 1.
    model->updateFilterLabels();
    EXPECT_EQ(db().filterMinSeconds, 1);
    EXPECT_TRUE(model->headerTexts().durationIsFiltered);
    EXPECT_EQ(model->headerTexts().duration.substr(0, 3), " < ");

    model->updateFilterDuration(90, 1);
    EXPECT_EQ(model->updateLengthLabelString(), "LONGER than 1mins30secs");
    EXPECT_FALSE(db().filterLessThanMinSeconds);
    finish();
    const auto generation = db().generation();
    // Setting the same duration a second time starts no recalculation.
    model->updateFilterDuration(90, 1);  // the same again
    EXPECT_EQ(db().generation(), generation);
    model->updateFilterDuration(0, 2);  // no seconds: all durations
    EXPECT_EQ(model->currentLengthFilter(), 0);
    EXPECT_EQ(model->updateLengthLabelString(), "All Durations");
    finish();

    // A maximum below the minimum is taken as it is.
    model->numberPickerFinishedWithNumber(80, PracticeLogModel::kMaxBpmTag);
    EXPECT_EQ(db().maxBPM, 80);
    EXPECT_EQ(db().minBPM, 90);
    finish();
    EXPECT_EQ(totalOf(kStatsKey_TargetPeriod), 0);
    EXPECT_EQ(model->headerTexts().maxBpm, "80");
}

TEST_F(PracticeLogModelTest, TwoColumnsOnlyOnATabletWiderThan660AndNeverForTheJournal) {
    // The cut-off is strict: 660 is too narrow and 661 is wide enough.
    EXPECT_FALSE(PracticeLogModel::wideEnoughToDisplay2Columns(660));
    EXPECT_TRUE(PracticeLogModel::wideEnoughToDisplay2Columns(661));
    // A wide tablet shows both columns on one page, while a phone stays paged. The journal type
    // (8) never gets the single-page view.
    EXPECT_TRUE(open(0, true, 661)->singlePageView());
    EXPECT_FALSE(open(0, false, 1000)->singlePageView());
    EXPECT_FALSE(open(8, true, 1280)->singlePageView());
    // The page switches at half the width: with a width of 400, an offset of 199 stays on page 0
    // and 200 moves to page 1.
    EXPECT_EQ(PracticeLogModel::pageIndexForOffset(0, 400), 0);
    EXPECT_EQ(PracticeLogModel::pageIndexForOffset(199, 400), 0);
    EXPECT_EQ(PracticeLogModel::pageIndexForOffset(200, 400), 1);
    finish();
}

TEST_F(PracticeLogModelTest, DoneOnThePagedListScrollsBackToStatistics) {
    auto model = open(0);
    // On the list page, done() only scrolls back to page 0 and leaves edit mode; the screen stays
    // open and is not torn down.
    port.page = 1;
    model->done();
    EXPECT_EQ(port.page, 0);
    EXPECT_EQ(port.list.calls.back(), "exitEditMode");
    EXPECT_EQ(port.dismissed, 0);
    EXPECT_FALSE(model->tornDown());
    // While the detail view is open, done only leaves it.
    port.page = 1;
    port.list.detail = true;
    model->done();
    EXPECT_EQ(port.list.calls.back(), "backToCallingPage");
    EXPECT_EQ(port.dismissed, 0);
}

TEST_F(PracticeLogModelTest, DoneInAJournalRestoresTheSavedTypeAndPops) {
    auto log7 = open(7);
    // showJournal saves the current type (7). When the journal screen is not at the root, its
    // done() restores type 7, sets the saved type back to 10 and pops the screen once instead of
    // dismissing it.
    log7->showJournal();
    EXPECT_EQ(db().presetFilterTypeBeforeShowingJournal, 7);
    port.root = false;
    auto journal = open(8);
    EXPECT_EQ(db().presetFilterType, 8);
    journal->done();
    EXPECT_EQ(db().presetFilterType, 7);
    EXPECT_EQ(db().presetFilterTypeBeforeShowingJournal, 10);
    EXPECT_EQ(port.popped, 1);
    EXPECT_EQ(port.dismissed, 0);
    finish();
}

TEST_F(PracticeLogModelTest, DoneAtTheRootClosesOnceAndRestoresTheLabelFilter) {
    auto label = Tag::newInstanceInManagedObjectContext(*view);
    label->setTagName("Scales");
    save();
    auto playlistToFilter = playlist("Set");
    GoalManager::shared().submittedPlaylistToFilterOn = playlistToFilter;
    auto model = open(0);
    ASSERT_EQ(db().tagToFilterOn, nullptr);
    std::int64_t selected = -2;
    // Building the picker rows selects row 0 and ends with the playlist entry. It also sets the
    // last label as the label filter.
    const auto rows = model->filterPickerRows(&selected);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(rows.back().text, "Selected Playlist:");
    EXPECT_EQ(db().tagToFilterOn, label);  // the picker offers the last label
    model->willEditPracticeEvent();

    // At the root, done() dismisses the screen once and clears the label and playlist hand-overs.
    // It also asks the goal manager to update all goals.
    model->done();
    EXPECT_EQ(port.dismissed, 1);
    EXPECT_EQ(db().tagToFilterOn, nullptr);
    EXPECT_EQ(GoalManager::shared().submittedPlaylistToFilterOn, nullptr);
    EXPECT_TRUE(GoalManager::shared().forceUpdateAll());
    // The way out's teardown does not run again when the screen goes.
    db().tagToFilterOn = label;
    model->screenDestroyed();
    EXPECT_EQ(db().tagToFilterOn, label);
}

TEST_F(PracticeLogModelTest, TheCloseButtonSkipsDoneButTheTeardownStillRuns) {
    GoalManager::shared().submittedPresetsToFilterOn = std::vector<Preset::Ptr>{groove};
    int closedNotices = 0;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    ScopedObserver closed(
        center, center.addObserver(kNC_practiceLogDidClose, [&](const Notification&) { ++closedNotices; }));
    {
        // The model is destroyed when this block ends. Escape is ignored while keyboard commands
        // are off, so the screen closes without done(). The teardown still clears the preset
        // hand-over and posts the closed notice exactly once.
        auto model = open(6);
        model->keyboardEsc(false);  // keyboard commands off: Escape does nothing
        EXPECT_EQ(port.dismissed, 0);
    }
    EXPECT_FALSE(GoalManager::shared().submittedPresetsToFilterOn.has_value());
    EXPECT_EQ(closedNotices, 1);
}

TEST_F(PracticeLogModelTest, EditorReturnsRecalculateAndAGoalLeftUnsetIsDeleted) {
    auto model = open(0);
    // An event edit brings the ranges back to the whole filter type and marks the goals.
    db().minBPM = 130;
    // The new event is at 60 BPM, so the edit widens the minimum from 130 to 60. Deleting that
    // event brings the minimum back to 90, Groove's lowest remaining tempo.
    auto event = log(groove, at("2024-03-19 10:00:00"), 60, 60);
    model->practiceEventEditDidFinish();
    EXPECT_EQ(db().minBPM, 60);
    EXPECT_TRUE(model->madeChangesToGoals());
    EXPECT_EQ(port.list.calls.back(), "viewDidAppearOnScreen");
    finish();
    model->practiceEventEditDidFinishDeletingEvent(event);
    finish();
    EXPECT_TRUE(event->isDeleted() || !event->managedObjectContext());
    EXPECT_EQ(db().minBPM, 90);

    // Cancelling the goal editor on a goal that was never set removes it.
    ASSERT_TRUE(model->prepareGoalController());
    ASSERT_NE(Goal::goalForFilter(), nullptr);
    Goal::turnOnGoalView();
    model->goalSettingDidCancel(Goal::goalForFilter());
    EXPECT_EQ(Goal::goalForFilter(), nullptr);
    EXPECT_FALSE(Goal::viewUserDefined());
}

}  // namespace
}  // namespace tickora::testing
