// The statistics page's rows, goal switch and detail filters.
#include "practice/log/LogStatisticsModel.h"

#include <cmath>

#include "main/state/AppData.h"
#include "practice/log/DatabaseManager.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {
namespace {

using Row = LogStatisticsModel::Row;

// One entry per goalCellPeriod: the key of its record in the summary stats, its row label, and the
// period length in days that the goal calculations receive. The total, streak and tempo entries
// use 365 days.
struct PeriodInfo {
    const char* statsKey;  // null: the streak and tempo rows have none
    const char* mainLabel;
    std::int64_t days;
};
// Indexed by goalCellPeriod.
constexpr PeriodInfo kPeriods[LogStatisticsModel::kSummaryRows] = {
    {kStatsKey_TargetPeriod, "Total", 365}, {nullptr, "Streak", 365},  {nullptr, "Max Tempo", 365},
    {kStatsKey_1day, "Today", 1},           {kStatsKey_7days, "7 days", 7}, {kStatsKey_30days, "30 days", 30},
    {kStatsKey_365days, "365 days", 365},
};

// One field of a period's record (0 current, 1 compared); missing reads as null.
const Value& statsField(const DatabaseManager& db, const char* key, int index, const char* field) {
    // Every miss returns a reference to this one static Value, so callers can hold the result
    // after the call without it dangling.
    static const Value null;
    // A null key means the period has no record: the streak and tempo entries set it that way.
    // That case and an absent summary map both read as missing.
    if (!key || !db.summaryTimeStatsForCurrentFilterSettings) return null;
    const auto found = db.summaryTimeStatsForCurrentFilterSettings->find(key);
    if (found == db.summaryTimeStatsForCurrentFilterSettings->end()) return null;
    const Array* records = found->second.asArray();
    // Index 0 is the current record and 1 the compared one. If only the current record exists, a
    // read at index 1 is missing.
    if (!records || records->size() <= std::size_t(index)) return null;
    const Dictionary* record = (*records)[std::size_t(index)].asDictionary();
    if (!record) return null;
    const auto value = record->find(field);
    return value == record->end() ? null : value->second;
}
// Passes 0 as the fallback, so a field that is missing or not numeric adds nothing to totals.
std::int64_t statsInt(const DatabaseManager& db, const char* key, int index, const char* field) {
    return statsField(db, key, index, field).toInt(0);
}
// An absent key gives nullopt. A present key still depends on toDate, which may also answer
// nullopt.
std::optional<Date> streakDate(const DatabaseManager& db, const char* key) {
    const auto found = db.dictionaryForFilterStreaks.find(key);
    return found == db.dictionaryForFilterStreaks.end() ? std::nullopt : found->second.toDate();
}
// An absent streak key reads as a streak of 0 days.
std::int64_t streakLength(const DatabaseManager& db, const char* key) {
    const auto found = db.dictionaryForFilterStreaks.find(key);
    return found == db.dictionaryForFilterStreaks.end() ? 0 : found->second.toInt(0);
}

// The heading of the detail filter, for example "Events for period:\n Last 7 Days".
std::string eventsForPeriod(const std::string& name) { return "Events for period:\n " + name; }

}  // namespace

// Built once. The daily journal filter hides every one of these rows.
const std::vector<Row>& LogStatisticsModel::allGoalCells() {
    static const std::vector<Row> rows = {
        Row::cellToday,       Row::cell7,          Row::cell30,        Row::cell365,
        Row::cellTarget,      Row::cellStreaksHeader, Row::cellStreaks, Row::cellTempoHeader,
        Row::cellBpmGoal,     Row::cellGoalType,   Row::cellGoalHeader, Row::cellGoalProgressDescription,
        Row::cellViewCharts,  Row::cellPracticeReport,
    };
    return rows;
}

// These rows show only under the daily journal filter; every other filter hides them.
const std::vector<Row>& LogStatisticsModel::journalCells() {
    static const std::vector<Row> rows = {Row::cellCalendar, Row::cellDailyLog};
    return rows;
}

// The period order is total, streak, tempo, today, 7, 30, 365, which is not the order of Row. For
// example, period 4 maps to cell7. There is no bounds check, so callers must pass 0 to 6.
Row LogStatisticsModel::rowForPeriod(int period) {
    static constexpr Row rows[kSummaryRows] = {Row::cellTarget, Row::cellStreaks, Row::cellBpmGoal, Row::cellToday,
                                               Row::cell7,      Row::cell30,      Row::cell365};
    return rows[period];
}

