// The goal editor's fields, rows, deadline rules and checks.
#include "practice/log/GoalSettingModel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/DevLog.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {
namespace {

// A number as the keypad gives it; anything unreadable is 0.
double readNumber(const std::string& text) {
    // std::strtod skips leading white space; end == begin means no digits were read, and an
    // infinite or NaN result also counts as unreadable.
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(value)) return 0;
    while (*end == ' ') ++end;
    // Only spaces may follow the number: "12 " gives 12, while "12x" or "12 5" gives 0.
    return *end == '\0' ? value : 0;
}

struct PeriodChoice {
    std::int64_t days;
    std::int64_t maximumHours;
};
// Indexed by the per-period segment: each choice holds the period's length in days and how many
// hours the wheel offers, which is 9 a day, 56 a week or 240 per 30 days.
constexpr PeriodChoice kPeriodChoices[3] = {{1, 9}, {7, 56}, {30, 240}};

}  // namespace

// The editor works on a copy of the given goal, so the original changes only in donePressed;
// without a goal it edits a new one.
GoalSettingModel::GoalSettingModel(GoalPtr goal, PracticeLogHost* delegate)
    : original_(std::move(goal)), delegate_(delegate) {
    localGoal_ = original_ ? std::make_shared<Goal>(*original_) : Goal::make();
    const int initial = initialPerSegment();
    // Applying the segment also rewrites openGoalPeriod to 1, 7 or 30 days and may shorten the
    // time per period to fit the wheel.
    perSelectorChanged(initial < 0 ? 0 : initial);
}

std::string GoalSettingModel::title() const {
    return !localGoal_ || localGoal_->ownerName.empty() ? "Set Goal" : localGoal_->ownerName;
}

// A period of 7 maps to the week segment, any other period of 2 or more to the 30-day segment, and
// anything lower to -1, which the constructor treats as the daily segment 0.
int GoalSettingModel::initialPerSegment() const {
    if (!localGoal_) return -1;
    if (localGoal_->openGoalPeriod == 7) return 1;
    if (localGoal_->openGoalPeriod >= 2) return 2;
    return -1;
}

// Segment 0 is the open goal and any other is a target date; the deadline is recomputed only on
// the switch from open to target, not when target is chosen again.
void GoalSettingModel::goalSelectorChanged(int segment) {
    if (!localGoal_) return;
    const bool becameTarget = segment != 0 && !localGoal_->usingTargetDate;
    localGoal_->usingTargetDate = segment != 0;
    if (becameTarget) updateDeadlineBasedOnOpenGoal();
}

// An out-of-range segment keeps the current segment and period but still resets the wheel to 9
// hours.
void GoalSettingModel::perSelectorChanged(int segment) {
    if (segment < 0 || segment > 2) {
        wheelMaximumHours_ = 9;
    } else {
        perSegment_ = segment;
        wheelMaximumHours_ = kPeriodChoices[segment].maximumHours;
        if (localGoal_) localGoal_->openGoalPeriod = kPeriodChoices[segment].days;
    }
    if (!localGoal_) return;
    // The wheel cannot show the hours any more: it shows its last hour instead.
    const std::int64_t hours = localGoal_->minsPerOpenGoalPeriod / 60;
    // Example on the daily wheel (9 hours): 630 minutes is 10 hours, so the time becomes (8 * 60 +
    // 30) * 60 seconds, which is 510 minutes or 8h30.
    if (hours >= wheelMaximumHours_)
        timePickerMinsAndSecondsDidSetTime(((wheelMaximumHours_ - 1) * 60 + localGoal_->minsPerOpenGoalPeriod % 60) * 60);
}

// Seconds are truncated to whole minutes, so 90 seconds stores 1 minute.
void GoalSettingModel::timePickerMinsAndSecondsDidSetTime(std::int64_t seconds) {
    if (localGoal_) localGoal_->minsPerOpenGoalPeriod = seconds / 60;
}

