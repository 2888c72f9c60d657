// The goals dashboard's table: five sections of goals for the day being viewed
// (the general goal, that day's goals, target goals, goals completed today and
// goals inactive that day), their header texts and their order. It decides
// where each goal belongs from the values the goal manager last wrote; it
// fetches and computes nothing. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "practice/goals/model/Goal.h"
#include "preferences/MoreOptionEnumerations.h"

namespace tickora {

// One section's goals in display order.
class GoalCollection {
  public:
    std::vector<GoalPtr> items;
};
using GoalCollectionPtr = std::shared_ptr<GoalCollection>;

enum class GoalSection : std::int64_t { general = 0, today = 1, target = 2, completedToday = 3, inactive = 4 };

struct GoalIndexPath {
    std::int64_t row = 0;
    std::int64_t section = 0;
    friend bool operator==(const GoalIndexPath&, const GoalIndexPath&) = default;
};

class GoalTableData {
  public:
    static constexpr std::int64_t kNumberOfSections = 5;
    static constexpr const char* kGeneralHeader = "GENERAL PRACTICE GOAL";
    static constexpr const char* kTodayHeader = "TODAY";
    static constexpr const char* kTargetHeader = "TARGET GOALS";
    static constexpr const char* kCompletedTodayHeader = "\u2705 COMPLETED TODAY";
    static constexpr const char* kInactiveHeader = "OTHER DAYS / INACTIVE";

    // Both days set to today's weekday.
    GoalTableData();

    // Weekday numbers: 1 Sunday ... 7 Saturday; `selectedDayIndex` 0 is the every-day view.
    std::int64_t dayIndexForToday = 1;
    std::int64_t selectedDayIndex = 1;
    GoalCollectionPtr targetGoals = std::make_shared<GoalCollection>();
    GoalCollectionPtr todaysGoals = std::make_shared<GoalCollection>();
    GoalCollectionPtr todaysCompletedGoals = std::make_shared<GoalCollection>();
    GoalCollectionPtr inactiveGoals = std::make_shared<GoalCollection>();
    GoalCollectionPtr generalGoal = std::make_shared<GoalCollection>();

    bool isViewingToday() const { return selectedDayIndex == dayIndexForToday; }
    void removeAllGoals();
    GoalSection sectionForGoal(const Goal& goal) const;
    GoalCollectionPtr collectionForSection(std::int64_t section) const;
    GoalCollectionPtr collectionForGoal(const Goal& goal) const;
    std::int64_t numberOfGoalsInSection(std::int64_t section) const;
    std::string titleForSection(std::int64_t section) const;
    // Where the goal was shown; none when its section does not hold that very object.
    std::optional<GoalIndexPath> removeGoalFromSection(const GoalPtr& goal);
    // Each section but the general one on its own; stable.
    void sortSections(GoalsSortBy sortBy);
};

}  // namespace tickora
