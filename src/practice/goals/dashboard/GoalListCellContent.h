// What one row of the goals dashboard shows for a goal: the owner's name, the
// day's bar and text, the target text, the active days and how dimmed the row
// is. The cell widget copies these into its labels; every field is set on each
// fill, so a reused cell keeps nothing of the goal it showed before.
#pragma once

#include <string>

#include "practice/goals/model/Goal.h"
#include "practice/goals/model/GoalTableData.h"

namespace tickora {

struct GoalListCellContent {
    static constexpr float kDimmedAlpha = 0.4f;
    static constexpr const char* kTargetReached = "\u2705";

    std::string goalOwner;
    float progress = 0.0f;
    // Empty hides the daily text's row.
    std::string dailyGoalText;
    std::string targetGoalText;
    std::string daysText;
    bool daysLabelHidden = false;
    bool progressBarHidden = true;
    float contentAlpha = 1.0f;

    // The row of `goal` in `section` of the dashboard, on today or another day.
    static GoalListCellContent configure(const Goal& goal, GoalSection section, bool viewingToday);
    // "10 hours (42% complete)", "... ✅", or empty without an hours target.
    static std::string targetTextFor(const Goal& goal);
    // "Mo, Fr", "Every 3 days", "⏸️", "Every day"; empty for hours-target and tempo goals.
    static std::string daysTextFor(const Goal& goal);
};

}  // namespace tickora
