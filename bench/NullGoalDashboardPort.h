// The goals page's port for benchmarks that time the dashboard's model alone:
// every call lands nowhere, so only the model's own work is measured.
#pragma once

#include <memory>
#include <vector>

#include "practice/goals/dashboard/GoalDashboardModel.h"

namespace tickora::bench {

struct NullGoalDashboardPort : GoalDashboardPort {
    void reloadTable() override {}
    void deleteRow(const GoalIndexPath&) override {}
    void showDailySummary(const GoalDailySummary&, bool) override {}
    void pushPresetPlaylistPicker(std::vector<std::shared_ptr<Preset>>,
                                  std::vector<std::shared_ptr<Setlist>>) override {}
    void popPresetPlaylistPicker(bool) override {}
    void pushGoalEditor(const GoalPtr&) override {}
    void popGoalEditor() override {}
    void pushGoalSorting() override {}
    void congratulate() override {}
    void flashRow(const GoalIndexPath&) override {}
    void showPracticeLogWithFilterType(int) override {}
};

}  // namespace tickora::bench
