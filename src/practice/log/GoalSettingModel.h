// The goal editor's rules without widgets: it edits a copy of the goal, so that
// Cancel leaves the goal as it was; Done checks the copy and writes it back into
// the goal the opener handed over (the same object, which other lists hold).
// The widget (views/GoalSettingTableViewController) shows the rows and fields and
// forwards each change here under the editor's operation names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "practice/goals/model/Goal.h"
#include "practice/log/PracticeLogPages.h"

namespace tickora {

class GoalSettingModel {
  public:
    static constexpr std::int64_t kMaxTempo = 2000;
    static constexpr const char* kNeedsTarget = "You must set a TARGET TIME or TEMPO GOAL to aim for";
    static constexpr const char* kDeadlineBeforeStart = "Completion Date must be later than Start Date";
    static constexpr const char* kStartAboveTarget = "Start tempo must be lower than target tempo";
    static constexpr const char* kNeedsOpenGoal = "You must set an OPEN GOAL time, or a TARGET TIME or TEMPO GOAL";

    // The rows that come and go.
    enum class Row { startDateCell, deadlineDateButtonCell, deadlineDateCell, timePerDayCell, perPeriodCell };

    GoalSettingModel(GoalPtr goal, PracticeLogHost* delegate);

    // The copy being edited; null after a delete.
    const GoalPtr& localGoal() const { return localGoal_; }
    const GoalPtr& originalGoal() const { return original_; }
    std::string title() const;

    // --- Controls ---
    int goalTypeSegment() const { return localGoal_ && localGoal_->usingTargetDate ? 1 : 0; }
    // The segment the period selector starts on (-1: the designed default).
    int initialPerSegment() const;
    int perSegment() const { return perSegment_; }
    std::int64_t wheelMaximumHours() const { return wheelMaximumHours_; }
    std::int64_t wheelSeconds() const { return localGoal_ ? localGoal_->minsPerOpenGoalPeriod * 60 : 0; }

    void goalSelectorChanged(int segment);
    void perSelectorChanged(int segment);
    void timePickerMinsAndSecondsDidSetTime(std::int64_t seconds);
    void DayOfWeekPickerDidSetActiveDays(const std::vector<std::int64_t>& days);
    // The text fields as they stop being edited; each answers the text to show.
    std::string targetTimeFieldDidEndEditing(const std::string& text);
    std::string bpmInitialFieldDidEndEditing(const std::string& text);
    std::string bpmTargetFieldDidEndEditing(const std::string& text);
    std::string targetTimeText() const;
    std::string bpmInitialText() const;
    std::string bpmTargetText() const;
    void useStartDateSwitched(bool on);
    void startDateChanged(Date date);
    void deadlineDateChanged(Date date);
    void startDateButtonTouched() { startPickerShown_ = !startPickerShown_; }
    void deadlineDateButtonTouched() { deadlinePickerFolded_ = !deadlinePickerFolded_; }
    void viewWillAppear() { startPickerShown_ = false; }

    // --- What shows ---
    bool isRowHidden(Row row) const;
    std::string startDateButtonTitle() const;
    std::string deadlineDateButtonTitle() const;
    bool startDateButtonEnabled() const { return localGoal_ && localGoal_->usingStartDate; }
    bool deadlineDateButtonEnabled() const { return localGoal_ && localGoal_->usingTargetDate; }
    std::string timePerDayWithTarget();
    std::string footerForSection(int section) const;
    double heightForHeaderInSection(int section) const;

    // --- Finishing ---
    void changeDeadlineDateIfAppropriate();
    void updateDeadlineBasedOnOpenGoal();
    // The first failing check's message, or nothing when the goal is valid.
    std::optional<std::string> performChecks() const;
    // Writes the goal back and tells the delegate; answers the message that keeps the editor open.
    std::optional<std::string> donePressed();
    void cancelPressed();
    void deleteGoalPressed();

  private:
    static std::int64_t clampedTempo(const std::string& text);

    GoalPtr original_;
    GoalPtr localGoal_;
    PracticeLogHost* delegate_;
    int perSegment_ = 0;
    std::int64_t wheelMaximumHours_ = 56;
    bool startPickerShown_ = false;
    bool deadlinePickerFolded_ = false;
};

}  // namespace tickora
