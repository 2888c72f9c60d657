/*
 * Drives the goal dashboard. It builds the table sections from the goal manager's goals, sorts
 * them, works out the day's summary, and leaves all drawing to the port. Notifications for
 * finished goal processing and for stopped playback trigger refreshes. Deferred main-queue work
 * holds the model only weakly, so a model that is gone runs nothing. Adding a goal goes from the
 * picker, to turning on a goal, to the editor. `goalBeingEdited`, `goalToFlash` and
 * `goalTurnedOn_` carry state between those editor calls, and the editor's finish, delete and
 * cancel answers use it.
 */
#include "practice/goals/dashboard/GoalDashboardModel.h"

#include <algorithm>

#include "main/state/TKState.h"
#include "main/state/Transport.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "preferences/Preferences.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace {

// Wraps `fn` in a task that holds only a weak pointer. If it runs after the model is destroyed it
// does nothing; otherwise it calls `fn` on the model.
template <class Model, class Fn>
Task whileAlive(const std::shared_ptr<Model>& model, Fn fn) {
    return [weak = std::weak_ptr<Model>(model), fn = std::move(fn)] {
        if (auto self = weak.lock()) fn(*self);
    };
}

}  // namespace

GoalDashboardModel::GoalDashboardModel(GoalManager& goalManager, GoalDashboardPort& port)
    : goalManager_(goalManager), port_(port) {}

void GoalDashboardModel::viewDidLoad() {
    // The observers capture a weak pointer, so a notification arriving after the model is gone
    // does nothing. Goals mode is entered before the stats refresh starts, and that refresh is
    // given no completion.
    const std::weak_ptr<GoalDashboardModel> weak = weak_from_this();
    observers_.push_back(observe(kNC_AllGoalsDidCompleteProcessing, [weak](const Notification&) {
        if (auto self = weak.lock()) self->refreshTable();
    }));
    observers_.push_back(observe(kNC_TickoraStopped, [weak](const Notification&) {
        if (auto self = weak.lock()) self->refreshWhenPlaybackStops();
    }));
    TKState::enterGoalsMode();
    goalManager_.refreshAllGoalStatsWithCompletion({});
}

void GoalDashboardModel::viewWillAppear() {
    const std::int64_t weekday = CalendarMath::fields(CurrentDate::now()).weekday;
    // Only a change of weekday marks the manager as needing an update. The selected day is reset
    // to today on every appearance, and the update runs only if something marked it needed.
    if (weekday != goalTableData_.dayIndexForToday) {
        // The date moved on since the page was last shown: today's figures are stale.
        goalTableData_.dayIndexForToday = weekday;
        goalManager_.setNeedsUpdate();
    }
    goalTableData_.selectedDayIndex = weekday;
    goalManager_.updateGoalsIfNeeded();
}

// ------------------------------------------------------------------ refresh

void GoalDashboardModel::refreshTable() {
    // The order matters. The sections are rebuilt first, which also recomputes the summary. Then
    // they are sorted and the table reloads. The flash uses the sorted position, and the
    // congratulation reads the final sections.
    DispatchQueue::main().async(whileAlive(shared_from_this(), [](GoalDashboardModel& self) {
        self.putGoalsInSections();
        self.sortBySaved();
        self.showEdited();
        self.refreshRecords();
    }));
}

void GoalDashboardModel::putGoalsInSections() {
    goalTableData_.removeAllGoals();
    // Null goals are skipped rather than placed in a section.
    for (const auto& goal : goalManager_.allGoals())
        if (goal) goalTableData_.collectionForGoal(*goal)->items.push_back(goal);
    updateDailySummary();
}

void GoalDashboardModel::sortBySaved() {
    auto& prefs = Preferences::shared();
    const GoalsSortBy order = prefs.goalsSortBy();
    prefs.goalsSortBy = order;  // stored again, as the menu does
    goalTableData_.sortSections(order);
    port_.reloadTable();
}

void GoalDashboardModel::showEdited() {
    // The exchange clears `goalToFlash`, so a row flashes at most once. Nothing flashes if the
    // goal is no longer in the section it maps to.
    const GoalPtr goal = std::exchange(goalToFlash, nullptr);
    if (!goal) return;
    const auto section = static_cast<std::int64_t>(goalTableData_.sectionForGoal(*goal));
    const auto& items = goalTableData_.collectionForSection(section)->items;
    const auto it = std::find(items.begin(), items.end(), goal);
    if (it == items.end()) return;
    port_.flashRow({static_cast<std::int64_t>(it - items.begin()), section});
}

