// The one keeper of the user's practice goals: the goal for everything (kept in
// user defaults), then the goals of library presets, then those of playlists
// (kept inside their owners). It pulls them into one list, keeps that list in
// step with edits, recomputes each goal's progress from the practice log, and
// turns the list into day records and daily reminders.
//
// Threads. The list, the owners and the view context are touched on the main
// thread only. A processing pass copies the goals it works on (on the main
// thread, when it starts), sums the practice log for the copies in a background
// store context, and hands the results back to the main queue, which copies
// them into the listed goals and then posts "AllGoalsDidCompleteProcessing": so
// the interface never reads a goal that is half written.
//
// Staleness. Renames, edits of the goal for everything and the practice log mark
// the list stale; the next updateGoalsIfNeeded pulls. Marks are counted, and a
// pass clears only the marks made before the pull it processes, so a rename
// during a pass still gets its pull. Practice logged, edited, imported or
// deleted marks only the goals that count it (GoalPractice.cpp): their next pass
// recomputes them, and updateGoalsIfNeeded starts one.
//
// Where each concern lives: the list and its owners in GoalManager.cpp; the
// passes and the statistics of one goal in GoalProcessing.cpp; which goals
// practice changes touch in GoalPractice.cpp; day records and reminders in
// GoalRecordsAndReminders.cpp.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "messaging/notifications/LocalNotificationManager.h"
#include "platform/NotificationCenter.h"
#include "platform/objectstore/ObjectID.h"
#include "practice/goals/model/Goal.h"

namespace tickora {

class ManagedObjectContext;
struct ObjectsDidChange;
class Preset;
class Setlist;

// Posted on the main queue, no object, after a pass's results are in the goals.
inline constexpr const char* kNC_AllGoalsDidCompleteProcessing = "AllGoalsDidCompleteProcessing";
// User-defaults key of the goal for everything's JSON text.
inline constexpr const char* kDefault_goalForEverything = "kDefault_goalForEverything";
// The daily reminders' sound, one of the application's own sounds.
inline constexpr const char* kDailyReminderSound = "loopInc.wav";

// An empty marker class the older screens name; it holds nothing.
class GoalState {};

class GoalManager : public std::enable_shared_from_this<GoalManager> {
  public:
    static constexpr const char* kGoalForEverythingTitle = "General Practice Goal";
    // The goal for everything's owner date: 2998 s after 1970.
    static constexpr Date goalForEverythingOwnerDate() { return Date::fromTimeIntervalSince1970(2998); }
    // Tempo range of the progress sums.
    static constexpr std::int64_t kMinTempo = 1;
    static constexpr std::int64_t kMaxTempo = 2000;

    // Created on first use (main thread): starts the goal-tag pass, which ends in
    // the first pull.
    static GoalManager& shared();
    // Drops the shared instance (tests; no pass may be running).
    static void resetSharedForTesting();

    GoalManager();
    ~GoalManager();

    std::string goalForEverythingTitle() const { return kGoalForEverythingTitle; }
    // The store's view context; null until the store has loaded.
    std::shared_ptr<ManagedObjectContext> viewContext() const;

    // ---------------------------------------------------------------- the list
    const std::vector<GoalPtr>& allGoals() const { return allGoals_; }
    void setAllGoals(std::vector<GoalPtr> goals) { allGoals_ = std::move(goals); }
    bool needsUpdate() const { return cleared_.load() < marked_.load(); }
    bool forceUpdateAll() const { return forceUpdateAll_.load(); }
    void setNeedsUpdate();
    void setUpdateWithForceAll(bool forceAll);
    // Pulls when the list is stale; otherwise passes over it when practice
    // changed for any listed goal.
    void updateGoalsIfNeeded();
    void pullAllGoalsFromPresetsAndPlaylists();

    // ---------------------------------------------------------------- practice changes (GoalPractice.cpp)
    // The goals that count these presets' practice need a pass: the presets' own,
    // those of the playlists holding them, and the goal for everything. Main thread.
    void practiceChangedForPresets(const std::vector<std::shared_ptr<Preset>>& presets);
    // Whether a listed goal waits for a pass because its practice changed.
    bool hasPracticeMarks() const;

    // ---------------------------------------------------------------- processing (GoalProcessing.cpp)
    // Processes every listed goal; the completion runs on the background thread
    // once the results are on their way to the main queue.
    void refreshAllGoalStatsWithCompletion(std::function<void()> completion);
    // Recomputes one goal's statistics in `context` (any thread; the goal must not
    // be read elsewhere meanwhile).
    void process(Goal& goal, ManagedObjectContext& context) const;
    void process(Goal& goal, ManagedObjectContext& context, bool forceAll) const;

