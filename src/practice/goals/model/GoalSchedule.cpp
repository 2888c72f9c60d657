// The day arithmetic of a goal: on which days it is active, how many active days
// a period holds, and how many minutes are due. Days are whole calendar days in
// the user's calendar and zone, counted between the starts of two days, so a
// daylight-saving change never moves a goal by a day.
//
// The coming month's schedule is computed once (on decoding and after an edit)
// as offsets from that day; it is a day off once midnight passes, which is why
// the goal manager rebuilds it on every pull.
#include <algorithm>

#include "platform/DevLog.h"
#include "practice/goals/model/Goal.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

namespace {

std::int64_t daysFromTo(Date from, Date to) {
    return CalendarMath::daysBetween(from, to);
}

bool isWeekday(std::int64_t day) {
    return day >= 1 && day <= 7;
}

bool countsEveryDay(std::int64_t type) {
    return type == Goal::kHoursTarget || type == Goal::kTempoGoal;
}

}  // namespace

ActiveDaysType Goal::activeDaysTypeOf(const std::vector<std::int64_t>& days) {
    if (days.empty()) return ActiveDaysType::everyday;
    if (days.size() > 1) return ActiveDaysType::specificDays;
    const std::int64_t only = days.front();
    if (only == 0) return ActiveDaysType::everyday;
    if (only >= 2 + kEveryXDaysOffset) return ActiveDaysType::everyXDays;
    if (only < 0) return ActiveDaysType::paused;
    return ActiveDaysType::specificDays;
}

ActiveDaysType Goal::activeDaysType() const {
    return activeDaysTypeOf(activeDays);
}

std::int64_t Goal::everyXdays() const {
    return activeDays.empty() ? 1 : activeDays.front() - kEveryXDaysOffset;
}

std::int64_t Goal::daysUntilNextActiveXDayFromDateWithInputDate(Date date) {
    // Only every-X-days lists have an X of 2 or more; any other list counts every day.
    const std::int64_t x = std::max<std::int64_t>(everyXdays(), 1);
    const std::int64_t untilStart = daysFromTo(date, startDate());
    if (untilStart >= 0) return untilStart;
    const std::int64_t sinceStart = -untilStart;
    return (x - sinceStart % x) % x;
}

void Goal::calculateActivityForNextMonth() {
    if (countsEveryDay(goalType())) {
        devlog("nothing to see here");
        return;
    }
    std::vector<std::int64_t> offsets;
    switch (activeDaysType()) {
        case ActiveDaysType::everyday:
            for (std::int64_t d = 0; d <= kScheduleDays; ++d) offsets.push_back(d);
            break;
        case ActiveDaysType::paused:
            break;
        case ActiveDaysType::everyXDays: {
            const std::int64_t x = everyXdays();
            for (std::int64_t d = daysUntilNextActiveXDayFromDateWithInputDate(CurrentDate::now());
                 d <= kScheduleDays; d += x)
                offsets.push_back(d);
            break;
        }
        case ActiveDaysType::specificDays: {
            // Four weeks, by week and then in list order. Numbers that name no
            // weekday (a list from outside) are passed over.
            const std::int64_t today = CalendarMath::fields(CurrentDate::now()).weekday;
            for (std::int64_t week = 0; week < 4; ++week)
                for (const std::int64_t day : activeDays) {
                    if (!isWeekday(day)) continue;
                    const std::int64_t ahead = day >= today ? day - today : day - today + 7;
                    offsets.push_back(7 * week + ahead);
                }
            break;
        }
    }
    nextMonthOfActiveDays = std::move(offsets);
}

bool Goal::isScheduledForDate(Date date) const {
    const std::int64_t ahead = daysFromTo(CurrentDate::now(), date);
    if (ahead < 0) {
        devlog("can't check past dates");
        return false;
    }
    if (ahead >= kScheduleDays) {
        devlog("Date too far in future");
        return false;
    }
    return std::find(nextMonthOfActiveDays.begin(), nextMonthOfActiveDays.end(), ahead) !=
           nextMonthOfActiveDays.end();
}

