// Goals turned into stored day records and into the daily "It's Time To
// Practice!" reminders.
//
// Records: after a fresh pass, one record per goal active today and the day's
// summary, written into the view context (the caller saves). The writing is
// queued on the main queue behind the pass's results, so the results of that
// very pass are in the goals when they are recorded; no thread waits on
// another (a worker waiting on the main queue would deadlock whoever drains
// the workers from the main thread).
//
// Reminders: the planned summaries of the coming days are written, then one
// reminder per day offset is added to the pending notifications, in exact
// 24-hour steps from today's reminder time.
#include <algorithm>
#include <map>

#include "messaging/notifications/LocalNotificationManager.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/data/UserDefaults.h"
#include "practice/goals/model/GoalManager.h"
#include "preferences/PreferenceKeys.h"
#include "store/CoreDataManager.h"
#include "store/GoalRecord.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

namespace {

constexpr double kDay = 86400.0;
constexpr const char* kReminderTitle = "It's Time To Practice!";
// Days ahead that get a planned summary, and that get a plain reminder.
constexpr std::int64_t kLastPlannedSummaryDay = 29;
constexpr std::int64_t kLastPlainReminderDay = 11;
constexpr std::int64_t kLastRecordedDay = 30;

std::string goalsCount(std::int64_t n, bool plural) {
    return std::to_string(n) + " goal" + (plural ? "s" : "");
}

GoalProgress progressOf(const Goal& goal) {
    return {goal.ownerName,
            static_cast<std::uint32_t>(goal.ownerFilterType),
            goal.ownerDateCreated,
            goal.timeLoggedToday,
            goal.percentOfDayComplete,
            goal.hoursForTarget,
            goal.percentOfTargetComplete};
}

bool contains(const std::vector<std::int64_t>& offsets, std::int64_t offset) {
    return std::find(offsets.begin(), offsets.end(), offset) != offsets.end();
}

}  // namespace

std::string GoalManager::notificationIdForDailyReminderWithDays(std::int64_t days) {
    return kDailyPracticeReminderPrefix + std::to_string(days);
}

void GoalManager::saveGoalRecordsForTodayWithCompletion(std::function<void()> completion) {
    updateGoalsIfNeeded();
    auto view = viewContext();
    const auto& container = CoreDataManager::sharedManager().persistentContainer();
    if (!view || !container || !container->isLoaded()) {
        if (completion) DispatchQueue::main().async(std::move(completion));
        return;
    }
    startPass(allGoals_, [self = shared_from_this(), completion = std::move(completion)] {
        // The pass's results are already queued for the main queue, so the
        // records written after them there record this very pass.
        DispatchQueue::main().async([self, completion] {
            self->writeGoalRecordsForToday();
            if (completion) completion();
        });
    });
}

void GoalManager::writeGoalRecordsForToday() {
    auto view = viewContext();
    if (!view) return;
    const Date moment = CurrentDate::now();
    std::int64_t goals = 0;
    std::int64_t completed = 0;
    for (const GoalPtr& goal : allGoals_) {
        const std::int64_t offset = CalendarMath::daysBetween(CurrentDate::now(), moment);
        if (offset < 0) {
            devlog("can't check past dates");
            continue;
        }
        if (offset > kLastRecordedDay) {
            devlog("Date too far in future");
            continue;
        }
        if (!contains(goal->nextMonthOfActiveDays, offset)) continue;
        GoalRecord::Ptr record = GoalRecord::existingRecord(moment, goal->ownerDateCreated, *view);
        if (!record) record = GoalRecord::newInstanceInManagedObjectContext(*view);
        record->updateWithGoal(progressOf(*goal), moment);
        ++goals;
        if (record->completedGoalsValue() == 1) ++completed;
    }
    // A day without active goals is 0 % done, not a NaN.
    const float fraction = goals > 0 ? static_cast<float>(completed) / static_cast<float>(goals) : 0.0f;
    GoalRecord::addSummary(CurrentDate::now(), goals, completed, 0, fraction, *view);
}

bool GoalManager::scheduleDailyReminderNotifications() {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const bool remindersOn = defaults.boolForKey(kPrefKey_notificationsDailyReminderOn);
    const bool goalDaysOnly = defaults.boolForKey(kDefault_notificationsDailyReminderGoalsOnly);

    // How many goals are active on each day ahead.
    std::map<std::int64_t, std::int64_t> goalsOnDay;
    for (const GoalPtr& goal : allGoals_)
        for (const std::int64_t offset : goal->nextMonthOfActiveDays)
            if (offset >= 0 && offset <= Goal::kScheduleDays) ++goalsOnDay[offset];

    const Date now = CurrentDate::now();
    if (auto view = viewContext()) {
        for (const auto& [offset, goals] : goalsOnDay)
            if (offset != 0) GoalRecord::addSummary(now.addingTimeInterval(offset * kDay), goals, 0, 0, 0.0f, *view);
        for (std::int64_t offset = 1; offset <= kLastPlannedSummaryDay; ++offset)
            if (!goalsOnDay.count(offset))
                GoalRecord::addSummary(now.addingTimeInterval(offset * kDay), 0, 0, 0, 0.0f, *view);
    }
    if (!remindersOn) return false;

    const auto time = defaults.objectForKey(kPrefKey_notificationDailyTime).toDate();
    if (!time) {
        devlog("no time set for daily notifications");
        return false;
    }
    const CalendarFields at = CalendarMath::fields(*time);
    const Date base = CalendarMath::settingFields(now, {.hour = at.hour, .minute = at.minute, .second = 0});

    std::int64_t remaining = 0;
    if (auto view = viewContext()) remaining = GoalRecord::summaryStats(now, *view).remainingGoals;
    if (remaining >= 1)
        LocalNotificationManager::sharedInstance().addNotification(
            now.addingTimeInterval(3600), "\U0001F3AF You have " + goalsCount(remaining, remaining >= 2) + " remaining today",
            "You can do it!", notificationIdForDailyReminderWithDays(0), std::nullopt,
            {{kLocalNotificationTargetKey, "Goals"}}, TK_Notification::Category::PracticeReminders);

    const bool todayPassed = base < now;
    for (const auto& [offset, goals] : goalsOnDay) {
        if (offset == 0 && todayPassed) continue;
        scheduleGoalNotificationWithDays(offset, base, goals);
    }
    if (!goalDaysOnly)
        for (std::int64_t offset = 0; offset <= kLastPlainReminderDay; ++offset) {
            if ((offset == 0 && todayPassed) || goalsOnDay.count(offset)) continue;
            scheduleGoalNotificationWithDays(offset, base, 0);
        }
    return true;
}

void GoalManager::scheduleGoalNotificationWithDays(std::int64_t days, Date fromDate, std::int64_t numberOfGoals) {
    const Date moment = fromDate.addingTimeInterval(static_cast<double>(days) * kDay);
    const std::string id = notificationIdForDailyReminderWithDays(days);
    auto& notifications = LocalNotificationManager::sharedInstance();
    if (numberOfGoals < 1) {
        notifications.addNotification(moment, kReminderTitle, "", id, kDailyReminderSound, {{"target", ""}},
                                      TK_Notification::Category::AutoClearable);
        return;
    }
    notifications.addNotification(
        moment, kReminderTitle,
        "\U0001F3AF You have " + goalsCount(numberOfGoals, numberOfGoals != 1) + " to work on today!", id,
        kDailyReminderSound, {{kLocalNotificationTargetKey, "Goals"}}, TK_Notification::Category::PracticeReminders);
}

}  // namespace tickora
