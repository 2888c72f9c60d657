/*
 * Limits how often the practice-notification run starts, sums practice time in a background store
 * job, and turns the sums into summary, record and missed-practice notifications. A process-wide
 * RunState, used on the main thread, holds the running flag and what the last run started from;
 * finishRun clears the flag. handleAllNotificationSchedulingWithCompletion writes the goal
 * records, then calls scheduleRelevantPracticeNotificationsWithCompletion. That job calls
 * gatherTotals, and its completion calls planFromTotals and the missed-days cascade on the main
 * queue. While the cascade is being planned, gMissedDaysBase replaces the stored last-ran date as
 * the point reminders count from.
 */
#include "practice/goals/notifications/PracticeNotificationCreator.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "messaging/notifications/LocalNotificationManager.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/data/UserDefaults.h"
#include "practice/goals/model/GoalManager.h"
#include "practice/goals/model/StreakCalculator.h"
#include "practice/goals/notifications/MotivationalMessages.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "store/CoreDataManager.h"
#include "store/GoalRecord.h"
#include "store/PracticeEvent.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace {

using Category = TK_Notification::Category;

// This is a fixed 86400-second day for plain interval arithmetic; week and month boundaries are
// worked out through CalendarMath.
constexpr double kDay = 86400;

// Main-thread state of the rate limit.
struct RunState {
    bool running = false;
    std::optional<Date> lastStart;
    // Together with lastStart, this lets a second run inside a minute go ahead only if the newest
    // practice event has changed.
    std::optional<Date> newestEventAtLastStart;
};

RunState& runState() {
    // A single shared instance; resetForTesting assigns a default RunState to it.
    static RunState state;
    return state;
}

Dictionary practiceLogTarget() {
    return {{kLocalNotificationTargetKey, Value(std::string("PracticeLog"))}};
}

UserDefaults& defaults() {
    return UserDefaults::standardUserDefaults();
}

std::optional<Date> storedLastRan() {
    return defaults().objectForKey(kDefault_dateOfLastLoggedPracticeEvent).toDate();
}

// The first instant of the locale's week that holds `date`.
Date startOfWeek(Date date) {
    // Each weekday from 1 to 7 is placed in the same week as `date` at hour 0, and the earliest of
    // the seven is kept.
    Date first = CalendarMath::weekdayOfSameWeek(date, 1, 0);
    for (int weekday = 2; weekday <= 7; ++weekday)
        first = std::min(first, CalendarMath::weekdayOfSameWeek(date, weekday, 0));
    return first;
}

Date startOfMonth(Date date) {
    FieldChanges changes;
    changes.day = 1;
    changes.hour = 0;
    changes.minute = 0;
    changes.second = 0;
    // The day is set to 1 and the time zeroed, then the result is snapped to the start of the day
    // once more.
    return CalendarMath::startOfDay(CalendarMath::settingFields(date, changes));
}

std::optional<Date> newestPracticeEventBefore(Date now) {
    const auto& view = CoreDataManager::sharedManager().viewContext();
    // Without a view context the newest event reads as none, and the rate limit compares that like
    // any other value.
    if (!view) return std::nullopt;
    const auto last = PracticeEvent::getLastPracticeEventBeforeDate(now, *view);
    return last ? last->timeStamp() : std::nullopt;
}

// The missed-practice cascade counted from `lastPractice`.
void scheduleMissedDaysFrom(const std::optional<Date>& lastPractice);
// This is set only inside scheduleMissedDaysFrom; while it is set,
// scheduleNotificationReminderForDaysSincePracticed counts from it instead of the stored last-ran
// date.
std::optional<Date> gMissedDaysBase;  // set while a cascade is being planned

}  // namespace

// Matching is exact and case-sensitive, so "Day" gives nullopt.
std::optional<Period> periodFromRawValue(const std::string& raw) {
    if (raw == "day") return Period::day;
    if (raw == "week") return Period::week;
    if (raw == "month") return Period::month;
    return std::nullopt;
}

