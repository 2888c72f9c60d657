// A goal's settings, its type, the texts that name it and the practice log's
// goal. The type is worked out from the settings every time rather than stored,
// so goal JSON written by any version reads as the same kind of goal.
#include "practice/goals/model/Goal.h"

#include <cmath>
#include <cstdio>

#include "platform/data/UserDefaults.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace {

Date startOfToday() {
    return CalendarMath::startOfDay(CurrentDate::now());
}

// A process-wide slot that holds null until setGoalForFilter stores a goal.
GoalPtr& filterGoal() {
    static GoalPtr goal;
    return goal;
}

}  // namespace

// The deadline and start date begin at midnight today, while the creation date keeps the current
// time.
Goal::Goal() : deadlineDate(startOfToday()), ownerDateCreated(CurrentDate::now()), startDate_(startOfToday()) {}

// Not const, because reading the date without usingStartDate also overwrites the stored value, and
// that value is what goalAsDict writes.
Date Goal::startDate() {
    if (!usingStartDate) startDate_ = startOfToday();
    return startDate_;
}

// The settings, owner identity and nextMonthOfActiveDays stay as they are; only the computed
// progress and the last-modified date come over.
void Goal::takeProgressFrom(const Goal& processed) {
    ownerLastModified = processed.ownerLastModified;
    timeLoggedToday = processed.timeLoggedToday;
    goalTimeToday = processed.goalTimeToday;
    progressTitleForToday = processed.progressTitleForToday;
    targetGoalTimeTitleForOtherDay = processed.targetGoalTimeTitleForOtherDay;
    percentOfDayComplete = processed.percentOfDayComplete;
    percentOfTargetComplete = processed.percentOfTargetComplete;
    totalTimeLoggedSinceStartDate = processed.totalTimeLoggedSinceStartDate;
    reachedTargetToday = processed.reachedTargetToday;
    reachedTarget = processed.reachedTarget;
}

// usingTargetDate takes precedence, so open-goal minutes are ignored there. Example: not using a
// target date, 30 minutes per period and 10 hours gives kOpenGoalWithTarget; with 0 minutes and 10
// hours it gives kHoursTarget.
std::int64_t Goal::goalType() const {
    if (usingTargetDate) {
        if (hoursForTarget > 0) return kHoursByDeadline;
        return bpmGoal > 0 ? kTempoGoal : kNoGoal;
    }
    if (minsPerOpenGoalPeriod >= 1) return hoursForTarget > 0 ? kOpenGoalWithTarget : kOpenGoal;
    if (hoursForTarget > 0) return kHoursTarget;
    return bpmGoal > 0 ? kTempoGoal : kNoGoal;
}

// Example: 210 minutes per 7-day period gives 30 a day. A period of 0 gives infinity or NaN, which
// the completion-date method screens out.
float Goal::minsPerDayForOpenGoal() const {
    return static_cast<float>(minsPerOpenGoalPeriod) / static_cast<float>(openGoalPeriod);
}

// Uses the stored start date without refreshing it to today. Example: 20 hours gives ceil(2.5) = 3
// days after the start.
Date Goal::earliestDateWithMax8HoursPerDay() const {
    const double days = std::ceil(static_cast<double>(hoursForTarget) / 8.0);
    return startDate_.addingTimeInterval(days * 86400.0);
}

Date Goal::dateExpectedToCompleteTargetWithCompletedMins(float completedMins) const {
    const Date now = CurrentDate::now();
    // Example: a 10-hour target is 600 minutes; with 150 done, 450 remain, which at 30 a day is 15
    // days from now.
    const float remaining = hoursForTarget * 60.0f - completedMins;
    if (remaining <= 0) return now;
    // At no minutes a day (or a period of no days) the target is never reached.
    const double days = std::ceil(static_cast<double>(remaining / minsPerDayForOpenGoal()));
    // An infinite, NaN, negative or more-than-a-million-day result means the target can't be
    // placed on a real date.
    if (!std::isfinite(days) || days < 0 || days > 1e6) return distantFuture();
    return now.addingTimeInterval(days * 86400.0);
}