LogStatisticsModel::LogStatisticsModel(DatabaseManager& database, PracticeLogHost* host)
    : database_(database), host_(host) {}

// Loads the stored goal-view flag first. If the host asks to force the previous view, the goal
// view is turned off and the host's flag is cleared, so the override applies only to one load.
void LogStatisticsModel::viewDidLoad() {
    Goal::updateViewUserDefined();
    if (host_ && host_->forcePreviousViewForFirstLoad()) {
        Goal::turnOffGoalView();
        host_->setForcePreviousViewForFirstLoad(false);
    }
}

// The hidden set and the summary rows are recomputed before the notes text.
void LogStatisticsModel::reloadData() {
    reloadGoalCells();
    reloadStatsCells();
}

// The daily journal layout has one section fewer than the other filters.
int LogStatisticsModel::numberOfSections() const {
    return database_.presetFilterType == kFilterDailyJournal ? 5 : 6;
}

// With the goal rows hidden, sections 0 and 1 shrink to 5. Otherwise sections 1 and 2 shrink to 1.
// Every other section is 32.
double LogStatisticsModel::heightForHeaderInSection(int section) const {
    if (hideGoalStuff_) return section == 0 || section == 1 ? 5 : 32;
    return section == 1 || section == 2 ? 1 : 32;
}

// The goal view needs all three: the stored flag on, a goal for the filter, and a goal type other
// than kHoursTarget. Hours-target goals therefore go through fillPreviousView, where period 0
// shows their target.
bool LogStatisticsModel::goalViewApplies() const {
    const GoalPtr goal = Goal::goalForFilter();
    return Goal::viewUserDefined() && goal && goal->goalType() != Goal::kHoursTarget;
}

// The "seconds" fields hold day counts here: the current streak against the longest one. Missing
// streak keys read as 0.
void LogStatisticsModel::fillStreakRow(PLSummaryCellModel& row) const {
    row.currentSeconds = streakLength(database_, kStreakKey_currentStreak);
    row.previousSeconds = streakLength(database_, kStreakKey_longestStreak);
    row.goalDescription = "Longest Streak";
    row.isStreakCell = true;
}

// The BPM values reuse the seconds fields: the highest logged tempo against the tempo goal.
// Without a tempo goal the progress circle is hidden.
void LogStatisticsModel::fillTempoRow(PLSummaryCellModel& row) const {
    const GoalPtr goal = Goal::goalForFilter();
    const std::int64_t bpmGoal = goal ? goal->bpmGoal : 0;
    row.cellColor = kColorTempo;
    row.isBPMCell = true;
    row.mainLabel = "Max Tempo";
    row.goalDescription = "Target Tempo";
    row.currentSeconds = database_.maxLoggedTempoInEvents;
    row.previousSeconds = bpmGoal;
    row.hideProgressCircle = bpmGoal == 0;
    // goal is non-null here because bpmGoal is 0 without one. Progress counts from the higher of
    // the logged maximum and the start tempo. The daily step is a rounded-up division. Example:
    // goal 120, logged 100, start 90 gives base 100 and 20 remaining; over 6 days, (20+5)/6 = 4
    // bpm per day.
    if (bpmGoal > 0 && goal->usingTargetDate) {
        const std::int64_t base = std::max(database_.maxLoggedTempoInEvents, goal->bpmStart);
        const std::int64_t remaining = bpmGoal - base;
        const std::int64_t days = goal->numberOfDaysUntilDeadline();
        // A reached goal is checked before the deadline, so a goal met after its deadline still
        // reads as reached. The days < 1 branch also keeps the division below from dividing by
        // zero.
        if (remaining < 1)
            row.extraInfo = "Tempo Goal Reached!";
        else if (days < 1)
            row.extraInfo = "Deadline passed";
        else
            row.extraInfo = std::to_string((remaining + days - 1) / days) + "bpm inc/day to hit target";
    }
}

