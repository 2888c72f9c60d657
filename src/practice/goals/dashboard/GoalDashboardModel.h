// The goals page of the library without its widgets: it sorts the goal
// manager's list into the five sections of the day being viewed, sums today's
// summary line and bar, and turns the user's actions (add, edit, delete, load,
// sort, choose a day) into calls on the goal manager and on its port. It owns
// no goal data: the goal manager keeps the goals, and every refresh rebuilds
// the sections from its list after "AllGoalsDidCompleteProcessing".
//
// The widget implements GoalDashboardPort (pushing the picker, the editor and
// the sorting screen, the congratulation, the table's rows); the screen that
// opened the page implements GoalListViewControllerDelegate and closes it.
// Main thread only; deferred work holds the model weakly.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "platform/DispatchTimer.h"
#include "platform/NotificationCenter.h"
#include "practice/goals/model/GoalManager.h"
#include "practice/goals/model/GoalTableData.h"

namespace tickora {

class Preset;
class Setlist;

// The screen that opened the dashboard: it closes it and loads what a row names.
class GoalListViewControllerDelegate {
  public:
    virtual ~GoalListViewControllerDelegate() = default;
    virtual void goalListViewControllerDidFinish() = 0;
    virtual void goalListViewControllerDidFinishLoadingPresetWithDateCreated(Date dateCreated) = 0;
    virtual void goalListViewControllerDidFinishLoadingSetlistWithDateCreated(Date dateCreated) = 0;
};

// What the summary line above the table shows.
struct GoalDailySummary {
    std::string text;
    float progress = 0.0f;
    bool complete = false;
    // The bar moves with an animation except when there are no goals for the day.
    bool animated = true;
};

// What the model asks of its widget.
class GoalDashboardPort {
  public:
    virtual ~GoalDashboardPort() = default;
    virtual void reloadTable() = 0;
    // One row leaves with a fade (a deleted goal).
    virtual void deleteRow(const GoalIndexPath& indexPath) = 0;
    virtual void showDailySummary(const GoalDailySummary& summary, bool noGoalsAtAll) = 0;
    virtual void pushPresetPlaylistPicker(std::vector<std::shared_ptr<Preset>> presets,
                                          std::vector<std::shared_ptr<Setlist>> playlists) = 0;
    virtual void popPresetPlaylistPicker(bool animated) = 0;
    virtual void pushGoalEditor(const GoalPtr& goal) = 0;
    virtual void popGoalEditor() = 0;
    virtual void pushGoalSorting() = 0;
    // Confetti over the page and the "Congratulations!" alert.
    virtual void congratulate() = 0;
    // Scroll to the row and flash it once.
    virtual void flashRow(const GoalIndexPath& indexPath) = 0;
    // The practice log, filtered on the owner type (0 all, 6 preset, 7 playlist).
    virtual void showPracticeLogWithFilterType(int filterType) = 0;
};

class GoalDashboardModel : public std::enable_shared_from_this<GoalDashboardModel> {
  public:
    static constexpr double kRefreshDelayAfterPlaybackStops = 0.5;
    static constexpr const char* kNoGoalsSet = "\u25BD: No Goals Set";
    static constexpr const char* kPrefixEnd = "\u25BD: ";
    static constexpr const char* kComplete = "Complete \u2728";
    static constexpr const char* kCongratulationsTitle = "Congratulations!";
    static constexpr const char* kCongratulationsMessage = "You completed all your goals for today";
    static constexpr const char* kTodayStar = " *";
    // Presets created before this (seconds after 1970) are the application's own
    // records (the archive, the daily log), never offered as a goal's owner.
    static constexpr double kFirstUserPresetSecondsSince1970 = 3000;

    GoalDashboardModel(GoalManager& goalManager, GoalDashboardPort& port);

    GoalManager& goalManager() { return goalManager_; }
    GoalTableData& goalTableData() { return goalTableData_; }
    const GoalTableData& goalTableData() const { return goalTableData_; }
    std::weak_ptr<GoalListViewControllerDelegate> delegate;

    // ---------------------------------------------------------------- life cycle
    // Observers of the finished passes and of playback stopping, then a full pass.
    void viewDidLoad();
    // Back to today; the goal manager pulls again when its list is stale.
    void viewWillAppear();

    // ---------------------------------------------------------------- refresh and summary
    void refreshTable();
    void putGoalsInSections();
    void sortBySaved();
    void showEdited();
    void refreshRecords();
    void updateDailySummary();
    void refreshWhenPlaybackStops();
    static std::string timeDisplayForSecs(std::int64_t seconds);
    const GoalDailySummary& dailySummary() const { return summary_; }

    std::int64_t totalDailyGoalSecsForToday = 0;
    std::int64_t totalDailyPracticeSecsLoggedForToday = 0;
    std::int64_t totalGoalSecsForTodaySummary = 0;
    std::int64_t totalSecsLoggedForTodaySummary = 0;

    // ---------------------------------------------------------------- rows
    GoalPtr goalAt(const GoalIndexPath& indexPath) const;
    // Loads the row's owner through the delegate; the general goal has no owner to load.
    void load(const GoalPtr& goal);
    void wipeGoal(const GoalPtr& goal);
    void editGoal(const GoalPtr& goal);
    void showPracticeLogForGoal(const GoalPtr& goal);

    // ---------------------------------------------------------------- adding
    void addGoal();
    // The owners a new goal may be given: user presets and playlists without one.
    std::vector<std::shared_ptr<Preset>> presetsWithoutGoals() const;
    std::vector<std::shared_ptr<Setlist>> playlistsWithoutGoals() const;
    void presetPlaylistPickerDidSelectPresetWithDateCreated(Date date);
    void presetPlaylistPickerDidSelectSetlistWithDateCreated(Date date);
    void presetPlaylistPickerDidCancel();

    // ---------------------------------------------------------------- the goal editor's answers
    void goalSettingDidFinish(const GoalPtr& localGoal);
    void goalSettingDidFinishDeletingGoal();
    void goalSettingDidCancel();
    GoalPtr goalBeingEdited;
    GoalPtr goalToFlash;

    // ---------------------------------------------------------------- sorting and days
    void applySortOrder(GoalsSortBy order);
    void sortByType(GoalsSortBy order);
    // "Everyday", "Sunday" ... "Saturday" (day numbers 0 ... 7), today's with " *".
    std::vector<std::string> dayChooserTitles() const;
    // Later on the main queue: the day is shown.
    void chooseDay(std::int64_t day);

    // ---------------------------------------------------------------- leaving
    // Goals mode off and the delegate told to close the page.
    void done();

  private:
    void openPickedGoal(const GoalPtr& goal);

    // The goal picking an owner turned on, until its editor answers: it is in
    // the manager's list but stored nowhere yet.
    GoalPtr goalTurnedOn_;

    GoalManager& goalManager_;
    GoalDashboardPort& port_;
    GoalTableData goalTableData_;
    GoalDailySummary summary_;
    std::vector<ScopedObserver> observers_;
    CancelToken stoppedRefresh_;
};

}  // namespace tickora