    // ---------------------------------------------------------------- the goal for everything
    GoalPtr goalForEverything();
    GoalPtr createGoalForEverything();
    // Stores (or with none removes) it and marks the list stale; the list itself is not changed.
    void updateGoalForEverything(const GoalPtr& goal);

    // ---------------------------------------------------------------- owners
    GoalPtr turnOnGoalWithPresetDateCreated(Date dateCreated);
    GoalPtr turnOnGoalWithSetlistDateCreated(Date dateCreated);
    void updateDynamicPropertiesForGoal(Goal& goal, const Preset& preset) const;
    void updateDynamicPropertiesForGoal(Goal& goal, const Setlist& setlist) const;
    void addGoal(GoalPtr goal);
    // Only that very object: an equal copy is not in the list.
    void removeGoal(const GoalPtr& goal);
    void updateGoal(const GoalPtr& oldGoal, const GoalPtr& newGoal);
    void updateAllGoalsFromDynamic();
    void updateGoalTagsFromActualGoals();
    void setGoalTagsForPresetIDs(const std::vector<ObjectID>& presetIDs, const std::vector<ObjectID>& setlistIDs);

    // ---------------------------------------------------------------- what the practice log was opened for
    std::optional<std::vector<std::shared_ptr<Preset>>> submittedPresetsToFilterOn;
    std::shared_ptr<Setlist> submittedPlaylistToFilterOn;
    PracticeFilterSettings practiceLogFilterType = PracticeFilterSettings::allPractice;
    bool submittedPresetIsStandAlonePreset() const;
    // Whole minutes (leftover seconds dropped), or "0m".
    static std::string timeDisplayForSecs(std::int64_t seconds);

    // ---------------------------------------------------------------- day records and reminders (GoalRecordsAndReminders.cpp)
    // Brings every goal up to date, then writes today's records into the view
    // context (not saved); the completion runs on the main queue. Main thread.
    void saveGoalRecordsForTodayWithCompletion(std::function<void()> completion);
    // Writes the planned summaries of the coming days and adds the daily
    // reminders; true when reminders were added. Main thread.
    bool scheduleDailyReminderNotifications();
    void scheduleGoalNotificationWithDays(std::int64_t days, Date fromDate, std::int64_t numberOfGoals);
    static std::string notificationIdForDailyReminderWithDays(std::int64_t days);

  private:
    // One goal as a pass found it, and what the pass made of it.
    struct Processed {
        GoalPtr goal;
        Goal result;
    };

    // Which owner a goal belongs to; practice marks are kept by owner.
    struct OwnerKey {
        PracticeFilterSettings type;
        Date dateCreated;
        auto operator<=>(const OwnerKey&) const = default;
    };
    static OwnerKey ownerKeyOf(const Goal& goal);

    void gatherGoalOwnerIDs();
    // Follows the practice events of the store's current view context.
    void watchPracticeLog();
    void stopWatchingPracticeLog();
    void practiceLogChanged(const ObjectsDidChange& changes);
    void markEveryOwnerPractised();
    // Whether the goal's practice changed since its last pass; the mark is
    // taken unless `keepMarks`.
    bool takePracticeMark(const Goal& goal, bool keepMarks);
    bool passMustKeepPracticeMarks() const;
    // Copies the goals now, processes the copies in the background; clears marks up to `generation`.
    void startPass(std::vector<GoalPtr> goals, std::function<void()> completionOnWorker);
    void processingComplete(std::vector<Processed> processed, std::uint64_t generation);
    void writeGoalRecordsForToday();

    std::vector<GoalPtr> allGoals_;
    GoalPtr goalForEverything_;
    // Staleness marks made and cleared, and the mark the list was last pulled at.
    std::atomic<std::uint64_t> marked_{1};
    std::atomic<std::uint64_t> cleared_{0};
    std::uint64_t pulledAt_ = 0;
    std::atomic<bool> forceUpdateAll_{false};
    std::atomic<std::uint64_t> forceMarkedAt_{0};
    std::vector<ScopedObserver> observers_;
    // Owners whose practice changed since their goals' last pass.
    std::set<OwnerKey> practised_;
    std::weak_ptr<ManagedObjectContext> watchedContext_;
    std::uint64_t watchToken_ = 0;
};

}  // namespace tickora