std::string Goal::goalTitleDailyPart() const {
    const std::int64_t type = goalType();
    if (type != kOpenGoalWithTarget && type != kOpenGoal) return {};
    // Minutes times 60, in seconds; an empty formatted result shows as "?".
    std::string text = timeHelperFunctions::timeFormattedHoursAndMins(minsPerOpenGoalPeriod * 60);
    if (text.empty()) text = "?";
    // A period other than 1, 7 or 30 shows the amount with no unit.
    switch (openGoalPeriod) {
        case 1: return text + " / day";
        case 7: return text + " / week";
        case 30: return text + " / month";
        default: return text;
    }
}

std::string Goal::goalTitleTargetPart() const {
    // kOpenGoal and kNoGoal have no target part.
    switch (goalType()) {
        case kHoursTarget: return formattedHours(hoursForTarget);
        case kOpenGoalWithTarget: return "Target: " + formattedHours(hoursForTarget);
        case kHoursByDeadline: {
            std::string date = timeHelperFunctions::prettyDate(deadlineDate);
            if (date.empty()) date = "not set";
            return formattedHours(hoursForTarget) + " by " + date;
        }
        case kTempoGoal: return std::to_string(bpmGoal) + " BPM";
        default: return {};
    }
}

// Joins the parts as "<daily>, Target: 10 hours"; with neither part set it returns "No Goal Set".
std::string Goal::goalTitle() const {
    const std::string daily = goalTitleDailyPart();
    const std::string target = goalTitleTargetPart();
    if (daily.empty() && target.empty()) return "No Goal Set";
    if (daily.empty()) return target;
    if (target.empty()) return daily;
    return daily + ", " + target;
}

std::string Goal::formattedHours(float hours) {
    // At most two decimals, no trailing zeros, no grouping; the unit follows the
    // value itself, so 1.004 reads "1 hours".
    char text[64];
    // Example: 2.5 prints "2.50" and trims to "2.5 hours"; 3 prints "3.00" and trims to "3 hours".
    // Only exactly 1.0 gets the singular.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(hours));
    std::string digits = text;
    if (digits.find('.') != std::string::npos) {
        while (digits.back() == '0') digits.pop_back();
        if (digits.back() == '.') digits.pop_back();
    }
    // A small negative such as -0.001 prints "-0.00" and trims to "-0", which is shown as "0".
    if (digits == "-0") digits = "0";
    return digits + (hours == 1.0f ? " hour" : " hours");
}

std::string Goal::dayNameForNumber(std::int64_t number, bool shortVersion) {
    struct Name {
        const char* full;
        const char* abbreviated;
    };
    static constexpr Name kNames[] = {
        {"Paused", "\u23F8\uFE0F"}, {"Everyday", "Everyday"}, {"Sunday", "Su"},   {"Monday", "Mo"},
        {"Tuesday", "Tu"},          {"Wednesday", "We"},      {"Thursday", "Th"}, {"Friday", "Fr"},
        {"Saturday", "Sa"},
    };
    if (number < -1 || number > 7) return "???";
    const Name& name = kNames[number + 1];
    return shortVersion ? name.abbreviated : name.full;
}

GoalPtr Goal::goalForFilter() {
    return filterGoal();
}

void Goal::setGoalForFilter(GoalPtr goal) {
    filterGoal() = std::move(goal);
}

bool Goal::viewUserDefined() {
    const Value stored = UserDefaults::standardUserDefaults().objectForKey(kDefault_goal_UseUserDefined);
    // A missing key or a value of another kind reads as off.
    return stored.isBool() && stored.toBool();
}

void Goal::setViewUserDefined(bool on) {
    UserDefaults::standardUserDefaults().setBool(on, kDefault_goal_UseUserDefined);
}

void Goal::updateViewUserDefined() {
    const GoalPtr goal = goalForFilter();
    // The goal view stays on only while a filter goal exists and has a type.
    setViewUserDefined(goal && goal->goalType() != kNoGoal);
}

}  // namespace tickora