// Fills one row for the previous-period comparison, used whenever goalViewApplies is false. Rows
// to hide are added to the caller's set.
void LogStatisticsModel::fillPreviousView(PLSummaryCellModel& row, std::int64_t targetSeconds,
                                          std::int64_t previousTotal, const std::string& previousString,
                                          std::set<Row>& hide) const {
    const GoalPtr goal = Goal::goalForFilter();
    row.cellColor = kColorPrevious;
    switch (row.goalCellPeriod) {
        case 0:
            // This branch still shows a target when the stored flag is on and the goal has hours.
            // That is the hours-target case that goalViewApplies excludes. Otherwise the total is
            // compared with the length of the filter range.
            if (Goal::viewUserDefined() && goal && goal->hoursForTarget > 0) {
                row.previousSeconds = targetSeconds;
                row.goalDescription = "Target";
                row.hideProgressCircle = false;
            } else {
                // The filter range is taken in whole seconds, truncated, and shown in days.
                row.previousSeconds = std::int64_t(database_.filterEndDate.timeIntervalSince(database_.filterStartDate));
                row.goalDescription = "Period";
                row.showPreviousPeriodInDays = true;
                row.hideProgressCircle = true;
                row.previousAverageSeconds = 0;
            }
            break;
        case 1:
            fillStreakRow(row);
            break;
        case 2:
            fillTempoRow(row);
            break;
        default:
            // A previous total that is zero or negative is shown as 0 and hides that period's row.
            // For example, no time in the previous 7 days hides cell7.
            row.previousSeconds = previousTotal > 0 ? previousTotal : 0;
            row.goalDescription = previousString;
            if (previousTotal <= 0) hide.insert(rowForPeriod(row.goalCellPeriod));
    }
}