std::int64_t Goal::numberOfActiveDaysInPeriodWithInputStartDate(Date start, Date end) {
    const std::int64_t days = daysFromTo(start, end);
    if (days < 1) return 0;
    if (countsEveryDay(goalType())) return days;
    switch (activeDaysType()) {
        case ActiveDaysType::everyday: return days;
        case ActiveDaysType::paused: return 0;
        case ActiveDaysType::everyXDays: {
            // Active on first, first + X, ... below the end: a partial last step
            // still holds an active day.
            const std::int64_t x = everyXdays();
            const std::int64_t first = daysUntilNextActiveXDayFromDateWithInputDate(start);
            return first < days ? (days - first - 1) / x + 1 : 0;
        }
        case ActiveDaysType::specificDays: {
            const std::int64_t weekday = CalendarMath::fields(start).weekday;
            const std::int64_t weeks = days / 7;
            const std::int64_t rest = days % 7;
            const auto listed = [this](std::int64_t day) {
                return std::count(activeDays.begin(), activeDays.end(), day) > 0;
            };
            std::int64_t inRest = 0;
            for (std::int64_t j = 0; j < rest; ++j)
                if (listed((weekday + j - 1) % 7 + 1)) ++inRest;
            // Each listed weekday counts once per whole week, as often as it is listed.
            const auto perWeek = std::count_if(activeDays.begin(), activeDays.end(), isWeekday);
            return inRest + perWeek * weeks;
        }
    }
    return 0;
}

std::int64_t Goal::numberOfActiveDaysTillDeadline() {
    const Date now = CurrentDate::now();
    const Date start = startDate();
    const Date from = daysFromTo(now, start) < 1 ? CalendarMath::startOfDay(now) : start;
    return std::max<std::int64_t>(numberOfActiveDaysInPeriodWithInputStartDate(from, deadlineDate), 0);
}

std::int64_t Goal::numberOfDaysUntilDeadline() const {
    return daysFromTo(CurrentDate::now(), deadlineDate);
}

std::int64_t Goal::daysToUseForAverageTimePerDayCalculationWithPeriod(std::int64_t days) const {
    if (goalType() != kHoursByDeadline) return days;
    return std::min(days, numberOfDaysUntilDeadline());
}

float Goal::minsPerDayToHitTarget() {
    const std::int64_t days = numberOfActiveDaysTillDeadline();
    if (days < 1) return 0.0f;
    return hoursForTarget * 60.0f / static_cast<float>(days);
}

float Goal::minsPerDayToHitTargetWithCompletedMins(float completedMins) {
    std::int64_t days = numberOfActiveDaysTillDeadline();
    if (days < 2) days = 1;
    return (hoursForTarget * 60.0f - completedMins) / static_cast<float>(days);
}

float Goal::relevantMinsPerDayForProgressGoal(std::int64_t completedSecsTowardsTarget,
                                              std::int64_t completedSecsForPeriod,
                                              std::int64_t completedSecsForToday, std::int64_t period) {
    const float h = hoursForTarget;
    const float a = static_cast<float>(completedSecsTowardsTarget);
    const float p = static_cast<float>(completedSecsForPeriod);
    const float t = static_cast<float>(completedSecsForToday);
    const float n = static_cast<float>(period);
    // Seconds still due at the start of the period.
    const float dueAtPeriodStart = h * 3600.0f - a + p;
    switch (goalType()) {
        case kHoursTarget: return h * 60.0f - (a - p) / 60.0f;
        case kOpenGoalWithTarget: {
            const float periodSecs = minsPerDayForOpenGoal() * 60.0f * n;
            return dueAtPeriodStart < periodSecs ? dueAtPeriodStart / 60.0f : periodSecs / 60.0f;
        }
        case kOpenGoal: return minsPerDayForOpenGoal() * n;
        case kHoursByDeadline: {
            // N days at the daily rate the rest of the target needs (what was
            // done before today spread over the active days left).
            const float days = static_cast<float>(std::max<std::int64_t>(numberOfActiveDaysTillDeadline(), 1));
            const float perPeriod = n * (h * 60.0f - (a - t) / 60.0f) / days;
            return dueAtPeriodStart < perPeriod * 60.0f ? dueAtPeriodStart / 60.0f : perPeriod;
        }
        default: return 0.0f;
    }
}

}  // namespace tickora
