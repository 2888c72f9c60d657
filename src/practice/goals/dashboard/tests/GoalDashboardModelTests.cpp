// The goals page's rules without widgets: today's summary line and bar, the
// row texts, the manual order, loading a row's owner, the owners offered for a
// new goal, and the refresh after playback stops, on a real store in London
// with "now" pinned to Monday 4 March 2024.
#include <gtest/gtest.h>

#include "main/state/Transport.h"
#include "practice/goals/dashboard/GoalDashboardModel.h"
#include "practice/goals/dashboard/GoalListCellContent.h"
#include "practice/goals/dashboard/GoalSortingModel.h"
#include "practice/goals/model/tests/GoalsFixture.h"
#include "preferences/Preferences.h"

namespace tickora::testing {
namespace {

// Records what the model pushes to its widget; `summary` keeps only the last line shown, and the
// picker's owners are reduced to their names.
struct RecordingPort : GoalDashboardPort {
    int reloads = 0;
    std::vector<GoalIndexPath> deleted;
    GoalDailySummary summary;
    bool noGoals = false;
    std::vector<std::string> pickerPresets, pickerPlaylists;
    std::vector<GoalPtr> editors;
    int congratulations = 0;
    std::vector<int> practiceLogs;
    void reloadTable() override { ++reloads; }
    void deleteRow(const GoalIndexPath& p) override { deleted.push_back(p); }
    void showDailySummary(const GoalDailySummary& s, bool none) override {
        summary = s;
        noGoals = none;
    }
    void pushPresetPlaylistPicker(std::vector<std::shared_ptr<Preset>> presets,
                                  std::vector<std::shared_ptr<Setlist>> playlists) override {
        pickerPresets = namesOf(presets);
        pickerPlaylists = namesOf(playlists);
    }
    void popPresetPlaylistPicker(bool) override {}
    void pushGoalEditor(const GoalPtr& g) override { editors.push_back(g); }
    void popGoalEditor() override {}
    void pushGoalSorting() override {}
    void congratulate() override { ++congratulations; }
    void flashRow(const GoalIndexPath&) override {}
    void showPracticeLogWithFilterType(int type) override { practiceLogs.push_back(type); }
};

// Records the owner dates the model asks to load and how often it asks to close the page.
struct RecordingDelegate : GoalListViewControllerDelegate {
    int finished = 0;
    std::vector<Date> presets, playlists;
    void goalListViewControllerDidFinish() override { ++finished; }
    void goalListViewControllerDidFinishLoadingPresetWithDateCreated(Date d) override {
        presets.push_back(d);
    }
    void goalListViewControllerDidFinishLoadingSetlistWithDateCreated(Date d) override {
        playlists.push_back(d);
    }
};

class GoalDashboardModelTest : public GoalsFixture {
  protected:
    void SetUp() override {
        GoalsFixture::SetUp();
        Preferences::resetSharedForTesting();
        // Now is pinned to a Monday, which the weekday in the empty summary ("Monday") and the
        // starred chooser title rely on.
        setNow("2024-03-04 18:00:00");
        // The new manager's first pull comes back on the main queue: let it land
        // before a test sets the list, or it would replace the test's goals.
        GoalManager::shared();
        settle();
        // The model works on the same shared manager that the tests fill through `setAllGoals`.
        model = std::make_shared<GoalDashboardModel>(GoalManager::shared(), port);
        delegate = std::make_shared<RecordingDelegate>();
        // The model holds its delegate weakly; the fixture's `shared_ptr` keeps it alive for the
        // test.
        model->delegate = delegate;
    }
    void TearDown() override {
        // The model is released first, so deferred work that holds it weakly finds it gone.
        model.reset();
        GoalsFixture::TearDown();
    }
    // A daily goal due every day with the given seconds due and done today.
    static GoalPtr daily(const std::string& name, PracticeFilterSettings owner, std::int64_t due,
                         std::int64_t done) {
        auto g = Goal::make();
        g->ownerName = name;
        g->ownerFilterType = owner;
        g->openGoalPeriod = 1;
        // Integer minutes: 3600 s gives 60, 1000 s gives 16.
        g->minsPerOpenGoalPeriod = due / 60;
        g->calculateActivityForNextMonth();
        // The day's numbers are set after `calculateActivityForNextMonth`, so the test controls
        // today's due and done seconds exactly.
        g->goalTimeToday = due;
        g->timeLoggedToday = done;
        // The fraction is done over due, 2700 of 3600 giving 0.75; zero due gives 0 instead of
        // dividing by zero.
        g->percentOfDayComplete = due ? static_cast<float>(done) / static_cast<float>(due) : 0.0f;
        return g;
    }
    void show(std::vector<GoalPtr> goals) {
        // The sections are rebuilt at once, without waiting for the manager's notification.
        GoalManager::shared().setAllGoals(std::move(goals));
        model->putGoalsInSections();
    }