// Rebuilds the rows and the hidden set from scratch on each call. The goal details and the hide
// flag are reset first, so nothing carries over from the last filter.
void LogStatisticsModel::reloadGoalCells() {
    goalDetails_.reset();
    hideGoalStuff_ = false;
    std::set<Row> hide;

    // The journal branch returns before the loop, so rows_ keeps its earlier contents. hidden_
    // then holds only the goal rows, which leaves the journal rows visible.
    if (database_.presetFilterType == kFilterDailyJournal) {
        hideGoalStuff_ = true;
        hidden_ = std::set<Row>(allGoalCells().begin(), allGoalCells().end());
        return;
    }
    hide.insert(journalCells().begin(), journalCells().end());
    if (!database_.goalAllowedForCurrentFilterType()) hide.insert(Row::cellGoalType);

    const GoalPtr goal = Goal::goalForFilter();
    // In the goal view, an open goal keeps only its own period visible, either 7 or 30. Other
    // periods hide nothing. A goal with a completion date hides the 365-day row whether or not the
    // goal view is on.
    if (Goal::viewUserDefined() && goal && !goal->usingTargetDate) {
        if (goal->openGoalPeriod == 30) hide.insert({Row::cell7, Row::cell365});
        else if (goal->openGoalPeriod == 7) hide.insert({Row::cell30, Row::cell365});
    } else if (goal && goal->usingTargetDate) {
        hide.insert(Row::cell365);
    }

    // Hours become whole seconds, for example 2 hours gives 7200. Without a goal or with no hours
    // the target is 0, and then targetReached can never be true.
    const std::int64_t targetSeconds =
        goal && goal->hoursForTarget > 0 ? std::int64_t(double(goal->hoursForTarget) * 3600.0) : 0;
    const bool goalView = goalViewApplies();
    const std::int64_t targetTotal =
        statsInt(database_, kStatsKey_TargetPeriod, 0, kStatsKey_periodTotalSeconds);
    // Requires the goal view and compares the whole target-period total with the target. A target
    // of exactly 7200 s is met at 7200 s.
    const bool targetReached = goalView && targetSeconds > 0 && targetTotal >= targetSeconds;
    const std::int64_t todayTotal = statsInt(database_, kStatsKey_1day, 0, kStatsKey_periodTotalSeconds);

    for (int period = 0; period < kSummaryRows; ++period) {
        PLSummaryCellModel& row = rows_[std::size_t(period)];
        // Each row is reset to defaults, so fields set by the other view on the last reload do not
        // linger.
        row = PLSummaryCellModel{};
        row.goalCellPeriod = period;
        const PeriodInfo& info = kPeriods[period];
        // The streak and tempo periods have a null key, so all four reads below give 0 for them.
        const std::int64_t currentTotal = statsInt(database_, info.statsKey, 0, kStatsKey_periodTotalSeconds);
        const std::int64_t currentAverage = statsInt(database_, info.statsKey, 0, kStatsKey_periodAverageTimePerDay);
        const std::int64_t previousTotal = statsInt(database_, info.statsKey, 1, kStatsKey_periodTotalSeconds);
        const std::int64_t previousAverage = statsInt(database_, info.statsKey, 1, kStatsKey_periodAverageTimePerDay);
        const Value& previousString = statsField(database_, info.statsKey, 1, kStatsKey_periodString);

        row.mainLabel = info.mainLabel;
        row.currentSeconds = currentTotal;
        row.currentAverageSeconds = currentAverage;
        row.previousAverageSeconds = previousAverage;
        row.targetReached = targetReached;

        if (!goalView) {
            fillPreviousView(row, targetSeconds, previousTotal, previousString.toString(), hide);
        } else {
            row.cellColor = kColorGoal;
            row.isDefinedGoal = true;
            // goal is non-null because goalView needs a goal. The goal turns the totals into the
            // minutes that this period should hold.
            const float relevantMins =
                goal->relevantMinsPerDayForProgressGoal(targetTotal, currentTotal, todayTotal, info.days);
            const std::int64_t averagingDays = goal->daysToUseForAverageTimePerDayCalculationWithPeriod(info.days);
            if (goal->goalType() == Goal::kOpenGoalWithTarget) {
                // targetTotal / 60 is integer division, so partial minutes are dropped: 3599 s
                // counts as 59. The details are recomputed on every pass with the same inputs, and
                // the expected date at or before now reads as completed.
                const Date expected = goal->dateExpectedToCompleteTargetWithCompletedMins(float(targetTotal / 60));
                const auto ahead = std::int64_t(expected.timeIntervalSince(CurrentDate::now()));
                goalDetails_ = (ahead < 1 ? "Completed on " : "Should complete by ") +
                               timeHelperFunctions::prettyDate(expected);
            }
            // Without a target, the total row keeps a blank " " description and no circle, so no
            // comparison shows.
            if (period == 0) {
                if (goal->hoursForTarget > 0) {
                    row.previousSeconds = targetSeconds;
                    row.previousAverageSeconds = previousAverage;
                    row.goalDescription = "Target";
                    row.hideProgressCircle = false;
                } else {
                    row.previousSeconds = 0;
                    row.previousAverageSeconds = 0;
                    row.goalDescription = " ";
                    row.hideProgressCircle = true;
                }
            } else {
                // Minutes become seconds, and the average spreads them over the goal's averaging
                // days. Example: 70 minutes over 7 days gives 4200 and 600. For periods 1 and 2
                // the streak and tempo fillers then overwrite these fields.
                row.previousSeconds = std::int64_t(relevantMins * 60.0f);
                row.previousAverageSeconds =
                    averagingDays > 0 ? std::int64_t(relevantMins * 60.0f / float(averagingDays)) : 0;
                row.goalDescription = "Goal";
                if (period == 1) fillStreakRow(row);
                if (period == 2) fillTempoRow(row);
            }
        }
        // Once the target is reached, the total and the four period rows read "Complete", and the
        // four period rows are hidden.
        if (targetReached && (period == 0 || period >= 3)) {
            row.mainLabel = "Complete";
            hide.insert({Row::cellToday, Row::cell7, Row::cell30, Row::cell365});
        }
        // Called last, after every field of the row is final.
        row.updateData();
    }
    // Replaces the old set entirely, so rows not hidden this time show again.
    hidden_ = std::move(hide);
}

void LogStatisticsModel::reloadStatsCells() {
    eventsWithNotes_ = "View " + std::to_string(database_.numberOfPracticeEventsWithNotes) + " events with notes";
}

