/*
 * Checks the goal editor: field parsing and clamping, how the period selector scales the time
 * wheel, how the deadline is worked out from a target, the order of the validity checks, and what
 * is written back. The editor changes its local goal and copies it to the caller's goal only when
 * Done passes the checks. Cancel, Done and delete report to the fake host, whose last recorded
 * call the tests read.
 */
#include "practice/log/GoalSettingModel.h"

#include "FakePracticeLogHost.h"
#include "PracticeLogFixture.h"

namespace tickora::testing {
namespace {

class GoalSettingModelTest : public PracticeLogFixture {
  protected:
    // Makes a goal of the given period in days, minutes of practice per period and target hours.
    GoalPtr openGoal(std::int64_t period, std::int64_t minutes, float hours) {
        auto goal = Goal::make();
        goal->openGoalPeriod = period;
        goal->minsPerOpenGoalPeriod = minutes;
        goal->hoursForTarget = hours;
        return goal;
    }
    FakePracticeLogHost host;
};

// A target tempo of 2500 is capped at 2000, and "96.7" truncates to 96. Text that is not a number,
// or is negative, reads as 0. The target-time field keeps its decimals.
TEST_F(GoalSettingModelTest, TempoFieldsReadClampAndWriteBack) {
    GoalSettingModel editor(openGoal(7, 60, 0), &host);
    EXPECT_EQ(editor.bpmTargetFieldDidEndEditing("2500"), "2000");
    EXPECT_EQ(editor.bpmInitialFieldDidEndEditing("96.7"), "96");
    EXPECT_EQ(editor.bpmInitialFieldDidEndEditing("fast"), "0");
    EXPECT_EQ(editor.bpmInitialFieldDidEndEditing("-40"), "0");
    EXPECT_EQ(editor.targetTimeFieldDidEndEditing("12.5"), "12.5");
    EXPECT_EQ(editor.targetTimeFieldDidEndEditing("x"), "0");
}

// 1200 minutes over 7 days selects segment 1. Each wheel tops out at 8 hours a day: 7 × 8 = 56
// hours a week, and 30 × 8 = 240 a month. Switching to one day caps the time at 480 minutes, which
// is 8 hours.
TEST_F(GoalSettingModelTest, ShorterPeriodCapsTheTimeAtTheWheelsLastHour) {
    GoalSettingModel editor(openGoal(7, 20 * 60, 0), &host);
    EXPECT_EQ(editor.perSegment(), 1);
    EXPECT_EQ(editor.wheelMaximumHours(), 56);
    editor.perSelectorChanged(0);
    EXPECT_EQ(editor.localGoal()->openGoalPeriod, 1);
    EXPECT_EQ(editor.localGoal()->minsPerOpenGoalPeriod, 480);
    editor.perSelectorChanged(2);
    EXPECT_EQ(editor.localGoal()->openGoalPeriod, 30);
    EXPECT_EQ(editor.wheelMaximumHours(), 240);
}

// 30 minutes a day towards a 2-hour target takes 120 / 30 = 4 days, so the deadline is set four
// days from now.
TEST_F(GoalSettingModelTest, DeadlineFollowsTheOpenGoalAndTheTarget) {
    GoalSettingModel editor(openGoal(1, 30, 2), &host);
    editor.goalSelectorChanged(1);
    EXPECT_TRUE(editor.localGoal()->usingTargetDate);
    EXPECT_EQ(editor.localGoal()->deadlineDate, CurrentDate::now().addingTimeInterval(4 * 86400.0));
    EXPECT_FALSE(editor.isRowHidden(GoalSettingModel::Row::deadlineDateCell));
    EXPECT_TRUE(editor.isRowHidden(GoalSettingModel::Row::timePerDayCell));
    EXPECT_EQ(editor.footerForSection(2), "The total hours you want to practice (required)");
    EXPECT_EQ(editor.heightForHeaderInSection(1), 1);

    // No time a day: no date follows, the deadline stays.
    auto idle = openGoal(1, 0, 2);
    idle->deadlineDate = at("2024-04-01 00:00:00");
    GoalSettingModel idleEditor(idle, &host);
    idleEditor.goalSelectorChanged(1);
    EXPECT_EQ(idleEditor.localGoal()->deadlineDate, at("2024-04-01 00:00:00"));

    // Once a start date is used and the deadline is set two days out, a 40-hour target moves it
    // out to five days. A later, smaller target of 8 hours does not bring it back in.
    auto target = Goal::make();
    target->usingTargetDate = true;
    GoalSettingModel targetEditor(target, &host);
    targetEditor.useStartDateSwitched(true);
    targetEditor.deadlineDateChanged(CurrentDate::now().addingTimeInterval(2 * 86400.0));
    targetEditor.targetTimeFieldDidEndEditing("40");
    EXPECT_EQ(targetEditor.localGoal()->deadlineDate, CurrentDate::now().addingTimeInterval(5 * 86400.0));
    targetEditor.targetTimeFieldDidEndEditing("8");
    EXPECT_EQ(targetEditor.localGoal()->deadlineDate, CurrentDate::now().addingTimeInterval(5 * 86400.0))
        << "a later deadline stays";
}

// Each case fails on the first check that applies. A target date without target hours fails even
// with open-goal minutes set. A start tempo with no target tempo counts as being above the target.
// Equal start and target tempi are accepted with no open-goal time.
TEST_F(GoalSettingModelTest, ChecksRunInOrder) {
    struct Case {
        const char* name;
        bool targetDate;
        std::int64_t minutes;
        float hours;
        std::int64_t bpmStart, bpmGoal;
        double deadlineDays;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        {"target date without target", true, 60, 0, 0, 0, 5, GoalSettingModel::kNeedsTarget},
        {"deadline before start", true, 0, 10, 0, 0, -2, GoalSettingModel::kDeadlineBeforeStart},
        {"start tempo above target", false, 60, 0, 120, 100, 0, GoalSettingModel::kStartAboveTarget},
        {"start tempo without target tempo", false, 60, 0, 120, 0, 0, GoalSettingModel::kStartAboveTarget},
        {"equal tempi", false, 0, 0, 120, 120, 0, std::nullopt},
        {"open goal without anything", false, 0, 0, 0, 0, 0, GoalSettingModel::kNeedsOpenGoal},
        {"open goal", false, 30, 0, 0, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        auto goal = openGoal(7, c.minutes, c.hours);
        goal->usingTargetDate = c.targetDate;
        goal->bpmStart = c.bpmStart;
        goal->bpmGoal = c.bpmGoal;
        goal->deadlineDate = CurrentDate::now().addingTimeInterval(c.deadlineDays * 86400.0);
        GoalSettingModel editor(goal, &host);
        EXPECT_EQ(editor.performChecks(), c.message) << c.name;
    }
}

// An empty owner name gives the title "Set Goal". Edits followed by Cancel leave the caller's goal
// as it was.
TEST_F(GoalSettingModelTest, CancelKeepsTheGoalAndDoneWritesItBack) {
    auto goal = openGoal(7, 60, 0);
    goal->ownerName = "";
    GoalSettingModel editor(goal, &host);
    EXPECT_EQ(editor.title(), "Set Goal");
    editor.timePickerMinsAndSecondsDidSetTime(90 * 60);
    editor.bpmTargetFieldDidEndEditing("150");
    editor.cancelPressed();
    EXPECT_EQ(goal->minsPerOpenGoalPeriod, 60);
    EXPECT_EQ(goal->bpmGoal, 0);
    EXPECT_EQ(host.calls.back(), "goalSettingDidCancel");

    GoalSettingModel again(goal, &host);
    again.bpmInitialFieldDidEndEditing("200");
    again.bpmTargetFieldDidEndEditing("150");
    // Done returns the failed check's message and writes nothing back. Once the start tempo is
    // lowered, it writes both the minutes and the target tempo.
    EXPECT_EQ(again.donePressed(), std::string(GoalSettingModel::kStartAboveTarget));
    EXPECT_EQ(goal->bpmGoal, 0) << "a refused goal is not written back";
    again.bpmInitialFieldDidEndEditing("100");
    again.timePickerMinsAndSecondsDidSetTime(90 * 60);
    EXPECT_EQ(again.donePressed(), std::nullopt);
    EXPECT_EQ(goal->minsPerOpenGoalPeriod, 90);
    EXPECT_EQ(goal->bpmGoal, 150);
    EXPECT_EQ(host.calls.back(), "goalSettingDidFinish");

    // Deleting clears the editor's local goal, and the host hears it as a finished edit rather
    // than a delete.
    GoalSettingModel deleting(goal, &host);
    deleting.deleteGoalPressed();
    EXPECT_EQ(deleting.localGoal(), nullptr);
    EXPECT_EQ(host.calls.back(), "goalSettingDidFinish");
}

}  // namespace
}  // namespace tickora::testing
