/*
 * Sorts a copy of the goal manager's list of goal pointers. The copy shares the goal objects, so
 * `moveRow` renumbers `sortIndex` on the manager's own goals. `storeOrder` then writes them into
 * their owners later on the main queue, through the shared manager. It also posts the notification
 * the dashboard refreshes on.
 */
#include "practice/goals/dashboard/GoalSortingModel.h"

#include <algorithm>

#include "platform/DispatchQueue.h"
#include "platform/Locale.h"

namespace tickora {

GoalSortingModel::GoalSortingModel(GoalManager& goalManager)
    : sortedGoals_(goalManager.allGoals()) {
    // Null entries are dropped, so the comparator and the renumbering can dereference every goal.
    std::erase(sortedGoals_, nullptr);
}

void GoalSortingModel::sortIntoManualOrder() {
    // The sort is stable, so goals with equal position and equal name keep the manager's order.
    std::stable_sort(sortedGoals_.begin(), sortedGoals_.end(), [](const GoalPtr& a, const GoalPtr& b) {
        if (a->sortIndex != b->sortIndex) return a->sortIndex < b->sortIndex;
        return Locale::localizedStandardCompare(a->ownerName, b->ownerName) < 0;
    });
}

bool GoalSortingModel::moveRow(std::size_t from, std::size_t to) {
    // `to` is the index after the removal; with 3 goals, moveRow(2, 0) brings the last goal to the
    // top.
    if (from >= sortedGoals_.size() || to >= sortedGoals_.size()) return false;
    GoalPtr moved = sortedGoals_[from];
    sortedGoals_.erase(sortedGoals_.begin() + static_cast<std::ptrdiff_t>(from));
    sortedGoals_.insert(sortedGoals_.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
    // Every goal is renumbered, not just the moved one, so positions stay 0 ... n-1 with no gaps
    // or duplicates.
    for (std::size_t i = 0; i < sortedGoals_.size(); ++i)
        sortedGoals_[i]->sortIndex = static_cast<std::int64_t>(i);
    return true;
}

void GoalSortingModel::storeOrder() {
    // The shared manager, not this screen's reference: the screen may be gone by then.
    DispatchQueue::main().async([] {
        GoalManager::shared().updateAllGoalsFromDynamic();
        NotificationCenter::defaultCenter().post(kNC_AllGoalsDidCompleteProcessing);
    });
}

}  // namespace tickora
