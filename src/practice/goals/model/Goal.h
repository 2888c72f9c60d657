// One practice goal and its owner: a library preset, a playlist, or all practice
// at once. The goal holds what the user sets (an hours target, a deadline,
// minutes per day, week or month, a tempo, the active days, a manual position),
// who owns it, the progress the goal manager last computed, and its schedule of
// active days for the coming month. Its only stored form is its JSON text.
//
// Where each concern lives: settings, type and titles here and in Goal.cpp; the
// day arithmetic (schedule, active days in a period, minutes due) in
// GoalSchedule.cpp; the JSON text in GoalJson.cpp.
//
// Goals are shared by reference and compared by identity: a list search finds
// only that very object, never an equal copy. Owner and progress fields are not
// part of the JSON text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "platform/Value.h"
#include "practice/goals/model/PracticeFilterSettings.h"

namespace tickora {

class Goal;
using GoalPtr = std::shared_ptr<Goal>;

// Keys of the JSON text.
inline constexpr const char* kGoal_startDate = "Goal_startDate";
inline constexpr const char* kGoal_deadlineDate = "Goal_deadlineDate";
inline constexpr const char* kGoal_minsPerOpenGoalPeriod = "Goal_minsPerOpenGoalPeriod";
inline constexpr const char* kGoal_openGoalPeriod = "Goal_openGoalPeriod";
inline constexpr const char* kGoal_hoursForTarget = "Goal_hoursForTarget";
inline constexpr const char* kGoal_bpmGoal = "Goal_bpmGoal";
inline constexpr const char* kGoal_bpmStart = "Goal_bpmStart";
inline constexpr const char* kGoal_usingTargetDate = "Goal_usingTargetDate";
inline constexpr const char* kGoal_usingStartDate = "Goal_usingStartDate";
inline constexpr const char* kGoal_activeDays = "Goal_activeDays";
inline constexpr const char* kGoal_sortIndex = "Goal_sortIndex";
// Whether the practice log shows its goal view.
inline constexpr const char* kDefault_goal_UseUserDefined = "kDefault_goal_UseUserDefined";

enum class ActiveDaysType { everyday, specificDays, everyXDays, paused };

class Goal {
  public:
    // Goal type codes.
    static constexpr std::int64_t kNoGoal = 0;
    static constexpr std::int64_t kHoursTarget = 1;
    static constexpr std::int64_t kOpenGoalWithTarget = 2;
    static constexpr std::int64_t kOpenGoal = 3;
    static constexpr std::int64_t kHoursByDeadline = 4;
    static constexpr std::int64_t kTempoGoal = 6;
    // An every-X-days list holds X + 10.
    static constexpr std::int64_t kEveryXDaysOffset = 10;
    // The schedule reaches this many days ahead (offsets 0 ... 31).
    static constexpr std::int64_t kScheduleDays = 31;
    // What goal JSON from outside may hold: larger texts and longer lists read as a new goal's values.
    static constexpr std::size_t kMaxJSONBytes = 64 * 1024;
    static constexpr std::size_t kMaxActiveDays = 64;

    static constexpr Date distantPast() { return Date::distantPast(); }
    static constexpr Date distantFuture() { return Date::distantFuture(); }

    // A new goal: no type, every day, owner not attached, dated today.
    Goal();
    static GoalPtr make() { return std::make_shared<Goal>(); }

    // ---------------------------------------------------------------- settings
    // Without `usingStartDate` the start date reads as the start of today, and
    // the stored value takes that reading.
    Date startDate();
    void setStartDate(Date date) { startDate_ = date; }
    Date storedStartDate() const { return startDate_; }
    Date deadlineDate;
    std::int64_t minsPerOpenGoalPeriod = 0;
    float hoursForTarget = 0.0f;
    std::int64_t bpmStart = 0;
    std::int64_t bpmGoal = 0;
    bool usingTargetDate = false;
    bool usingStartDate = false;
    // Days in one open-goal period: 1, 7 or 30.
    std::int64_t openGoalPeriod = 0;
    // [] or [0] every day, [-1] paused, [X + 10] every X days, else weekdays 1 (Sunday) ... 7.
    std::vector<std::int64_t> activeDays{0};
    std::int64_t sortIndex = -1;