// Sets the detail fields on the shared engine and then asks the host to open the event list.
// Out-of-range periods are ignored. The compared side of the tempo row is ignored too, since it
// has no record. The BPM range first resets to the filter's full range.
void LogStatisticsModel::filterButtonTappedForCell(int goalCellPeriod, bool didTapPrevious) {
    if (goalCellPeriod < 0 || goalCellPeriod >= kSummaryRows) return;
    if (goalCellPeriod == 2 && didTapPrevious) return;
    DatabaseManager& db = database_;
    const int index = didTapPrevious ? 1 : 0;
    std::int64_t sortType = 0;
    bool ascending = true;
    db.detailMinBpm = db.minBPM;
    db.detailMaxBpm = db.maxBPM;
    // Takes the start and end of the current or compared record; a missing date becomes Date(0).
    auto periodRange = [&](const char* key) {
        db.detailFilterStartDate = statsField(db, key, index, kStatsKey_periodStartDate).toDate().value_or(Date(0));
        db.detailFilterEndDate = statsField(db, key, index, kStatsKey_periodEndDate).toDate().value_or(Date(0));
    };
    switch (goalCellPeriod) {
        case 0:
            periodRange(kStatsKey_TargetPeriod);
            db.detailFilterText = eventsForPeriod("All events");
            break;
        case 1: {
            // Tapping the compared side selects the longest streak, and the current side selects
            // the current one. The text uses the raw optional dates, while the filter falls back
            // to Date(0). A length of 1 reads "day".
            const char* lengthKey = didTapPrevious ? kStreakKey_longestStreak : kStreakKey_currentStreak;
            const auto start =
                streakDate(db, didTapPrevious ? kStreakKey_longestStreakStartDate : kStreakKey_currentStreakStartDate);
            const auto end =
                streakDate(db, didTapPrevious ? kStreakKey_longestStreakEndDate : kStreakKey_currentStreakEndDate);
            const std::int64_t length = streakLength(db, lengthKey);
            db.detailFilterStartDate = start.value_or(Date(0));
            db.detailFilterEndDate = end.value_or(Date(0));
            db.detailFilterText = std::string(didTapPrevious ? "Longest Streak" : "Current Streak") + ": " +
                                  std::to_string(length) + " " + (length == 1 ? "day" : "days") + "\n" +
                                  timeHelperFunctions::prettyDateNicer(start) + " - " +
                                  timeHelperFunctions::prettyDateNicer(end);
            break;
        }
        // Uses the filter's full range, narrows the BPM range to exactly the highest logged tempo,
        // and passes sort type 2, descending.
        case 2:
            db.detailFilterStartDate = db.filterStartDate;
            db.detailFilterEndDate = db.filterEndDate;
            db.detailFilterText = "Max Tempo : " + std::to_string(db.maxLoggedTempoInEvents);
            db.detailMinBpm = db.maxLoggedTempoInEvents;
            db.detailMaxBpm = db.maxLoggedTempoInEvents;
            sortType = 2;
            ascending = false;
            break;
        default: {
            // Periods 3 to 6 map to rows 0 to 3, and index 0 or 1 picks the current or compared
            // name. For example, period 5 on the compared side gives "Previous 30 Days".
            static const char* const kNames[4][2] = {{"Today", "Last Session"},
                                                     {"Last 7 Days", "Previous 7 Days"},
                                                     {"Last 30 Days", "Previous 30 Days"},
                                                     {"Last 365 Days", "Previous 365 Days"}};
            periodRange(kPeriods[goalCellPeriod].statsKey);
            db.detailFilterText = eventsForPeriod(kNames[goalCellPeriod - 3][index]);
        }
    }
    // Period taps pass false as the last argument; the notes action below passes true.
    if (host_) host_->scrollToLogViewAndDetailEvents(sortType, ascending, 0, false);
}

// Resets the detail filter to the filter's full date and BPM ranges before opening the list.
void LogStatisticsModel::eventsWithNotesTouched() {
    DatabaseManager& db = database_;
    db.detailFilterStartDate = db.filterStartDate;
    db.detailFilterEndDate = db.filterEndDate;
    db.detailMinBpm = db.minBPM;
    db.detailMaxBpm = db.maxBPM;
    db.detailFilterText = "Filter:\nEvents With Notes";
    if (host_) host_->scrollToLogViewAndDetailEvents(0, false, 0, true);
}

// With no goal the button opens the editor. Otherwise it toggles between the two views according
// to the current selection.
void LogStatisticsModel::goalButtonTouched() {
    const GoalPtr goal = Goal::goalForFilter();
    if (!goal) setGoal();
    else if (goalButtonSelected_) viewPreviousStats();
    else viewGoalStats();
}

// The host is asked to recompute ranges and refilter only when the goal view was on. The selection
// clears in either case.
void LogStatisticsModel::viewPreviousStats() {
    if (Goal::viewUserDefined()) {
        Goal::turnOffGoalView();
        if (host_) {
            host_->recalcRanges();
            host_->filterSettingsChanged();
        }
    }
    goalButtonSelected_ = false;
}