void GoalDashboardModel::refreshRecords() {
    if (!goalTableData_.isViewingToday()) {
        devlog("Not viewing today: no congratulation");
        return;
    }
    const auto open = goalTableData_.numberOfGoalsInSection(0) + goalTableData_.numberOfGoalsInSection(1);
    // The congratulation needs sections 0 and 1 empty and section 3 non-empty, and it is shown
    // only while today is being viewed.
    if (open == 0 && goalTableData_.numberOfGoalsInSection(3) > 0) port_.congratulate();
}

void GoalDashboardModel::refreshWhenPlaybackStops() {
    // Cancelling the pending refresh first means quick successive stops give one refresh, made
    // `kRefreshDelayAfterPlaybackStops` after the last stop.
    stoppedRefresh_.cancel();
    stoppedRefresh_ = asyncAfterCancellable(DispatchQueue::main(), kRefreshDelayAfterPlaybackStops,
                                            whileAlive(shared_from_this(), [](GoalDashboardModel& self) {
                                                self.goalManager_.refreshAllGoalStatsWithCompletion({});
                                            }));
}

std::string GoalDashboardModel::timeDisplayForSecs(std::int64_t seconds) {
    const std::string text = timeHelperFunctions::practisedTimeFormatted(seconds);
    // An empty formatted text shows as "0 mins".
    return text.empty() ? "0 mins" : text;
}

void GoalDashboardModel::updateDailySummary() {
    const bool noGoals = goalManager_.allGoals().empty();

    totalDailyGoalSecsForToday = 0;
    totalDailyPracticeSecsLoggedForToday = 0;
    // Each goal's logged time is capped at its own target, so overshooting one goal cannot cover
    // another. For example, targets of 600 and 300 with 900 and 0 logged give a total of 900 and
    // logged time of 600.
    for (const auto& collection : {goalTableData_.todaysGoals, goalTableData_.todaysCompletedGoals})
        for (const auto& goal : collection->items) {
            totalDailyGoalSecsForToday += goal->goalTimeToday;
            totalDailyPracticeSecsLoggedForToday += std::min(goal->goalTimeToday, goal->timeLoggedToday);
        }
    totalGoalSecsForTodaySummary = totalDailyGoalSecsForToday;
    totalSecsLoggedForTodaySummary = totalDailyPracticeSecsLoggedForToday;

    std::int64_t generalDue = 0, generalLogged = 0;
    for (const auto& goal : goalTableData_.generalGoal->items) {
        generalDue += goal->goalTimeToday;
        generalLogged += goal->timeLoggedToday;
    }
    // A larger general target replaces the summary target. Once the specific goals are met, the
    // general goal's uncapped time becomes the logged figure. For example, 600 met out of 600,
    // with a general goal of 1200 and 1500 logged, gives a summary of 1500 of 1200, which is
    // complete.
    if (totalDailyGoalSecsForToday < generalDue) totalGoalSecsForTodaySummary = generalDue;
    // Once the specific goals are met, the general goal's whole day counts.
    if (totalDailyPracticeSecsLoggedForToday >= totalDailyGoalSecsForToday && generalDue >= 1)
        totalSecsLoggedForTodaySummary = generalLogged;

    const std::string dayName = Goal::dayNameForNumber(goalTableData_.selectedDayIndex, false);
    GoalDailySummary summary;
    // With no specific and no general target, the summary is just the day name with `kNoGoalsSet`,
    // not animated.
    if (totalDailyGoalSecsForToday == 0 && generalDue == 0) {
        summary.text = dayName + kNoGoalsSet;
        summary.animated = false;
    } else {
        const bool today = goalTableData_.isViewingToday();
        const std::string prefix = (today ? std::string("Today") : dayName) + kPrefixEnd;
        const std::string goalText = timeDisplayForSecs(totalGoalSecsForTodaySummary);
        if (today) {
            // A zero target is never shown as complete.
            summary.complete = totalGoalSecsForTodaySummary >= 1 &&
                               totalSecsLoggedForTodaySummary >= totalGoalSecsForTodaySummary;
            summary.text = summary.complete ? prefix + kComplete
                                            : prefix + timeDisplayForSecs(totalSecsLoggedForTodaySummary) +
                                                  " of " + goalText;
        } else {
            summary.text = prefix + goalText;
        }
        // Progress can go above 1, for example 1500/1200 = 1.25, because the general figure is not
        // capped. A zero target gives 0 rather than a division by zero.
        summary.progress = totalGoalSecsForTodaySummary > 0
                               ? static_cast<float>(totalSecsLoggedForTodaySummary) /
                                     static_cast<float>(totalGoalSecsForTodaySummary)
                               : 0.0f;
    }
    summary_ = summary;
    port_.showDailySummary(summary_, noGoals);
}