void GoalSettingModel::DayOfWeekPickerDidSetActiveDays(const std::vector<std::int64_t>& days) {
    std::string list;
    for (std::int64_t day : days) list += (list.empty() ? "" : ", ") + std::to_string(day);
    devlog("Set active days (%s)", list.c_str());
    if (localGoal_) localGoal_->activeDays = days;
}

// Returns the text to show, the stored value reformatted, so unreadable input comes back as "0";
// the new target may also push the deadline later.
std::string GoalSettingModel::targetTimeFieldDidEndEditing(const std::string& text) {
    if (!localGoal_) return text;
    localGoal_->hoursForTarget = float(readNumber(text));
    changeDeadlineDateIfAppropriate();
    return targetTimeText();
}

std::int64_t GoalSettingModel::clampedTempo(const std::string& text) {
    const double value = readNumber(text);
    // The double is clamped first so the conversion to an integer cannot overflow, then to 0
    // through kMaxTempo: -5 gives 0 and 1e30 gives kMaxTempo.
    return std::clamp<std::int64_t>(std::int64_t(std::clamp(value, -1.0, double(kMaxTempo) + 1)), 0, kMaxTempo);
}

std::string GoalSettingModel::bpmInitialFieldDidEndEditing(const std::string& text) {
    if (localGoal_) localGoal_->bpmStart = clampedTempo(text);
    return bpmInitialText();
}

std::string GoalSettingModel::bpmTargetFieldDidEndEditing(const std::string& text) {
    if (localGoal_) localGoal_->bpmGoal = clampedTempo(text);
    return bpmTargetText();
}

std::string GoalSettingModel::targetTimeText() const {
    if (!localGoal_) return {};
    char buffer[64];
    // %g drops trailing zeros, so 2.0 shows "2" and 2.5 shows "2.5".
    std::snprintf(buffer, sizeof buffer, "%g", double(localGoal_->hoursForTarget));
    return buffer;
}
std::string GoalSettingModel::bpmInitialText() const { return localGoal_ ? std::to_string(localGoal_->bpmStart) : ""; }
std::string GoalSettingModel::bpmTargetText() const { return localGoal_ ? std::to_string(localGoal_->bpmGoal) : ""; }

void GoalSettingModel::useStartDateSwitched(bool on) {
    if (!localGoal_) return;
    localGoal_->usingStartDate = on;
    // Switching on always resets the start date to now; switching off keeps the stored date.
    if (on) localGoal_->setStartDate(CurrentDate::now());
    changeDeadlineDateIfAppropriate();
}

void GoalSettingModel::startDateChanged(Date date) {
    if (!localGoal_) return;
    localGoal_->setStartDate(date);
    changeDeadlineDateIfAppropriate();
}

void GoalSettingModel::deadlineDateChanged(Date date) {
    // Stored as given, with no check against the start date or the 8-hours-a-day limit.
    if (localGoal_) localGoal_->deadlineDate = date;
}

bool GoalSettingModel::isRowHidden(Row row) const {
    const bool target = localGoal_ && localGoal_->usingTargetDate;
    switch (row) {
        // The start picker row shows only while a start date is used and the picker is open.
        case Row::startDateCell: return !(localGoal_ && localGoal_->usingStartDate) || !startPickerShown_;
        case Row::deadlineDateButtonCell: return !target;
        case Row::deadlineDateCell: return !target || deadlinePickerFolded_;
        case Row::timePerDayCell:
        case Row::perPeriodCell: return target;
    }
    return false;
}

std::string GoalSettingModel::startDateButtonTitle() const {
    return startDateButtonEnabled() ? timeHelperFunctions::prettyDate(localGoal_->storedStartDate()) : "";
}

std::string GoalSettingModel::deadlineDateButtonTitle() const {
    return deadlineDateButtonEnabled() ? timeHelperFunctions::prettyDate(localGoal_->deadlineDate) : "";
}