    // ---------------------------------------------------------------- owner (set by whoever attaches the goal)
    std::string ownerName = "Goal";
    Date ownerDateCreated;
    // The owner's modification date at the last recalculation.
    Date ownerLastModified = distantPast();
    PracticeFilterSettings ownerFilterType = PracticeFilterSettings::goalNotAttached;

    // ---------------------------------------------------------------- progress (written by the goal manager)
    std::int64_t timeLoggedToday = 0;
    std::int64_t goalTimeToday = 0;
    std::string progressTitleForToday = "not set";
    std::string targetGoalTimeTitleForOtherDay = "not set";
    float percentOfDayComplete = 0.0f;
    float percentOfTargetComplete = 0.0f;
    float totalTimeLoggedSinceStartDate = 0.0f;
    bool reachedTargetToday = false;
    bool reachedTarget = false;
    // Offsets from the day it was computed (0 = that day) on which the goal is active.
    std::vector<std::int64_t> nextMonthOfActiveDays;

    // Copies the progress fields and the owner's modification date from a copy
    // of this goal that was processed elsewhere.
    void takeProgressFrom(const Goal& processed);

    // ---------------------------------------------------------------- persistence (GoalJson.cpp)
    // Never null: what does not read keeps a new goal's value.
    static GoalPtr initWithJSONString(const std::string& text);
    Dictionary goalAsDict();
    std::optional<std::string> goalAsJSONString();
    static std::optional<std::string> JSONStringFromDict(const Dictionary& dictionary);
    // The next pass of the goal manager recalculates this goal.
    void setNeedsUpdate() { ownerLastModified = distantPast(); }

    // ---------------------------------------------------------------- schedule (GoalSchedule.cpp)
    ActiveDaysType activeDaysType() const;
    static ActiveDaysType activeDaysTypeOf(const std::vector<std::int64_t>& days);
    void calculateActivityForNextMonth();
    void updateDynamicProperties() { calculateActivityForNextMonth(); }
    bool isScheduledForDate(Date date) const;
    // Active days from `start`'s day up to, not including, `end`'s day.
    std::int64_t numberOfActiveDaysInPeriodWithInputStartDate(Date start, Date end);
    std::int64_t numberOfActiveDaysTillDeadline();
    std::int64_t everyXdays() const;
    std::int64_t daysUntilNextActiveXDayFromDateWithInputDate(Date date);
    std::int64_t numberOfDaysUntilDeadline() const;
    std::int64_t daysToUseForAverageTimePerDayCalculationWithPeriod(std::int64_t days) const;

    // ---------------------------------------------------------------- targets and texts
    std::int64_t goalType() const;
    bool goalIsSet() const { return goalType() != kNoGoal; }
    float minsPerDayForOpenGoal() const;
    float minsPerDayToHitTarget();
    float minsPerDayToHitTargetWithCompletedMins(float completedMins);
    // Minutes due in a period of `period` days, given the seconds done towards the
    // target, in the period and today.
    float relevantMinsPerDayForProgressGoal(std::int64_t completedSecsTowardsTarget,
                                            std::int64_t completedSecsForPeriod,
                                            std::int64_t completedSecsForToday, std::int64_t period);
    Date earliestDateWithMax8HoursPerDay() const;
    Date dateExpectedToCompleteTargetWithCompletedMins(float completedMins) const;
    std::string goalTitle() const;
    std::string goalTitleDailyPart() const;
    std::string goalTitleTargetPart() const;
    static std::string formattedHours(float hours);
    static std::string dayNameForNumber(std::int64_t number, bool shortVersion);

    // ---------------------------------------------------------------- the practice log's goal
    static GoalPtr goalForFilter();
    static void setGoalForFilter(GoalPtr goal);
    static bool viewUserDefined();
    static void setViewUserDefined(bool on);
    static void turnOnGoalView() { setViewUserDefined(true); }
    static void turnOffGoalView() { setViewUserDefined(false); }
    static void updateViewUserDefined();

  private:
    Date startDate_;
};

}  // namespace tickora
