// The list of local notifications planned by the practice goals, reminders and
// the inbox during one run, kept until the scheduler hands it to the desktop's
// notification service. Planning and scheduling happen at different moments
// (goals plan while the application resigns active), so the list is the hand-over.
//
// Main thread only: the planners and the scheduler all run there, so the list
// and the flags take no lock.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messaging/notifications/TK_Notification.h"

namespace tickora {

// User-info key naming the page a click on the notification opens ("Goals", "PracticeLog").
inline constexpr const char* kLocalNotificationTargetKey = "kLocalNotificationTargetKey";
// The daily practice reminders' identifiers: this followed by the day offset (0 ... 31).
inline constexpr const char* kDailyPracticeReminderPrefix = "Daily_Practice_Reminder-";

// Developer switch: deliver every planned notification a few seconds from now.
inline constexpr const char* kDefault_testNotificationDelivery = "kDefault_testNotificationDelivery";

class LocalNotificationManager {
  public:
    // How far ahead notifications land while test delivery is on.
    static constexpr double kTestDeliveryDelaySeconds = 5.0;

    static LocalNotificationManager& sharedInstance();

    // Pending entries in the order added (a replacement keeps its place).
    const std::vector<TK_Notification>& notifications() const { return notifications_; }
    // Empties the list (the scheduler, once the entries are handed over).
    std::vector<TK_Notification> takeNotifications();

    bool localPermissionsGranted = false;
    bool localPermissionsDenied = false;
    bool shouldShowTimerFinishedNotification = false;

    // Adds an entry due at `date`, or replaces the pending one with the same id in
    // place. Without a title the body becomes the title and the body is left empty.
    // A sound is played only when a non-empty name is given.
    void addNotification(Date date, const std::optional<std::string>& title, const std::string& body,
                         const std::string& identifier, const std::optional<std::string>& soundName,
                         const Dictionary& userInfo, TK_Notification::Category category);
    // Drops the entries of one category; the others keep their order.
    void removeNotificationsOfCategory(TK_Notification::Category category);

    // Forgets every entry and flag (tests).
    void resetForTesting();

  private:
    std::vector<TK_Notification> notifications_;
};

}  // namespace tickora