std::string rawValueOf(Period period) {
    switch (period) {
        case Period::day:
            return "day";
        case Period::week:
            return "week";
        case Period::month:
            return "month";
    }
    // Not reached for the three enumerators; it keeps the function returning a value on every
    // path.
    return {};
}

// ------------------------------------------------------------------ the full run

void PracticeNotificationCreator::handleAllNotificationScheduling() {
    handleAllNotificationSchedulingWithCompletion({});
}

bool PracticeNotificationCreator::isRunning() {
    return runState().running;
}

void PracticeNotificationCreator::resetForTesting() {
    runState() = {};
}

// The flag is cleared before the completion is queued, so the completion already sees isRunning()
// as false.
void PracticeNotificationCreator::finishRun(std::function<void()> completion) {
    runState().running = false;
    if (completion) DispatchQueue::main().async(std::move(completion));
}

void PracticeNotificationCreator::handleAllNotificationSchedulingWithCompletion(
    std::function<void()> completion) {
    auto& state = runState();
    const Date now = CurrentDate::now();
    // A run requested while another is under way is dropped, not queued. Its completion still
    // runs, so a caller waiting on it is not left hanging.
    if (state.running) {
        devlog("Practice notifications: a run is under way");
        if (completion) DispatchQueue::main().async(std::move(completion));
        return;
    }
    const auto newest = newestPracticeEventBefore(now);
    // A run is skipped only if both hold: less than 60 s since the last start, and the same newest
    // event. Runs at 10:00:00 and 10:00:40 with nothing logged skip the second. If practice is
    // logged at 10:00:30, the second goes ahead. A run at 10:01:10 goes ahead in any case.
    if (state.lastStart && now.timeIntervalSince(*state.lastStart) < kMinimumSecondsBetweenRuns &&
        newest == state.newestEventAtLastStart) {
        devlog("Practice notifications: planned less than a minute ago, nothing logged since");
        if (completion) DispatchQueue::main().async(std::move(completion));
        return;
    }
    // This is set before any work, so the checks above see this run. lastStart is kept after the
    // run ends because the one-minute limit is measured from it.
    state.running = true;
    state.lastStart = now;
    state.newestEventAtLastStart = newest;

    auto& goals = GoalManager::shared();
    // Every goal is marked for a forced update and pending store changes are saved before today's
    // goal records are written.
    goals.setUpdateWithForceAll(true);
    CoreDataManager::sharedManager().saveContext();
    goals.saveGoalRecordsForTodayWithCompletion([completion = std::move(completion)]() mutable {
        // The records just written are read by the job's own context: saved now, not later.
        if (const auto& view = CoreDataManager::sharedManager().viewContext(); view && view->hasChanges())
            if (const Status saved = view->save(); !saved)
                devlog("Practice notifications: goal records not saved: %s",
                       saved.error().localizedDescription.c_str());
        auto& manager = LocalNotificationManager::sharedInstance();
        // The last run's reminders are always cleared. When permission is denied, all future
        // practice notifications are cleared as well.
        manager.removeNotificationsOfCategory(Category::PracticeReminders);
        // If permission is denied, nothing is planned and the run ends here, before the store job.
        if (manager.localPermissionsDenied) {
            manager.removeAllFuturePracticeNotifications();
            finishRun(std::move(completion));
            return;
        }
        manager.includeTimerFinishedNotificationIfRequired();
        GoalManager::shared().scheduleDailyReminderNotifications();
        // The job's bool is ignored; the run ends the same way whether or not the job ran.
        scheduleRelevantPracticeNotificationsWithCompletion(
            [completion = std::move(completion)](bool) mutable { finishRun(std::move(completion)); });
    });
}

