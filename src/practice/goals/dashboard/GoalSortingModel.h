// The manual order of the goals: the goal manager's own goal objects sorted by
// their position (ties by owner name, as the dashboard sorts them), moved by
// dragging, renumbered 0, 1, 2 ... at each move, and written back into their
// owners when the screen is left. Main thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "practice/goals/model/GoalManager.h"

namespace tickora {

class GoalSortingModel {
  public:
    explicit GoalSortingModel(GoalManager& goalManager);

    const std::vector<GoalPtr>& sortedGoals() const { return sortedGoals_; }
    // Ascending position; equal positions by owner name (localized standard order).
    void sortIntoManualOrder();
    // Moves one goal and renumbers every goal by its new place; false for a row out of range.
    bool moveRow(std::size_t from, std::size_t to);
    // Later on the main queue: every goal stored into its owner, then
    // "AllGoalsDidCompleteProcessing" so the dashboard shows the new order.
    void storeOrder();

  private:
    std::vector<GoalPtr> sortedGoals_;
};

}  // namespace tickora
