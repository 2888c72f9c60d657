/*
 * Gathers planned notifications in `notifications_` as a single shared instance. `addNotification`
 * builds an entry and replaces any pending entry with the same id in place. `schedule()` withdraws
 * the service's requests with those ids, then empties the list into `center_`. The timer-finished
 * flag is set by `postTickoraFinishedNotification` and consumed by
 * `includeTimerFinishedNotificationIfRequired`.
 */
#include "messaging/notifications/LocalNotificationManager.h"

#include <algorithm>

#include "platform/DevLog.h"
#include "platform/Locale.h"
#include "platform/data/UserDefaults.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

namespace {

NotificationDateComponents componentsOf(Date date) {
    // The current locale identifier and time zone, with the calendar fields of the date.
    return {Locale::currentIdentifier(), Locale::currentTimeZone(), CalendarMath::fields(date)};
}

}  // namespace

LocalNotificationManager& LocalNotificationManager::sharedInstance() {
    // A function-local static, built on first use.
    static LocalNotificationManager manager;
    return manager;
}

std::vector<TK_Notification> LocalNotificationManager::takeNotifications() {
    std::vector<TK_Notification> taken;
    // The swap hands back the old contents and leaves the member empty without copying any
    // entries.
    taken.swap(notifications_);
    return taken;
}

void LocalNotificationManager::addNotification(Date date, const std::optional<std::string>& title,
                                               const std::string& body, const std::string& identifier,
                                               const std::optional<std::string>& soundName,
                                               const Dictionary& userInfo, TK_Notification::Category category) {
    // With the test switch on, every entry is due 5 s from now, whatever date was asked for.
    if (UserDefaults::standardUserDefaults().boolForKey(kDefault_testNotificationDelivery))
        date = CurrentDate::now().addingTimeInterval(kTestDeliveryDelaySeconds);

    TK_Notification n;
    n.id = identifier;
    if (title) {
        n.title = *title;
        n.body = body;
    } else {
        n.title = body;
    }
    n.datetime = componentsOf(date);
    n.fireDate = date;
    n.repeats = false;
    // An absent name gives an empty `soundName`; an empty or absent name means no sound.
    n.hasSound = soundName && !soundName->empty();
    n.soundName = soundName.value_or(std::string());
    n.userInfo = userInfo;
    n.category = category;

    // Replacing an entry with the same id keeps its position in the list.
    auto same = std::find_if(notifications_.begin(), notifications_.end(),
                             [&](const TK_Notification& pending) { return pending.id == identifier; });
    if (same != notifications_.end())
        *same = std::move(n);
    else
        notifications_.push_back(std::move(n));
}

void LocalNotificationManager::removeNotificationsOfCategory(TK_Notification::Category category) {
    std::erase_if(notifications_, [category](const TK_Notification& n) { return n.category == category; });
}

void LocalNotificationManager::includeTimerFinishedNotificationIfRequired() {
    // Consumed once. The fixed id "timer_finished" makes a second call replace the first entry
    // rather than add another.
    if (!shouldShowTimerFinishedNotification) return;
    shouldShowTimerFinishedNotification = false;
    addNotification(CurrentDate::now().addingTimeInterval(2), std::nullopt, "Playback Finished", "timer_finished",
                    std::string(), Dictionary{{"target", Value(std::string())}},
                    TK_Notification::Category::AutoClearable);
}

void LocalNotificationManager::postTickoraFinishedNotification(bool applicationIsActive) {
    if (applicationIsActive || localPermissionsDenied) {
        devlog("Playback finished: no notification (%s)", applicationIsActive ? "active" : "denied");
        return;
    }
    // The flag is set before the runner runs, so anything the runner calls already sees it set.
    shouldShowTimerFinishedNotification = true;
    if (practiceRunner_) practiceRunner_();
}

std::vector<std::string> LocalNotificationManager::practiceRecordAndSummaryIdentifiers() {
    return {"bestMonth",
            "bestWeek",
            "bestDay",
            "notificationsMonthlySummary",
            "notificationsWeeklySummary",
            "notificationsDailySummary",
            "best_streak"};
}

std::vector<std::string> LocalNotificationManager::reminderIdentifiers() {
    std::vector<std::string> ids;
    // Offsets 0 through 31 for both prefixes give 64 ids, such as "reminder_days_0" and
    // "Daily_Practice_Reminder-31".
    for (int days = 0; days <= 31; ++days) {
        ids.push_back(kMissedPracticeReminderPrefix + std::to_string(days));
        ids.push_back(kDailyPracticeReminderPrefix + std::to_string(days));
    }
    return ids;
}

void LocalNotificationManager::removeAllFuturePracticeNotifications() {
    if (center_) center_->removePendingRequests(practiceRecordAndSummaryIdentifiers());
}

void LocalNotificationManager::removeRelevantLocalNotifications() {
    if (!center_) return;
    // Reminders already on screen are withdrawn as well as waiting ones.
    const auto ids = reminderIdentifiers();
    center_->removePendingRequests(ids);
    center_->removeDeliveredNotifications(ids);
}

void LocalNotificationManager::setNotificationTypesAllowed() {
    // Both flags are cleared first. Only "granted" can be set here, so "denied" always reads false
    // afterwards.
    localPermissionsGranted = false;
    localPermissionsDenied = false;
    if (center_ && center_->authorizationStatus() == SystemNotificationCenter::Authorization::authorized)
        localPermissionsGranted = true;
    // A desktop without a notification service has not refused anything: the
    // switches stay as the user set them, and nothing is withdrawn.
}

void LocalNotificationManager::scheduleIfAllowed(bool, bool, std::function<void()>) {
    // A desktop has nothing to prompt for and never refuses: without a server
    // nothing is scheduled, and the refusal's handler has no cause to run.
    if (!center_ || center_->authorizationStatus() != SystemNotificationCenter::Authorization::authorized) {
        devlog("No notification service: %zu notifications not scheduled", notifications_.size());
        return;
    }
    // The list is handed over only to a service that reports itself authorized.
    schedule();
}

void LocalNotificationManager::schedule() {
    std::vector<std::string> ids;
    for (const auto& n : notifications_) ids.push_back(n.id);
    // Pending requests under the same ids are withdrawn first. `takeNotifications` then empties
    // the list, so each entry is handed over once.
    center_->removePendingRequests(ids);
    for (const auto& n : takeNotifications()) center_->addRequest(n);
}

// The service and the practice runner stay installed.
void LocalNotificationManager::resetForTesting() {
    notifications_.clear();
    localPermissionsGranted = false;
    localPermissionsDenied = false;
    shouldShowTimerFinishedNotification = false;
}

}  // namespace tickora