void PracticeNotificationCreator::scheduleRelevantPracticeNotificationsWithCompletion(
    std::function<void(bool)> completion) {
    const Date now = CurrentDate::now();
    // This is read here on the main thread, where user defaults are used, and the job captures a
    // copy.
    const auto lastRan = storedLastRan();
    // The totals are shared between the job body, which fills them, and the completion, which
    // reads them.
    auto totals = std::make_shared<PracticeTotals>();
    auto& store = CoreDataManager::sharedManager();
    // If the store is not loaded, completion(false) is queued and no summaries, records or
    // missed-day reminders are planned.
    if (!store.persistentContainer() || !store.persistentContainer()->isLoaded()) {
        if (completion) DispatchQueue::main().async([completion] { completion(false); });
        return;
    }
    store.enqueueWithOperationName(
        kScheduleJobName, true,
        [totals, now, lastRan](ManagedObjectContext& context) {
            *totals = gatherTotals(context, now, lastRan);
        },
        [totals, completion = std::move(completion)] {
            DispatchQueue::main().async([totals, completion] {
                // If stop is still true (no practice, none today, or nothing new), the summaries,
                // records and last-ran date are left as they were.
                if (!totals->stop) planFromTotals(*totals);
                // Counted from the newest practice, whichever way the job ended.
                scheduleMissedDaysFrom(totals->lastEvent);
                // This comes after every addNotification of the run, so the service receives the
                // full pending list.
                LocalNotificationManager::sharedInstance().scheduleIfAllowed(false, false, {});
                if (completion) completion(true);
            });
        });
}

void PracticeNotificationCreator::scheduleRelevantPracticeNotificationsUsingContext(
    ManagedObjectContext& context) {
    // This plans the same summaries and records, but synchronously on the caller's context. It
    // does not plan the missed-day cascade or hand the list to the service.
    const auto totals = gatherTotals(context, CurrentDate::now(), storedLastRan());
    if (!totals.stop) planFromTotals(totals);
}

// ------------------------------------------------------------------ the job

PracticeNotificationCreator::PracticeTotals PracticeNotificationCreator::gatherTotals(
    ManagedObjectContext& context, Date now, std::optional<Date> lastRan) {
    // A default PracticeTotals has stop set to true, so each early return below means there is
    // nothing to plan.
    PracticeTotals t;
    t.now = now;
    t.todayStart = CalendarMath::startOfDay(now);
    const auto last = PracticeEvent::getLastPracticeEventBeforeDate(now, context);
    if (!last) return t;
    t.lastEvent = last->timeStamp();
    // The daily summary is delivered at the next occurrence of hour 0.
    t.notify = timeHelperFunctions::dateAtNextOccurenceOfHour(0);
    auto total = [&context](Date from, Date to) {
        return PracticeEvent::totalLoggedPracticeTimeBetweenStartDate(from, to, context);
    };
    t.today = total(t.todayStart, now);
    // With no practice today the job stops, even if the week or month has practice, so no
    // summaries or records are planned that day.
    if (t.today == 0) return t;
    // If the newest event is the one the last complete planning saw, nothing has been logged
    // since, and a re-plan would only repeat it.
    if (lastRan && t.lastEvent && *lastRan == *t.lastEvent) return t;

    // Yesterday runs from the start of the previous calendar day up to todayStart.
    t.yesterday = total(CalendarMath::startOfDay(CalendarMath::addingDays(now, -1)), t.todayStart);
    const Date weekStart = startOfWeek(now);
    t.week = total(weekStart, now);
    t.previousWeek = total(CalendarMath::addingDays(weekStart, -7), weekStart);
    // The week starts at hour 0, so the weekly summary lands at midnight eight days later. For
    // example, a week starting Monday the 3rd is summarised at 00:00 on Tuesday the 11th.
    t.weekDelivery = CalendarMath::addingDays(weekStart, 8);
    const Date monthStart = startOfMonth(now);
    // Stepping 7 days back from the 1st always lands in the previous month, and its start is
    // taken. For example, 1 March goes to 22 February, then to 1 February.
    const Date previousMonthStart = startOfMonth(monthStart.addingTimeInterval(-7 * kDay));
    t.month = total(monthStart, now);
    t.previousMonth = total(previousMonthStart, monthStart);
    // 34 days after the 1st always lands in the next month: 1 January gives 4 February, and 1
    // February (28 days) gives 7 March. Snapping back to the 1st therefore delivers the month's
    // summary at 00:00 on the first of the next month.
    t.monthDelivery = startOfMonth(monthStart.addingTimeInterval(34 * kDay));
    const auto goals = GoalRecord::summaryStats(now, context);
    t.goals = goals.numberOfGoals;
    t.completedGoals = goals.completedGoals;
    t.remainingGoals = goals.remainingGoals;
    // This is reached only when every total has been summed.
    t.stop = false;
    return t;
}