// ------------------------------------------------------------------ rows

GoalPtr GoalDashboardModel::goalAt(const GoalIndexPath& indexPath) const {
    const auto collection = goalTableData_.collectionForSection(indexPath.section);
    // A missing section or a row outside the range gives null instead of indexing.
    if (!collection || indexPath.row < 0 ||
        indexPath.row >= static_cast<std::int64_t>(collection->items.size()))
        return nullptr;
    return collection->items[static_cast<std::size_t>(indexPath.row)];
}

void GoalDashboardModel::load(const GoalPtr& goal) {
    const auto target = delegate.lock();
    // Nothing happens when the goal is null or the delegate is gone.
    if (!goal || !target) return;
    switch (goal->ownerFilterType) {
        case PracticeFilterSettings::submittedPresets:
            target->goalListViewControllerDidFinishLoadingPresetWithDateCreated(goal->ownerDateCreated);
            break;
        case PracticeFilterSettings::submittedPlaylist:
            target->goalListViewControllerDidFinishLoadingSetlistWithDateCreated(goal->ownerDateCreated);
            break;
        default:
            // The goal for everything has no preset or playlist: its owner date
            // would name the archive and close the page for nothing.
            break;
    }
}

void GoalDashboardModel::wipeGoal(const GoalPtr& goal) {
    // The row is deleted and the summary recomputed only when the goal was in a section. The
    // manager removes the goal either way.
    if (const auto indexPath = goalTableData_.removeGoalFromSection(goal)) {
        port_.deleteRow(*indexPath);
        updateDailySummary();
    }
    goalManager_.removeGoal(goal);
}

void GoalDashboardModel::editGoal(const GoalPtr& goal) {
    if (!goal) return;
    goalBeingEdited = goal;
    // Marking the goal makes the next refresh after editing flash its row.
    goalToFlash = goal;
    port_.pushGoalEditor(goal);
}

void GoalDashboardModel::showPracticeLogForGoal(const GoalPtr& goal) {
    if (!goal) return;
    const auto view = goalManager_.viewContext();
    switch (goal->ownerFilterType) {
        case PracticeFilterSettings::allPractice:
            port_.showPracticeLogWithFilterType(0);
            return;
        case PracticeFilterSettings::submittedPlaylist:
            // The playlist filter is set even when the lookup fails and leaves null. A preset that
            // is not found stops before the log is shown.
            goalManager_.submittedPlaylistToFilterOn =
                view ? Setlist::getSetlistCreatedOnDate(goal->ownerDateCreated, *view) : nullptr;
            port_.showPracticeLogWithFilterType(7);
            return;
        case PracticeFilterSettings::submittedPresets: {
            auto preset = view ? Preset::getPresetCreatedOnDate(goal->ownerDateCreated, *view) : nullptr;
            if (!preset) {
                devlog("Couldn't get preset");
                return;
            }
            goalManager_.submittedPresetsToFilterOn = std::vector<std::shared_ptr<Preset>>{preset};
            port_.showPracticeLogWithFilterType(6);
            return;
        }
        default:
            devlog("invalid goal type");
            return;
    }
}

// ------------------------------------------------------------------ adding

std::vector<std::shared_ptr<Preset>> GoalDashboardModel::presetsWithoutGoals() const {
    const auto view = goalManager_.viewContext();
    if (!view) return {};
    auto presets = Preset::presetsWithoutGoalsInManagedObjectContext(*view).value_or(Preset::List{});
    // A failed fetch gives no presets. Presets with no creation date, or created before
    // `kFirstUserPresetSecondsSince1970`, are dropped.
    std::erase_if(presets, [](const std::shared_ptr<Preset>& p) {
        const auto created = p->dateCreated();
        return !created || created->timeIntervalSince1970() < kFirstUserPresetSecondsSince1970;
    });
    return presets;
}

std::vector<std::shared_ptr<Setlist>> GoalDashboardModel::playlistsWithoutGoals() const {
    const auto view = goalManager_.viewContext();
    return view ? Setlist::setlistsWithoutGoalsInManagedObjectContext(*view)
                : std::vector<std::shared_ptr<Setlist>>{};
}

void GoalDashboardModel::addGoal() {
    port_.pushPresetPlaylistPicker(presetsWithoutGoals(), playlistsWithoutGoals());
}

void GoalDashboardModel::openPickedGoal(const GoalPtr& goal) {
    // The goal is remembered so that cancelling its editor can take it off the list again. A null
    // goal clears the memory and opens no editor.
    goalTurnedOn_ = goal;
    if (goal) editGoal(goal);
}