std::string GoalSettingModel::timePerDayWithTarget() {
    if (!localGoal_ || !localGoal_->usingTargetDate) return "";
    // Minutes are truncated before formatting.
    const auto minutes = std::int64_t(localGoal_->minsPerDayToHitTarget());
    return "(" + timeHelperFunctions::timeFormattedHoursAndMins(minutes * 60, 2) + " / day)";
}

std::string GoalSettingModel::footerForSection(int section) const {
    const bool target = localGoal_ && localGoal_->usingTargetDate;
    if (section == 0)
        return target ? "Choose a target time and the date by which you want to reach it. Daily goals will be set "
                        "automatically based on the time remaining."
                      : "Choose the amount of time you aim to practice per day.";
    if (section == 2)
        return target ? "The total hours you want to practice (required)"
                      : "The total hours you want to practice (optional)";
    return {};
}

double GoalSettingModel::heightForHeaderInSection(int section) const {
    const bool target = localGoal_ && localGoal_->usingTargetDate;
    // Height 1 for section 1 in target mode or section 5 in open mode; every other header is 32.
    return section == (target ? 1 : 5) ? 1 : 32;
}

// In target mode only, a deadline earlier than the one allowing at most 8 hours a day is moved to
// that date; later deadlines are kept.
void GoalSettingModel::changeDeadlineDateIfAppropriate() {
    if (!localGoal_ || !localGoal_->usingTargetDate) return;
    const Date earliest = localGoal_->earliestDateWithMax8HoursPerDay();
    if (localGoal_->deadlineDate < earliest) localGoal_->deadlineDate = earliest;
}

void GoalSettingModel::updateDeadlineBasedOnOpenGoal() {
    if (!localGoal_ || localGoal_->openGoalPeriod <= 0) return;
    const double hoursPerDay = double(localGoal_->minsPerDayForOpenGoal()) / 60.0;
    // Without time per day no date follows: the deadline stays as it is.
    if (hoursPerDay <= 0) return;
    // Example: 10 target hours at 90 minutes a day is 10 / 1.5 = 6.67, rounded up to 7 days from
    // now; a target of 0 hours puts the deadline at now.
    const double days = std::ceil(double(localGoal_->hoursForTarget) / hoursPerDay);
    deadlineDateChanged(CurrentDate::now().addingTimeInterval(days * 86400.0));
}

// The checks run in order and the first failure's message is returned; the tempo check holds in
// both modes, and a goal with an hours or tempo target needs no time per period.
std::optional<std::string> GoalSettingModel::performChecks() const {
    if (!localGoal_) return std::nullopt;
    Goal& goal = *localGoal_;
    const bool hasTarget = goal.hoursForTarget > 0 || goal.bpmGoal > 0;
    if (goal.usingTargetDate && !hasTarget) return std::string(kNeedsTarget);
    if (goal.usingTargetDate && goal.deadlineDate < goal.startDate()) return std::string(kDeadlineBeforeStart);
    if (goal.bpmStart > goal.bpmGoal) return std::string(kStartAboveTarget);
    if (hasTarget) return std::nullopt;
    if (goal.minsPerOpenGoalPeriod < 1) return std::string(kNeedsOpenGoal);
    return std::nullopt;
}

// On failure nothing changes and the message is returned for display; on success the edits are
// copied into the original object, so holders of it see them, and that object goes to the
// delegate.
std::optional<std::string> GoalSettingModel::donePressed() {
    if (auto message = performChecks()) return message;
    localGoal_->updateDynamicProperties();
    GoalPtr result = localGoal_;
    if (original_) {
        *original_ = *localGoal_;
        result = original_;
    }
    if (delegate_) delegate_->goalSettingDidFinish(result);
    return std::nullopt;
}

void GoalSettingModel::cancelPressed() {
    // The edited copy is dropped and the original goes back unchanged.
    if (delegate_) delegate_->goalSettingDidCancel(original_);
}

// The original object is not changed here; the delegate is told to finish with no goal.
void GoalSettingModel::deleteGoalPressed() {
    localGoal_ = nullptr;
    if (delegate_) delegate_->goalSettingDidFinish(nullptr);
}

}  // namespace tickora
