/*
 * Checks the practice-statistics table, which builds its summary rows from the period records,
 * streaks and tempo the engine publishes. Most tests write those results straight into db()
 * through fillStats, while the last one logs real sessions and recalculates. Goals come in through
 * Goal's filter goal and its goal-view switch. reloaded() updates the goal button title before
 * reloading the data, and the tests read the rows only after that. Taps on a row's buttons set the
 * detail filter fields in db() and send one detail-list request to the fake host, whose recorded
 * requests and calls the tests check.
 */
#include "practice/log/LogStatisticsModel.h"

#include "FakePracticeLogHost.h"
#include "PracticeLogFixture.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora::testing {
namespace {

using Row = LogStatisticsModel::Row;

// One period's pair of records as the engine publishes them.
Value periodRecords(std::int64_t current, std::int64_t previous, const std::string& previousName = "Previous",
                    std::int64_t currentAverage = 0, std::int64_t previousAverage = 0) {
    // Builds one period record: total seconds, average per day, the period's name, and its start
    // and end dates.
    auto record = [](std::int64_t total, std::int64_t average, const std::string& name, Date start, Date end) {
        return Value(Dictionary{{kStatsKey_periodTotalSeconds, Value(total)},
                                {kStatsKey_periodAverageTimePerDay, Value(average)},
                                {kStatsKey_periodString, Value(name)},
                                {kStatsKey_periodStartDate, Value(start)},
                                {kStatsKey_periodEndDate, Value(end)}});
    };
    // The current record is always named "Now" and dated 1000 to 2000, and the previous record is
    // dated 3000 to 4000. The detail-filter test checks that these exact dates are passed on.
    return Value(Array{record(current, currentAverage, "Now", Date(1000), Date(2000)),
                       record(previous, previousAverage, previousName, Date(3000), Date(4000))});
}

class LogStatisticsModelTest : public PracticeLogFixture {
  protected:
    // The filter starts ten days back, which the total row shows as its ten-day period. Goal view
    // starts off, so rows compare with the previous period unless a test turns goal view on.
    void SetUp() override {
        PracticeLogFixture::SetUp();
        setUpFilter(kFilterEverything);
        db().filterStartDate = CurrentDate::now().addingTimeInterval(-10 * 86400.0);
        Goal::turnOffGoalView();
        statistics = std::make_unique<LogStatisticsModel>(db(), &host);
    }
    // Every period with practice now and before.
    void fillStats(std::int64_t target = 36000) {
        db().summaryTimeStatsForCurrentFilterSettings = Dictionary{
            {kStatsKey_TargetPeriod, periodRecords(target, 0)},
            {kStatsKey_1day, periodRecords(1800, 600, "Yesterday")},
            {kStatsKey_7days, periodRecords(7200, 3600, "Previous 7 days")},
            {kStatsKey_30days, periodRecords(18000, 9000, "Previous 30 days")},
            {kStatsKey_365days, periodRecords(36000, 1, "Previous 365 days")},
        };
    }
    // Installs a fresh goal as the filter's goal and returns it. Tests set its fields after this
    // and before reloading.
    GoalPtr goal() {
        auto goal = Goal::make();
        Goal::setGoalForFilter(goal);
        return goal;
    }
    LogStatisticsModel& reloaded() {
        statistics->updateGoalButtonTitle();
        statistics->reloadData();
        return *statistics;
    }
    FakePracticeLogHost host;
    // Made after the fixture has reset the engine.
    std::unique_ptr<LogStatisticsModel> statistics;
};

// Under the daily journal filter, all goal rows are hidden and the journal rows show. The table
// has one section fewer, and the first two headers shrink to 5. Back on the everything filter the
// sections return, the calendar row hides, and headers 1 and 2 collapse to 1.
TEST_F(LogStatisticsModelTest, DailyJournalHidesTheSummaryAndDropsTheArchiveSection) {
    fillStats();
    db().presetFilterType = kFilterDailyJournal;
    reloaded();
    EXPECT_EQ(statistics->numberOfSections(), 5);
    EXPECT_TRUE(statistics->hideGoalStuff());
    for (Row row : LogStatisticsModel::allGoalCells()) EXPECT_TRUE(statistics->isRowHidden(row));
    for (Row row : LogStatisticsModel::journalCells()) EXPECT_FALSE(statistics->isRowHidden(row));
    EXPECT_EQ(statistics->heightForHeaderInSection(0), 5);
    EXPECT_EQ(statistics->heightForHeaderInSection(1), 5);
    EXPECT_EQ(statistics->heightForHeaderInSection(2), 32);

    db().presetFilterType = kFilterEverything;
    reloaded();
    EXPECT_EQ(statistics->numberOfSections(), 6);
    EXPECT_TRUE(statistics->isRowHidden(Row::cellCalendar));
    EXPECT_EQ(statistics->heightForHeaderInSection(0), 32);
    EXPECT_EQ(statistics->heightForHeaderInSection(1), 1);
    EXPECT_EQ(statistics->heightForHeaderInSection(2), 1);
}

// A period whose previous total is 0 hides its row, here the 30-day one. The total row gives its
// previous span as 10 days in seconds. The week row compares 7200 s with the 3600 s before it,
// which is 200 percent.
TEST_F(LogStatisticsModelTest, PreviousViewHidesPeriodsWithoutEarlierPracticeAndGivesTheRangeInDays) {
    fillStats();
    (*db().summaryTimeStatsForCurrentFilterSettings)[kStatsKey_30days] = periodRecords(18000, 0);
    reloaded();
    EXPECT_TRUE(statistics->isRowHidden(Row::cell30));
    EXPECT_FALSE(statistics->isRowHidden(Row::cell7));
    EXPECT_FALSE(statistics->isRowHidden(Row::cell365));
    const auto& total = statistics->summaryRow(0);
    EXPECT_EQ(total.mainLabel, "Total");
    EXPECT_EQ(total.previousSeconds, 10 * 86400);
    EXPECT_TRUE(total.showPreviousPeriodInDays);
    EXPECT_TRUE(total.hideProgressCircle);
    EXPECT_EQ(total.goalLabel, "Period: 10 days");
    EXPECT_EQ(total.cellColor, "goalPrevious");
    const auto& week = statistics->summaryRow(4);
    EXPECT_EQ(week.goalLabel, "Previous 7 days: 1h");
    EXPECT_EQ(week.percentageComplete, 200);
}

// An open period of 0 stands for a target-only goal: the period falls back to 7 days with 0
// minutes. The target-date cases use 10 hours due in 20 days, and each case reloads under its own
// goal and view setting.
TEST_F(LogStatisticsModelTest, GoalsDecideWhichPeriodsShow) {
    struct Case {
        const char* name;
        std::int64_t openPeriod;
        bool targetDate;
        bool goalView;
        std::vector<Row> hidden;
        std::vector<Row> shown;
    };
    const Case cases[] = {
        {"7-day open goal", 7, false, true, {Row::cell30, Row::cell365}, {Row::cell7, Row::cellToday}},
        {"30-day open goal", 30, false, true, {Row::cell7, Row::cell365}, {Row::cell30}},
        {"target date, goal view", 0, true, true, {Row::cell365}, {Row::cell7, Row::cell30}},
        {"target date, previous view", 0, true, false, {Row::cell365}, {Row::cell7, Row::cell30}},
        {"open goal, previous view", 7, false, false, {}, {Row::cell30, Row::cell365}},
    };
    fillStats(60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = goal();
        g->openGoalPeriod = c.openPeriod ? c.openPeriod : 7;
        g->minsPerOpenGoalPeriod = c.openPeriod ? 70 : 0;
        g->usingTargetDate = c.targetDate;
        g->deadlineDate = CurrentDate::now().addingTimeInterval(20 * 86400.0);
        g->hoursForTarget = c.targetDate ? 10 : 0;
        Goal::setViewUserDefined(c.goalView);
        reloaded();
        for (Row row : c.hidden) EXPECT_TRUE(statistics->isRowHidden(row)) << int(row);
        for (Row row : c.shown) EXPECT_FALSE(statistics->isRowHidden(row)) << int(row);
    }
}

// A target-period total of 36000 s is 10 hours, which meets a 10-hour target. The row then reads
// "Complete", the period rows are hidden, and the button details say when it was completed.
TEST_F(LogStatisticsModelTest, GoalViewComparesWithTheGoalAndCompletesTheTarget) {
    fillStats(36000);
    auto g = goal();
    g->openGoalPeriod = 7;
    g->minsPerOpenGoalPeriod = 70;  // 10 minutes a day
    g->hoursForTarget = 10;
    Goal::turnOnGoalView();
    reloaded();
    EXPECT_EQ(statistics->summaryRow(0).mainLabel, "Complete");
    for (Row row : {Row::cellToday, Row::cell7, Row::cell30, Row::cell365}) EXPECT_TRUE(statistics->isRowHidden(row));
    EXPECT_EQ(statistics->summaryRow(0).goalLabel, "Target: 10h");
    EXPECT_EQ(statistics->summaryRow(0).cellColor, "goalSpecific");
    ASSERT_TRUE(statistics->goalEditButtonLabelDetails());
    EXPECT_EQ(statistics->goalEditButtonLabelDetails()->rfind("Completed on ", 0), 0u);

    // With a 100-hour target the goal is not yet met. The day row compares with 70 minutes / 7
    // days = 10 minutes (600 s), and the week row with the whole 1h10m.
    g->hoursForTarget = 100;
    reloaded();
    EXPECT_EQ(statistics->summaryRow(0).mainLabel, "Total");
    EXPECT_FALSE(statistics->isRowHidden(Row::cell7));
    const auto& today = statistics->summaryRow(3);
    EXPECT_EQ(today.previousSeconds, 600) << "ten minutes a day";
    EXPECT_EQ(today.goalLabel, "Goal: 10m");
    EXPECT_FALSE(today.previousFilterButtonEnabled) << "a goal's line lists no events";
    EXPECT_EQ(statistics->summaryRow(4).goalLabel, "Goal: 1h10m");
    EXPECT_EQ(statistics->goalEditButtonLabelDetails()->rfind("Should complete by ", 0), 0u);
    EXPECT_EQ(statistics->goalEditButtonTitle(), "GOAL: " + g->goalTitle());
    EXPECT_EQ(statistics->goalProgressLabel(), "Progress");
}

// The goal wants 100 to 120 BPM by its deadline. With 7 days left, a highest logged tempo of 90
// needs 3 BPM a day and 110 needs 2. 125 is past the target, and a deadline two days ago has
// passed. Without a goal, the tempo row loses its progress circle and goal label.
TEST_F(LogStatisticsModelTest, TempoRowSaysWhatTheTempoGoalNeeds) {
    struct Case {
        std::int64_t highest;
        double daysLeft;
        const char* extra;
    };
    const Case cases[] = {
        {90, 7, "3bpm inc/day to hit target"},
        {110, 7, "2bpm inc/day to hit target"},
        {125, 7, "Tempo Goal Reached!"},
        {90, -2, "Deadline passed"},
    };
    fillStats();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        auto g = goal();
        g->bpmStart = 100;
        g->bpmGoal = 120;
        g->usingTargetDate = true;
        g->deadlineDate = CurrentDate::now().addingTimeInterval(c.daysLeft * 86400.0);
        db().maxLoggedTempoInEvents = c.highest;
        reloaded();
        const auto& tempo = statistics->summaryRow(2);
        EXPECT_EQ(tempo.extraInfo, c.extra);
        EXPECT_EQ(tempo.timeCurrent, std::to_string(c.highest) + " BPM");
        EXPECT_EQ(tempo.goalLabel, "Target Tempo: 120 BPM");
        EXPECT_EQ(tempo.cellColor, "goalBPM");
    }
    Goal::setGoalForFilter(nullptr);
    reloaded();
    EXPECT_TRUE(statistics->summaryRow(2).hideProgressCircle);
    EXPECT_EQ(statistics->summaryRow(2).goalLabel, "");
}