void PracticeNotificationCreator::planFromTotals(const PracticeTotals& totals) {
    // All future practice notifications are removed first, so the summaries and records are
    // planned afresh rather than added alongside old ones.
    LocalNotificationManager::sharedInstance().removeAllFuturePracticeNotifications();
    const bool recordsOn = Preferences::shared().isNotificationAchievementsOn();
    // This must come before the day summary reads kStreakKey_currentStreak and before
    // checkStreakRecord asks whether today is a streak record.
    StreakCalculator::updateStreakDataForToday();
    for (const Period period : {Period::day, Period::week, Period::month})
        schedulePeriodSummary(period, totals, recordsOn);
    checkStreakRecord(totals.notify);
    // The last-ran date moves only after a complete planning, so the next gatherTotals stops only
    // when nothing newer has been logged.
    markLastRan(totals.lastEvent);
}

void PracticeNotificationCreator::schedulePeriodSummary(Period period, const PracticeTotals& t,
                                                        bool recordsOn) {
    std::int64_t current = 0, previous = 0;
    Date delivery;
    std::string key, recordKey, title;
    std::vector<std::string> extraLines;
    switch (period) {
        case Period::day: {
            current = t.today;
            previous = t.yesterday;
            delivery = t.notify;
            key = kPrefKey_notificationsDailySummary;
            recordKey = kBestDayKey;
            // The cheer is drawn from today's seconds; for example, 2700 s draws from the
            // three-star list.
            title = "Daily Summary. " + MotivationalMessages::randomMessageForDailySecs(t.today);
            // The streak line appears only from a 3-day streak. The goals line needs at least one
            // goal and ends with "!" when none remain.
            if (const auto streak = defaults().integerForKey(kStreakKey_currentStreak); streak >= 3)
                extraLines.push_back("\u26A1" + std::to_string(streak) + " day streak");
            if (t.goals >= 1)
                extraLines.push_back("\U0001F3AF" + std::to_string(t.completedGoals) + " of " +
                                     std::to_string(t.goals) + " goals completed" +
                                     (t.remainingGoals == 0 ? "!" : ""));
            break;
        }
        case Period::week:
            current = t.week;
            previous = t.previousWeek;
            delivery = t.weekDelivery;
            key = kPrefKey_notificationsWeeklySummary;
            recordKey = kBestWeekKey;
            title = "\U0001F5D3\uFE0FWeekly Summary";
            break;
        case Period::month:
            current = t.month;
            previous = t.previousMonth;
            delivery = t.monthDelivery;
            key = kPrefKey_notificationsMonthlySummary;
            recordKey = kBestMonthKey;
            title = "\U0001F5D3\uFE0FMonthly Summary";
            break;
    }
    // The record check runs before the preference test, so best totals are kept even when this
    // summary is switched off.
    checkPeriodRecord(period, current, previous, delivery, recordsOn);
    if (!defaults().boolForKey(key)) return;
    const std::string comparison =
        comparisonStringForNotificationWithPeriodName(rawValueOf(period), current, previous);
    const std::string pretty = timeHelperFunctions::practisedTimeFormatted(current);
    // If the formatted time is empty, no summary is planned for this period.
    if (pretty.empty()) return;
    std::string body = "No practice logged";
    if (current != 0) {
        body = pretty + " practice " + comparison;
        if (!extraLines.empty()) {
            body += "\n";
            // The extra lines go on a second line, joined with " | ": for example, the streak
            // line, then " | ", then the goals line.
            for (std::size_t i = 0; i < extraLines.size(); ++i) body += (i ? " | " : "") + extraLines[i];
        }
    }
    LocalNotificationManager::sharedInstance().addNotification(delivery, title, body, key, std::nullopt,
                                                               practiceLogTarget(), Category::AutoClearable);
}

