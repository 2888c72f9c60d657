/*
 * Builds the content of one dashboard row from a goal. `configure` first picks the bar value, the
 * day's text and the dimming from the row's section and from whether today is being viewed. It
 * then dims any row whose bar reads full. Last, it fills the target and days texts from the two
 * helpers, whatever the section. The helpers read only the goal, so they can be called alone, as
 * the tests do.
 */
#include "practice/goals/dashboard/GoalListCellContent.h"

#include <algorithm>
#include <cmath>

namespace tickora {

std::string GoalListCellContent::targetTextFor(const Goal& goal) {
    // Zero or negative hours give empty text, so goals without an hours target show no target
    // line.
    if (!(goal.hoursForTarget > 0)) return {};
    std::string text = goal.goalTitleTargetPart() + " ";
    if (goal.reachedTarget) return text + kTargetReached;
    // The percent is truncated, not rounded: 0.427 gives 42.7, which shows as 42%.
    const auto percent = static_cast<long long>(std::trunc(goal.percentOfTargetComplete * 100.0f));
    return text + "(" + std::to_string(percent) + "% complete)";
}

std::string GoalListCellContent::daysTextFor(const Goal& goal) {
    const std::int64_t type = goal.goalType();
    // Hours-target and tempo goals have no days text at all, whatever their active days hold.
    if (type == Goal::kHoursTarget || type == Goal::kTempoGoal) return {};
    switch (goal.activeDaysType()) {
        case ActiveDaysType::specificDays: {
            // The days are sorted on a copy, so the goal's own order is left alone; the test's {6,
            // 2} reads "Mo, Fr".
            auto days = goal.activeDays;
            std::sort(days.begin(), days.end());
            std::string text;
            for (const auto day : days) {
                if (!text.empty()) text += ", ";
                text += Goal::dayNameForNumber(day, true);
            }
            return text;
        }
        case ActiveDaysType::everyXDays:
            return "Every " + std::to_string(goal.everyXdays()) + " days";
        case ActiveDaysType::paused:
            return "\u23F8\uFE0F";
        case ActiveDaysType::everyday:
            break;
    }
    // Everyday breaks out of the switch to this line, which is the only path to "Every day".
    return "Every day";
}

GoalListCellContent GoalListCellContent::configure(const Goal& goal, GoalSection section, bool viewingToday) {
    // The defaults give a visible days label, a hidden bar and full opacity; the inactive section
    // keeps all three.
    GoalListCellContent c;
    c.goalOwner = goal.ownerName;
    switch (section) {
        case GoalSection::target:
            c.daysLabelHidden = true;
            c.progressBarHidden = false;
            c.progress = goal.percentOfTargetComplete;
            break;
        // The bar stays hidden here, but the day's fraction is still set, so a full day dims the
        // row below.
        case GoalSection::completedToday:
            c.daysLabelHidden = true;
            c.progress = goal.percentOfDayComplete;
            if (goal.reachedTarget) c.contentAlpha = kDimmedAlpha;
            break;
        case GoalSection::inactive:
            c.contentAlpha = kDimmedAlpha;
            break;
        // On another day progress stays 0, so the bar shows empty and only the time due is shown.
        default:
            c.daysLabelHidden = true;
            c.progressBarHidden = false;
            if (viewingToday) {
                c.progress = goal.percentOfDayComplete;
                c.dailyGoalText = goal.progressTitleForToday;
            } else {
                c.dailyGoalText = goal.targetGoalTimeTitleForOtherDay;
            }
            break;
    }
    // A full day's bar dims the row however it was reached.
    if (c.progress >= 1.0f) c.contentAlpha = kDimmedAlpha;
    // The target and days texts are set for every section, even where the days label is hidden.
    c.targetGoalText = targetTextFor(goal);
    c.daysText = daysTextFor(goal);
    return c;
}

}  // namespace tickora