// Each tap gives the detail filter a heading and sends one request to the host from page 0. Period
// and streak lists are ascending by sort type 0, while the maximum-tempo list uses sort type 2,
// descending, with both the lowest and highest BPM set to the logged maximum. Tapping the
// target-tempo side sends nothing.
TEST_F(LogStatisticsModelTest, TappedTotalsSetTheDetailFilterAndOpenTheList) {
    fillStats();
    db().maxLoggedTempoInEvents = 144;
    db().dictionaryForFilterStreaks = Dictionary{
        {kStreakKey_currentStreak, Value(std::int64_t(1))},
        {kStreakKey_currentStreakStartDate, Value(at("2024-03-20 00:00:00"))},
        {kStreakKey_currentStreakEndDate, Value(at("2024-03-20 00:00:00"))},
        {kStreakKey_longestStreak, Value(std::int64_t(4))},
        {kStreakKey_longestStreakStartDate, Value(at("2024-03-01 00:00:00"))},
        {kStreakKey_longestStreakEndDate, Value(at("2024-03-04 00:00:00"))},
    };
    struct Case {
        int period;
        bool previous;
        std::string text;
        std::int64_t sortType;
        bool ascending;
    };
    const std::string streakDay = timeHelperFunctions::prettyDateNicer(at("2024-03-20 00:00:00"));
    const Case cases[] = {
        {0, false, "Events for period:\n All events", 0, true},
        {1, false, "Current Streak: 1 day\n" + streakDay + " - " + streakDay, 0, true},
        {1, true, "Longest Streak: 4 days\n" + timeHelperFunctions::prettyDateNicer(at("2024-03-01 00:00:00")) +
                      " - " + timeHelperFunctions::prettyDateNicer(at("2024-03-04 00:00:00")), 0, true},
        {2, false, "Max Tempo : 144", 2, false},
        {3, true, "Events for period:\n Last Session", 0, true},
        {5, false, "Events for period:\n Last 30 Days", 0, true},
        {6, true, "Events for period:\n Previous 365 Days", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        host.detailRequests.clear();
        statistics->filterButtonTappedForCell(c.period, c.previous);
        EXPECT_EQ(db().detailFilterText, c.text);
        ASSERT_EQ(host.detailRequests.size(), 1u);
        EXPECT_EQ(host.detailRequests[0].sortType, c.sortType);
        EXPECT_EQ(host.detailRequests[0].ascending, c.ascending);
        EXPECT_EQ(host.detailRequests[0].callingPage, 0);
    }
    statistics->filterButtonTappedForCell(6, true);
    EXPECT_EQ(db().detailFilterStartDate, Date(3000)) << "the compared period's own dates";
    EXPECT_EQ(db().detailFilterEndDate, Date(4000));
    statistics->filterButtonTappedForCell(2, false);
    EXPECT_EQ(db().detailMinBpm, 144);
    EXPECT_EQ(db().detailMaxBpm, 144);

    host.detailRequests.clear();
    statistics->filterButtonTappedForCell(2, true);
    EXPECT_TRUE(host.detailRequests.empty()) << "the target tempo lists nothing";

    // The notes list asks the host for notes only, newest first.
    statistics->eventsWithNotesTouched();
    EXPECT_EQ(db().detailFilterText, "Filter:\nEvents With Notes");
    ASSERT_EQ(host.detailRequests.size(), 1u);
    EXPECT_TRUE(host.detailRequests[0].notesOnly);
    EXPECT_FALSE(host.detailRequests[0].ascending);
}

// Without a goal, the menu offers only "Set A Goal", and the button opens the goal editor. With a
// goal whose deadline passed three days ago, the button turns goal view on and reports a filter
// change. After the reload, progress reads as ended, and the menu offers edit, delete and a way
// back.
TEST_F(LogStatisticsModelTest, GoalSwitchAndMenuFollowTheGoal) {
    reloaded();
    EXPECT_EQ(statistics->goalEditButtonTitle(), "vs Previous Period");
    EXPECT_EQ(statistics->goalProgressLabel(), "Practice time compared to previous period");
    ASSERT_EQ(statistics->goalEditMenu().size(), 1u);
    EXPECT_EQ(statistics->goalEditMenu()[0].title, "Set A Goal");
    statistics->goalButtonTouched();
    EXPECT_EQ(host.calls.back(), "showGoalController");

    auto g = goal();
    g->openGoalPeriod = 7;
    g->minsPerOpenGoalPeriod = 70;
    g->usingTargetDate = true;
    g->hoursForTarget = 10;
    g->deadlineDate = CurrentDate::now().addingTimeInterval(-3 * 86400.0);
    reloaded();
    EXPECT_EQ(statistics->goalEditMenu()[0].title, "View Goal Stats");
    statistics->goalButtonTouched();
    EXPECT_TRUE(Goal::viewUserDefined());
    EXPECT_EQ(host.calls.back(), "filterSettingsChanged");
    reloaded();
    EXPECT_TRUE(statistics->goalButtonSelected());
    EXPECT_TRUE(statistics->goalProgressOverridden()) << statistics->goalProgressLabel();
    EXPECT_EQ(statistics->goalProgressLabel().rfind("Progress: Ended ", 0), 0u);
    const auto menu = statistics->goalEditMenu();
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].title, "Edit Goal");
    EXPECT_EQ(menu[1].title, "Delete Goal");
    EXPECT_TRUE(menu[1].destructive);
    EXPECT_EQ(menu[2].image, "arrowshape.turn.up.backward.badge.clock");

    // Choosing delete only calls the confirmDeleteGoal hook; the host's deleteGoal is not called
    // from the menu.
    bool asked = false;
    statistics->confirmDeleteGoal = [&] { asked = true; };
    statistics->perform(LogStatisticsModel::MenuItem::Action::deleteGoal);
    EXPECT_TRUE(asked);
    EXPECT_NE(host.calls.back(), "deleteGoal") << "only after the user confirms";

    // Touching the button again turns goal view off, and the ranges are recalculated before the
    // filter change is reported.
    statistics->goalButtonTouched();
    EXPECT_FALSE(Goal::viewUserDefined());
    EXPECT_EQ(host.calls[host.calls.size() - 2], "recalcRanges");
    EXPECT_EQ(host.calls.back(), "filterSettingsChanged");
}