    RecordingPort port;
    std::shared_ptr<GoalDashboardModel> model;
    std::shared_ptr<RecordingDelegate> delegate;
};

TEST_F(GoalDashboardModelTest, TodaysSummaryWeighsTheSpecificGoalsAgainstTheGeneralGoal) {
    const auto general = PracticeFilterSettings::allPractice;
    const auto preset = PracticeFilterSettings::submittedPresets;
    struct Case {
        const char* name;
        std::int64_t specificDone;
        std::string text;
        float bar;
        bool complete;
    } cases[] = {
        // Specific goals not met: their practice counts against the general goal's time.
        {"specific open", 1200, "Today\u25BD: 20m of 1h", 1.0f / 3.0f, false},
        // Specific goals met: the general goal's whole day shows.
        {"specific done", 1800, "Today\u25BD: 45m of 1h", 0.75f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scales takes at most its own 1000 s; the rest goes to Etudes, so 1200 s done splits 1000
        // + 200.
        const std::int64_t scalesDone = std::min<std::int64_t>(c.specificDone, 1000);
        show({daily("General Practice Goal", general, 3600, 2700), daily("Scales", preset, 1000, scalesDone),
              daily("Etudes", preset, 800, c.specificDone - scalesDone)});
        // The specific goals' day is 1000 + 800 = 1800 s; the general goal's 3600 s is not part of
        // this total.
        EXPECT_EQ(model->totalDailyGoalSecsForToday, 1800);
        EXPECT_EQ(port.summary.text, c.text);
        EXPECT_NEAR(port.summary.progress, c.bar, 1e-6);
        EXPECT_EQ(port.summary.complete, c.complete);
        EXPECT_FALSE(port.noGoals);
    }

    // Only the general goal, 600 s of 3600 s; then all of it.
    show({daily("General Practice Goal", general, 3600, 600)});
    EXPECT_EQ(port.summary.text, "Today\u25BD: 10m of 1h");
    EXPECT_NEAR(port.summary.progress, 1.0f / 6.0f, 1e-6);
    // Practised time reads as the goal rows read it: whole minutes played.
    for (const std::int64_t done : {215, 229}) {
        show({daily("General Practice Goal", general, 3600, done)});
        // 215 s and 229 s, both under four minutes, read 3m, so the minutes are truncated.
        EXPECT_EQ(port.summary.text, "Today▽: 3m of 1h") << done;
    }
    // The whole 3600 s done turns the text into the complete line and sets `complete`.
    show({daily("General Practice Goal", general, 3600, 3600)});
    EXPECT_EQ(port.summary.text, "Today\u25BD: Complete \u2728");
    EXPECT_TRUE(port.summary.complete);
}

TEST_F(GoalDashboardModelTest, WithoutGoalsThePageIsEmptyAndNamesTheWeekday) {
    show({});
    // An empty list sets the no-goals flag, names the weekday instead of "Today", and stops the
    // bar's animation.
    EXPECT_TRUE(port.noGoals);
    EXPECT_EQ(port.summary.text, "Monday\u25BD: No Goals Set");
    EXPECT_EQ(port.summary.progress, 0.0f);
    EXPECT_FALSE(port.summary.animated);
    for (std::int64_t s = 0; s < GoalTableData::kNumberOfSections; ++s)
        EXPECT_EQ(model->goalTableData().numberOfGoalsInSection(s), 0);

    // Goals that are all inactive today: the same line, but the page is not empty.
    auto paused = daily("Scales", PracticeFilterSettings::submittedPresets, 600, 0);
    // Active days {-1} pause the goal; recalculating its activity makes the pause count for today.
    paused->activeDays = {-1};
    paused->calculateActivityForNextMonth();
    show({paused});
    EXPECT_FALSE(port.noGoals);
    EXPECT_EQ(port.summary.text, "Monday\u25BD: No Goals Set");
    // The paused goal lands in the fifth section, while today's summary still reads as if no goals
    // were set.
    EXPECT_EQ(model->goalTableData().numberOfGoalsInSection(4), 1);
}

TEST_F(GoalDashboardModelTest, AnotherDayShowsOnlyTheTimeDueAndNeverCongratulates) {
    auto done = daily("Scales", PracticeFilterSettings::submittedPresets, 600, 600);
    show({done});
    model->refreshRecords();
    // The only goal due today is done, so refreshing the records congratulates once.
    EXPECT_EQ(port.congratulations, 1) << "every goal due today is done";

    model->chooseDay(0);
    // `chooseDay` runs later on the main queue, so the pending work must run before the summary
    // changes.
    mainQueue->runPending();
    // Day 0 is "Everyday": the line shows only the 10 minutes due, with no practised part.
    EXPECT_EQ(port.summary.text, "Everyday\u25BD: 10m");
    EXPECT_FALSE(port.summary.complete);
    // The congratulation count stays at 1, since another day never congratulates.
    EXPECT_EQ(port.congratulations, 1);

    const auto titles = model->dayChooserTitles();
    ASSERT_EQ(titles.size(), 8u);
    EXPECT_EQ(titles[0], "Everyday");
    // Index 0 is Everyday and index 1 Sunday, so Monday, today, is index 2 and carries the star.
    EXPECT_EQ(titles[2], "Monday *");
}

TEST_F(GoalDashboardModelTest, RowsReadTheirTargetAndTheirDays) {
    auto target = Goal::make();
    target->hoursForTarget = 10;
    target->percentOfTargetComplete = 0.427f;
    EXPECT_EQ(GoalListCellContent::targetTextFor(*target), "10 hours (42% complete)");
    target->reachedTarget = true;
    // A reached target replaces the percent with the check mark.
    EXPECT_EQ(GoalListCellContent::targetTextFor(*target), "10 hours \u2705");
    // A fresh goal has no hours target, so its target text is empty.
    EXPECT_EQ(GoalListCellContent::targetTextFor(*Goal::make()), "");

    struct Case {
        std::vector<std::int64_t> days;
        const char* text;
    } cases[] = {{{6, 2}, "Mo, Fr"}, {{-1}, "\u23F8\uFE0F"}, {{13}, "Every 3 days"}, {{0}, "Every day"}};
    for (const auto& c : cases) {
        auto g = daily("x", PracticeFilterSettings::submittedPresets, 600, 0);
        g->activeDays = c.days;
        EXPECT_EQ(GoalListCellContent::daysTextFor(*g), c.text);
    }

    // Another day: a zero bar and the time due then; today: the day's fraction.
    auto g = daily("x", PracticeFilterSettings::submittedPresets, 600, 300);
    g->progressTitleForToday = "5 of 10 mins";
    g->targetGoalTimeTitleForOtherDay = "10 mins";
    const auto today = GoalListCellContent::configure(*g, GoalSection::today, true);
    EXPECT_EQ(today.dailyGoalText, "5 of 10 mins");
    // Today's bar is 300 of 600 s.
    EXPECT_FLOAT_EQ(today.progress, 0.5f);
    const auto other = GoalListCellContent::configure(*g, GoalSection::today, false);
    EXPECT_EQ(other.dailyGoalText, "10 mins");
    // On another day the bar stays at zero.
    EXPECT_EQ(other.progress, 0.0f);
    // The inactive section dims the row to 0.4 even though its bar is not full.
    EXPECT_EQ(GoalListCellContent::configure(*g, GoalSection::inactive, true).contentAlpha, 0.4f);
}

TEST_F(GoalDashboardModelTest, MovingTheLastGoalToTheTopRenumbersAndStoresEveryGoal) {
    std::vector<GoalPtr> goals;
    std::vector<Preset::Ptr> owners;
    for (const char* name : {"Arpeggios", "Blues", "Chords"}) {
        owners.push_back(preset(name));
        // Turning on a goal for a stored preset gives a goal whose owner can store it later.
        auto g = GoalManager::shared().turnOnGoalWithPresetDateCreated(*owners.back()->dateCreated());
        ASSERT_TRUE(g);
        g->minsPerOpenGoalPeriod = 10;
        g->openGoalPeriod = 1;
        goals.push_back(g);
    }
    GoalManager::shared().setAllGoals(goals);
    int processed = 0;
    auto seen = observe(kNC_AllGoalsDidCompleteProcessing, [&](const Notification&) { ++processed; });

    GoalSortingModel sorting(GoalManager::shared());
    sorting.sortIntoManualOrder();
    // The test expects Chords in the last row after sorting, so moving row 2 to row 0 brings it to
    // the top.
    ASSERT_TRUE(sorting.moveRow(2, 0));
    // Row 3 is past the end of three goals, so the move is refused.
    EXPECT_FALSE(sorting.moveRow(3, 0));
    ASSERT_EQ(sorting.sortedGoals().size(), 3u);
    EXPECT_EQ(sorting.sortedGoals()[0]->ownerName, "Chords");
    // The moved goals are the manager's own objects, so the originals now carry 0, 1, 2 in the new
    // order.
    EXPECT_EQ(goals[2]->sortIndex, 0);
    EXPECT_EQ(goals[0]->sortIndex, 1);
    EXPECT_EQ(goals[1]->sortIndex, 2);

    sorting.storeOrder();
    // `storeOrder` runs later on the main queue; running the pending work stores the order and
    // posts the notification.
    mainQueue->runPending();
    EXPECT_GE(processed, 1);
    // Each preset's stored JSON holds its goal's new position: Arpeggios 1, Blues 2, Chords 0.
    const std::int64_t expected[] = {1, 2, 0};
    for (std::size_t i = 0; i < owners.size(); ++i) {
        const auto json =
            Preset::getPresetCreatedOnDate(*owners[i]->dateCreated(), *view)->optionalGoalJSONString();
        ASSERT_TRUE(json);
        EXPECT_EQ(Goal::initWithJSONString(*json)->sortIndex, expected[i]) << owners[i]->name();
    }
}

TEST_F(GoalDashboardModelTest, ARowLoadsItsOwnerButTheGeneralGoalLoadsNothing) {
    auto presetGoal = daily("Scales", PracticeFilterSettings::submittedPresets, 600, 0);
    presetGoal->ownerDateCreated = since1970(5000);
    auto playlistGoal = daily("Gig", PracticeFilterSettings::submittedPlaylist, 600, 0);
    playlistGoal->ownerDateCreated = since1970(6000);
    auto general = daily("General Practice Goal", PracticeFilterSettings::allPractice, 600, 0);
    // This owner date marks the general goal, which has no preset or playlist to load.
    general->ownerDateCreated = GoalManager::goalForEverythingOwnerDate();

    model->load(presetGoal);
    model->load(playlistGoal);
    model->load(general);
    EXPECT_EQ(delegate->presets, std::vector<Date>{since1970(5000)});
    EXPECT_EQ(delegate->playlists, std::vector<Date>{since1970(6000)});
    // Loading never asks the delegate to close the page, not even for the general goal.
    EXPECT_EQ(delegate->finished, 0);

    model->showPracticeLogForGoal(general);
    model->showPracticeLogForGoal(presetGoal);  // its preset does not exist
    // Only the general goal opens the log, with filter 0; the goal whose preset is missing opens
    // nothing.
    EXPECT_EQ(port.practiceLogs, std::vector<int>{0});
}

TEST_F(GoalDashboardModelTest, TheApplicationsOwnPresetsAreNotOfferedForANewGoal) {
    // 2998 s after 1970 is below `kFirstUserPresetSecondsSince1970` (3000), so this preset counts
    // as the application's own.
    preset("Archive", 2998);
    preset("Scales");
    playlist("Gig");
    // The presets and playlist are saved before the model looks for owners without goals.
    ASSERT_TRUE(view->save().ok());
    model->addGoal();
    EXPECT_EQ(port.pickerPresets, std::vector<std::string>{"Scales"});
    EXPECT_EQ(port.pickerPlaylists, std::vector<std::string>{"Gig"});

    // Picking one turns its goal on and opens the editor on it.
    model->presetPlaylistPickerDidSelectPresetWithDateCreated(
        *Preset::getAllPresetsWithName("Scales", *view)->front()->dateCreated());
    ASSERT_EQ(port.editors.size(), 1u);
    EXPECT_EQ(port.editors[0]->ownerName, "Scales");
    EXPECT_EQ(model->goalBeingEdited, port.editors[0]);

    // Cancelling that editor leaves no goal behind: no empty row, nothing stored.
    model->goalSettingDidCancel();
    // Cancelling removes the goal that picking turned on, so the manager's list is empty again.
    EXPECT_TRUE(GoalManager::shared().allGoals().empty());
    EXPECT_FALSE(Preset::getAllPresetsWithName("Scales", *view)->front()->optionalGoalJSONString());
    model->addGoal();
    // The owner has no stored goal, so it is offered again.
    EXPECT_EQ(port.pickerPresets, std::vector<std::string>{"Scales"}) << "offered again";
}

TEST_F(GoalDashboardModelTest, DeletingARowRemovesItAtOnceAndTellsTheGoalManager) {
    auto a = daily("Scales", PracticeFilterSettings::submittedPresets, 600, 0);
    auto b = daily("Etudes", PracticeFilterSettings::submittedPresets, 600, 0);
    show({a, b});
    // Sorting by name puts Etudes before Scales, so Scales is row 1 of its section.
    model->sortByType(GoalsSortBy::name);
    model->wipeGoal(a);
    ASSERT_EQ(port.deleted.size(), 1u);
    EXPECT_EQ(port.deleted[0], (GoalIndexPath{1, 1}));
    EXPECT_EQ(GoalManager::shared().allGoals(), std::vector<GoalPtr>{b});
    // Only Etudes is left, with nothing practised; zero practised reads "0 mins" rather than "0m".
    EXPECT_EQ(port.summary.text, "Today\u25BD: 0 mins of 10m");
}

TEST_F(GoalDashboardModelTest, TheEditorsAnswersReplaceOrDeleteTheGoalBeingEdited) {
    auto owner = preset("Scales");
    auto goal = GoalManager::shared().turnOnGoalWithPresetDateCreated(*owner->dateCreated());
    ASSERT_TRUE(goal);
    GoalManager::shared().setAllGoals({goal});
    model->editGoal(goal);
    // The editor answers with a copy, and the list then holds that copy, not the original.
    auto edited = std::make_shared<Goal>(*goal);
    edited->minsPerOpenGoalPeriod = 25;
    edited->openGoalPeriod = 1;
    model->goalSettingDidFinish(edited);
    EXPECT_EQ(GoalManager::shared().allGoals(), std::vector<GoalPtr>{edited});
    EXPECT_FALSE(model->goalBeingEdited);
    // The model clears `goalBeingEdited` and keeps the copy to flash on the next refresh.
    EXPECT_EQ(model->goalToFlash, edited) << "the next refresh flashes the edited row";
    settle();
    // The deferred work from the edit runs here, before the next edit starts.
    mainQueue->runPending();

    // Every target cleared: the goal goes, from the list and from its owner.
    model->editGoal(edited);
    // A null answer means every target was cleared: the goal leaves the list and its owner's
    // stored JSON.
    model->goalSettingDidFinish(nullptr);
    EXPECT_TRUE(GoalManager::shared().allGoals().empty());
    EXPECT_FALSE(owner->optionalGoalJSONString());
}

TEST_F(GoalDashboardModelTest, PlaybackStoppingRefreshesHalfASecondLater) {
    model->viewDidLoad();
    settle();
    // `viewDidLoad` starts a full pass; the test waits for its first reload.
    ASSERT_TRUE(pumpUntil([&] { return port.reloads > 0; }));
    const int before = port.reloads;
    // Two stops in quick succession must give a single refresh after the half-second delay.
    NotificationCenter::defaultCenter().post(kNC_TickoraStopped);
    NotificationCenter::defaultCenter().post(kNC_TickoraStopped);
    // At 0.4 s the delay has not run out, so there is no reload yet.
    mainQueue->advance(0.4);
    settle();
    EXPECT_EQ(port.reloads, before);
    // At 0.6 s in all, past the 0.5 s delay, exactly one reload follows.
    mainQueue->advance(0.2);
    ASSERT_TRUE(pumpUntil([&] { return port.reloads > before; }));
    settle();
    EXPECT_EQ(port.reloads, before + 1) << "two stops in a row refresh once";
}

}  // namespace
}  // namespace tickora::testing