void PracticeNotificationCreator::checkPeriodRecord(Period period, std::int64_t current,
                                                    std::int64_t previous, Date delivery, bool recordsOn) {
    // A total below the previous period's cannot be a record; an equal total goes on to the next
    // check.
    if (current < previous) return;
    const char* key = period == Period::day    ? kBestDayKey
                      : period == Period::week ? kBestWeekKey
                                               : kBestMonthKey;
    // If the stored best is at or above current, there is no record. The new best is stored even
    // when record notifications are off, so switching them on later does not announce an old
    // total.
    if (defaults().integerForKey(key) >= current) return;
    defaults().setInteger(current, key);
    // Only totals above 900 s are announced; a new best of 600 s is stored silently.
    if (!recordsOn || current <= kRecordThresholdSeconds) return;
    const std::string pretty = timeHelperFunctions::practisedTimeFormatted(current);
    if (pretty.empty()) return;
    LocalNotificationManager::sharedInstance().addNotification(
        delivery, std::string(kRecordTitle), "Practice logged in 1 " + rawValueOf(period) + ": " + pretty,
        key, std::nullopt, practiceLogTarget(), Category::AutoClearable);
}

void PracticeNotificationCreator::checkStreakRecord(Date notify) {
    // This depends on updateStreakDataForToday having already run in planFromTotals.
    if (!StreakCalculator::isTodayNewStreakRecord()) return;
    const auto longest = defaults().integerForKey(kStreakKey_longestStreak);
    LocalNotificationManager::sharedInstance().addNotification(
        notify, std::string(kStreakRecordTitle),
        "\u26A1" + std::to_string(longest) + " days in a row. That's your most ever!", kBestStreakIdentifier,
        std::nullopt, practiceLogTarget(), Category::AutoClearable);
}

void PracticeNotificationCreator::markLastRan(const std::optional<Date>& lastEvent) {
    if (lastEvent)
        defaults().setObject(Value(*lastEvent), kDefault_dateOfLastLoggedPracticeEvent);
    else
        defaults().removeObjectForKey(kDefault_dateOfLastLoggedPracticeEvent);
}

// ------------------------------------------------------------------ texts

std::string PracticeNotificationCreator::formattedPercentageStringWithAvTimeForPeriod(std::int64_t current,
                                                                                      std::int64_t previous) {
    // Without a previous total there is no base for a percentage.
    if (previous == 0) return {};
    const float x =
        (static_cast<float>(current) - static_cast<float>(previous)) / static_cast<float>(previous) * 100.0f;
    if (x == 0.0f) return {};
    // The sign is dropped and the arrow carries the direction. The fraction is truncated and the
    // value capped at 1000. For example, 150 against 100 gives "50%", 30 against 100 gives "70%",
    // and 5000 against 100 gives "1000%".
    const float n = std::min(std::fabs(std::trunc(x)), 1000.0f);
    return std::to_string(static_cast<long long>(n)) + "%";
}

std::string PracticeNotificationCreator::comparisonStringForNotificationWithPeriodName(
    const std::string& name, std::int64_t current, std::int64_t previous) {
    if (previous == 0) return {};
    // Equal non-zero totals give, for example, "(Same as previous week)".
    if (current == previous) return "(Same as previous " + name + ")";
    const char* arrow = current > previous ? "\u25B2" : "\u25BC";
    // For example, 150 against 100 gives "(", the rising arrow, then "50% from previous week)".
    return std::string("(") + arrow + formattedPercentageStringWithAvTimeForPeriod(current, previous) +
           " from previous " + name + ")";
}

// ------------------------------------------------------------------ missed practice

const std::vector<std::string>& PracticeNotificationCreator::practiceQuotes() {
    static const std::vector<std::string> quotes{
        "Remember, practice makes perfect",
        "An ounce of practice is worth more than a ton of theory",
        "How are you going to get to Carnegie hall?!",
        "If you\u2019re any good at all, you know you can be better",
        "At times, talent is gifted! But mostly, it comes with good practice",
        "You only get better by playing.",
        "\"You only get better by playing. If you think you stink, you probably do.\" - Corvane",
        "\"There are only two things to remember. Number one...Don't Stop, and number two...Keep Going!\" - "
        "Telverin",
        "Not many abilities are inherent. Most are acquired through patient practice, and those that are "
        "inherent are enhanced with practice.",
        "You don't get better by osmosis!"};
    return quotes;
}