// The selection is set even when the goal view cannot turn on, which happens when the goal is not
// set. Unlike viewPreviousStats, this path does not ask the host to recompute ranges.
void LogStatisticsModel::viewGoalStats() {
    goalButtonSelected_ = true;
    const GoalPtr goal = Goal::goalForFilter();
    if (goal && goal->goalIsSet() && !Goal::viewUserDefined()) {
        Goal::turnOnGoalView();
        if (host_) host_->filterSettingsChanged();
    }
}

// This and the forwarders below do nothing without a host.
void LogStatisticsModel::setGoal() {
    if (host_) host_->showGoalController();
}

void LogStatisticsModel::deleteGoalConfirmed() {
    if (host_) host_->deleteGoal();
}

void LogStatisticsModel::showChart() {
    if (host_) host_->toggleChartView();
}

void LogStatisticsModel::journalButtonTouched() {
    if (host_) host_->showJournal();
}

void LogStatisticsModel::showReport(bool showDetails, bool notesOnly) {
    if (host_) host_->showPDFofPracticeEventsShowingDetail(showDetails, notesOnly);
}

// When selected, the menu offers edit, a destructive delete, and going back. Otherwise it offers
// to view the goal when one exists, or to set one.
std::vector<LogStatisticsModel::MenuItem> LogStatisticsModel::goalEditMenu() const {
    using A = MenuItem::Action;
    if (goalButtonSelected_)
        return {{"Edit Goal", "pencil", false, A::setGoal},
                {"Delete Goal", "trash", true, A::deleteGoal},
                {"View Previous Stats", "arrowshape.turn.up.backward.badge.clock", false, A::viewPreviousStats}};
    if (Goal::goalForFilter()) return {{"View Goal Stats", "practiceLog", false, A::viewGoalStats}};
    return {{"Set A Goal", "goals", false, A::setGoal}};
}

void LogStatisticsModel::perform(MenuItem::Action action) {
    switch (action) {
        case MenuItem::Action::setGoal: setGoal(); break;
        case MenuItem::Action::deleteGoal:
            // Deletion goes through the widget's confirmation callback; with no callback set,
            // nothing happens.
            if (confirmDeleteGoal) confirmDeleteGoal();
            break;
        case MenuItem::Action::viewPreviousStats: viewPreviousStats(); break;
        case MenuItem::Action::viewGoalStats: viewGoalStats(); break;
    }
}

// Recomputes the button state and every label from the stored flag and the filter's goal. The
// widget reads the results through the getters.
void LogStatisticsModel::updateGoalButtonTitle() {
    bool allowed = database_.goalAllowedForCurrentFilterType();
    // A quick-access playlist hides the goal button even when its filter type allows goals.
    if (database_.presetFilterType == kFilterLoadedPlaylist) {
        const auto playlist = AppData::data().currentlyLoadedSetlist();
        if (playlist && playlist->isQuickAccess()) allowed = false;
    }
    goalButtonHidden_ = !allowed;
    goalButtonSelected_ = Goal::viewUserDefined();

    const GoalPtr goal = Goal::goalForFilter();
    // Unlike goalViewApplies, this test does not exclude hours-target goals, so they still get the
    // "GOAL:" title.
    const bool goalView = Goal::viewUserDefined() && goal;
    goalEditTitle_ = goalView ? "GOAL: " + goal->goalTitle() : "vs Previous Period";
    goalEditPencil_ = goalView;

    goalProgressOverridden_ = false;
    if (!goalView) {
        goalProgress_ = "Practice time compared to previous period";
    } else {
        goalProgress_ = "Progress";
        if (goal->usingStartDate) {
            const Date start = goal->startDate();
            // A start date still in the future reads "Starting"; a start date now or past reads
            // "Started".
            goalProgress_ += std::string(": ") + (start.timeIntervalSince(CurrentDate::now()) > 0 ? "Starting" : "Started") +
                             " " + timeHelperFunctions::prettyDate(start);
        }
        if (goal->usingTargetDate) {
            const std::int64_t days = goal->numberOfDaysUntilDeadline();
            // A deadline 0 days away still reads "0 days remain". Only a negative count reads as
            // ended and sets the warning flag.
            if (days < 0) {
                goalProgress_ += ": Ended " + timeHelperFunctions::prettyDaysSinceDate(goal->deadlineDate);
                goalProgressOverridden_ = true;
            } else {
                goalProgress_ += ": " + std::to_string(days) + " days remain";
            }
        }
    }
    goalTitle_ = "Stats for " + database_.stringForGoalWithType(database_.presetFilterType);
}

}  // namespace tickora
