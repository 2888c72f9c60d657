#include "messaging/notifications/LocalNotificationManager.h"

#include <algorithm>

#include "platform/Locale.h"
#include "platform/data/UserDefaults.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

namespace {

NotificationDateComponents componentsOf(Date date) {
    return {Locale::currentIdentifier(), Locale::currentTimeZone(), CalendarMath::fields(date)};
}

}  // namespace

LocalNotificationManager& LocalNotificationManager::sharedInstance() {
    static LocalNotificationManager manager;
    return manager;
}

std::vector<TK_Notification> LocalNotificationManager::takeNotifications() {
    std::vector<TK_Notification> taken;
    taken.swap(notifications_);
    return taken;
}

void LocalNotificationManager::addNotification(Date date, const std::optional<std::string>& title,
                                               const std::string& body, const std::string& identifier,
                                               const std::optional<std::string>& soundName,
                                               const Dictionary& userInfo, TK_Notification::Category category) {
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
    n.hasSound = soundName && !soundName->empty();
    n.soundName = soundName.value_or(std::string());
    n.userInfo = userInfo;
    n.category = category;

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

void LocalNotificationManager::resetForTesting() {
    notifications_.clear();
    localPermissionsGranted = false;
    localPermissionsDenied = false;
    shouldShowTimerFinishedNotification = false;
}

}  // namespace tickora