std::string PracticeNotificationCreator::randomQuote() {
    // A uniform draw using the same per-thread engine as the cheers.
    return MotivationalMessages::randomElement(practiceQuotes());
}

void PracticeNotificationCreator::scheduleNotificationReminderForDaysSincePracticed(
    std::int64_t days, const std::string& title, const std::string& message) {
    // Inside the cascade the count starts from the newest practice event, otherwise from the
    // stored last-ran date; with neither, nothing is planned.
    const auto last = gMissedDaysBase ? gMissedDaysBase : storedLastRan();
    if (!last) return;
    // Day 1 waits 95040 s rather than 24 h; other steps wait days × 86400 s. For example, last
    // practice on Monday at 20:00 puts day 3 at Thursday 20:00.
    const Date delivery =
        last->addingTimeInterval(days == 1 ? kOneDayReminderSeconds : static_cast<double>(days) * kDay);
    // A step whose time has already passed is skipped. For example, after 3 idle days, the
    // remaining steps start from day 4.
    if (delivery.timeIntervalSince(CurrentDate::now()) < 0) return;
    LocalNotificationManager::sharedInstance().addNotification(
        delivery, title, message, kMissedPracticeReminderPrefix + std::to_string(days), std::nullopt,
        Dictionary{{"target", Value(std::string())}}, Category::PracticeReminders);
}

void PracticeNotificationCreator::scheduleBasicMissedDaysReminderForDays(std::int64_t days) {
    scheduleNotificationReminderForDaysSincePracticed(
        days, "You haven't practiced in " + std::to_string(days) + " days", randomQuote());
}

void PracticeNotificationCreator::scheduleMissedDaysNotifications() {
    // The preference is the first day to remind on. Any value outside 1–7 turns off the whole
    // cascade, including the long reminders.
    const std::int64_t n = defaults().integerForKey(kPrefKey_notificationsMissedDays);
    if (n < 1 || n > 7) return;
    // Only a setting of 1 gets the 24-hour reminder.
    if (n == 1)
        scheduleNotificationReminderForDaysSincePracticed(
            1, "You haven't practiced in 24 hours",
            "You can customise reminders in Tickora Preferences -> Notifications");
    // Daily reminders run from max(n, 2) to day 6. For example, n = 4 gives days 4, 5 and 6, while
    // n = 7 gives none, leaving only the long reminders.
    for (std::int64_t d = std::max<std::int64_t>(n, 2); d <= 6; ++d)
        scheduleBasicMissedDaysReminderForDays(d);
    const std::pair<std::int64_t, const char*> longReminders[] = {{7, "You haven't practiced in a week."},
                                                                  {10, "You haven't practiced in 10 days."},
                                                                  {14, "It's 2 weeks since you practiced."},
                                                                  {21, "It's 3 weeks since you practiced."},
                                                                  {30, "It's a month since you practiced."}};
    // The long reminders fall at 7, 10, 14, 21 and 30 days, followed by a final notice at 31 days.
    for (const auto& [days, title] : longReminders)
        scheduleNotificationReminderForDaysSincePracticed(days, title, randomQuote());
    scheduleNotificationReminderForDaysSincePracticed(31, "Hi, it's Tickora",
                                                      "We don't want to bother you, so we'll stop sending "
                                                      "these reminders for now. They'll start back up the "
                                                      "next time you practice.");
}

namespace {

void scheduleMissedDaysFrom(const std::optional<Date>& lastPractice) {
    if (!lastPractice) return;
    // The base is set only for this synchronous call and cleared right after, so other calls fall
    // back to the stored last-ran date.
    gMissedDaysBase = lastPractice;
    PracticeNotificationCreator::scheduleMissedDaysNotifications();
    gMissedDaysBase.reset();
}

}  // namespace

}  // namespace tickora