// Under the loaded-playlist filter, a named playlist keeps the goal button and the quick-access
// setlist hides it.
TEST_F(LogStatisticsModelTest, QuickAccessPlaylistTakesNoGoal) {
    db().presetFilterType = kFilterLoadedPlaylist;
    AppData::data().setCurrentlyLoadedSetlist(playlist("Gig"));
    reloaded();
    EXPECT_FALSE(statistics->goalButtonHidden());
    AppData::data().setCurrentlyLoadedSetlist(Setlist::quickAccessSetlistInMoc(*view));
    reloaded();
    EXPECT_TRUE(statistics->goalButtonHidden());
}

// When the host asks for the previous view on first load, viewDidLoad turns goal view off and
// clears the host's flag.
TEST_F(LogStatisticsModelTest, FirstLoadCanForceThePreviousView) {
    auto g = goal();
    g->openGoalPeriod = 7;
    g->minsPerOpenGoalPeriod = 70;
    Goal::turnOnGoalView();
    host.forcePreviousView = true;
    statistics->viewDidLoad();
    EXPECT_FALSE(Goal::viewUserDefined());
    EXPECT_FALSE(host.forcePreviousView);
}

// The sessions logged on the 20th and the 19th give today's 4850 s as "1h20m", compared with the
// last day of practice before it, 600 s. They also give the highest tempo of 132, a two-day streak
// and one event with a note.
TEST_F(LogStatisticsModelTest, ShowsTheEnginesTotalsOfLoggedPractice) {
    auto groove = preset("Groove");
    log(groove, at("2024-03-20 10:00:00"), 4850, 132);
    log(groove, at("2024-03-19 10:00:00"), 600, 100)->setNote("Slow and steady");
    save();
    setUpFilter(kFilterEverything);
    recalculate();
    reloaded();
    EXPECT_EQ(statistics->summaryRow(3).timeCurrent, "1h20m");
    EXPECT_EQ(statistics->summaryRow(3).goalLabel, "Yesterday: 10m") << "compared with the last day of practice";
    EXPECT_EQ(statistics->summaryRow(2).timeCurrent, "132 BPM");
    EXPECT_EQ(statistics->summaryRow(1).timeCurrent, "2 days");
    EXPECT_EQ(statistics->eventsWithNotesText(), "View 1 events with notes");
}

}  // namespace
}  // namespace tickora::testing