void GoalDashboardModel::presetPlaylistPickerDidSelectPresetWithDateCreated(Date date) {
    // The picker is closed before the editor for the goal that was turned on is pushed.
    port_.popPresetPlaylistPicker(false);
    openPickedGoal(goalManager_.turnOnGoalWithPresetDateCreated(date));
}

void GoalDashboardModel::presetPlaylistPickerDidSelectSetlistWithDateCreated(Date date) {
    port_.popPresetPlaylistPicker(false);
    openPickedGoal(goalManager_.turnOnGoalWithSetlistDateCreated(date));
}

void GoalDashboardModel::presetPlaylistPickerDidCancel() {
    port_.popPresetPlaylistPicker(true);
}

// ------------------------------------------------------------------ the editor's answers

void GoalDashboardModel::goalSettingDidFinish(const GoalPtr& localGoal) {
    // Clearing `goalTurnedOn_` stops a later cancel from removing a goal the editor has accepted.
    // With no goal being edited, the editor's goal is new and is appended to the manager's list.
    goalTurnedOn_ = nullptr;
    GoalPtr toUpdate = goalBeingEdited;
    if (!toUpdate && localGoal) {
        auto goals = goalManager_.allGoals();
        goals.push_back(localGoal);
        goalManager_.setAllGoals(std::move(goals));
        toUpdate = localGoal;
    }
    if (localGoal && localGoal->goalType() != Goal::kNoGoal) {
        localGoal->setNeedsUpdate();
        goalManager_.updateGoal(toUpdate, localGoal);
        // The list now holds the editor's copy in the goal's place: that is the row to flash.
        if (goalToFlash == toUpdate) goalToFlash = localGoal;
        goalBeingEdited = nullptr;
        port_.popGoalEditor();
        return;
    }
    // Every target cleared: the goal goes.
    goalSettingDidFinishDeletingGoal();
}

void GoalDashboardModel::goalSettingDidFinishDeletingGoal() {
    // Only a goal being edited is removed. The editor closes in either case.
    if (goalBeingEdited) wipeGoal(goalBeingEdited);
    port_.popGoalEditor();
}

// Cancelling the editor of a goal that picking its owner had just turned on
// takes it off the list again: stored nowhere, it would otherwise stay as an
// empty row among the inactive goals until the next start.
void GoalDashboardModel::goalSettingDidCancel() {
    // The goal is removed only if it is the same one that picking turned on. A goal opened from an
    // existing row stays.
    if (goalTurnedOn_ && goalTurnedOn_ == goalBeingEdited) {
        auto goals = goalManager_.allGoals();
        std::erase(goals, goalTurnedOn_);
        goalManager_.setAllGoals(std::move(goals));
        goalBeingEdited = nullptr;
        refreshTable();
    }
    goalTurnedOn_ = nullptr;
    port_.popGoalEditor();
}

// ------------------------------------------------------------------ sorting and days

void GoalDashboardModel::applySortOrder(GoalsSortBy order) {
    // The manual order also opens the sorting screen. Every order is stored and applied.
    if (order == GoalsSortBy::manual) port_.pushGoalSorting();
    sortByType(order);
}

void GoalDashboardModel::sortByType(GoalsSortBy order) {
    // Unlike `sortBySaved`, this stores the order just chosen before sorting by it.
    Preferences::shared().goalsSortBy = order;
    goalTableData_.sortSections(order);
    port_.reloadTable();
}

std::vector<std::string> GoalDashboardModel::dayChooserTitles() const {
    std::vector<std::string> titles;
    // Gives eight titles for day indices 0 to 7, with `kTodayStar` added to today's.
    for (std::int64_t day = 0; day <= 7; ++day) {
        std::string title = Goal::dayNameForNumber(day, false);
        if (day == goalTableData_.dayIndexForToday) title += kTodayStar;
        titles.push_back(std::move(title));
    }
    return titles;
}

void GoalDashboardModel::chooseDay(std::int64_t day) {
    // Days outside 0 to 7 are ignored. The selection is changed on the main queue, and
    // `refreshTable` then defers its own work once more.
    if (day < 0 || day > 7) return;
    DispatchQueue::main().async(whileAlive(shared_from_this(), [day](GoalDashboardModel& self) {
        self.goalTableData_.selectedDayIndex = day;
        self.refreshTable();
    }));
}

void GoalDashboardModel::done() {
    // Goals mode is left before the delegate is told, and only a live delegate is told.
    TKState::exitGoalsMode();
    if (auto target = delegate.lock()) target->goalListViewControllerDidFinish();
}

}  // namespace tickora
