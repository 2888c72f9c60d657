// The list of local notifications planned by the practice goals, reminders and
// the inbox during one run, kept until the scheduler hands it to the desktop's
// notification service. Planning and scheduling happen at different moments
// (goals plan while the application resigns active), so the list is the hand-over.
//
// Main thread only: the planners and the scheduler all run there (a planning
// job in the background hands its entries back to the main queue), so the list
// and the flags take no lock.
//
// Scheduling hands the list to the desktop's notification service
// (SystemNotificationCenter, installed at start-up). Without one, nothing is
// scheduled and permission reads neither granted nor denied.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "messaging/notifications/SystemNotificationCenter.h"
#include "messaging/notifications/TK_Notification.h"

namespace tickora {

// User-info key naming the page a click on the notification opens ("Goals", "PracticeLog").
inline constexpr const char* kLocalNotificationTargetKey = "kLocalNotificationTargetKey";
// The daily practice reminders' identifiers: this followed by the day offset (0 ... 31).
inline constexpr const char* kDailyPracticeReminderPrefix = "Daily_Practice_Reminder-";

// The notification category every request is handed over with.
inline constexpr const char* kTickoraNotificationCategory = "TickoraNotification";
// The missed-practice reminders' identifiers: this followed by the number of days.
inline constexpr const char* kMissedPracticeReminderPrefix = "reminder_days_";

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

    // ---------------------------------------------------------------- the desktop's service
    // None: notifications are unavailable.
    void setSystemCenter(std::shared_ptr<SystemNotificationCenter> center) { center_ = std::move(center); }
    const std::shared_ptr<SystemNotificationCenter>& systemCenter() const { return center_; }
    // The practice planner's full run, installed by the practice goals.
    void setPracticeNotificationRunner(std::function<void()> runner) { practiceRunner_ = std::move(runner); }

    // With the timer-finished flag set: clears it and adds "Playback Finished" 2 s from now.
    void includeTimerFinishedNotificationIfRequired();
    // Playback finished; away from the window the practice notifications are planned.
    void postTickoraFinishedNotification(bool applicationIsActive);
    // Withdraws the pending record and summary notifications.
    void removeAllFuturePracticeNotifications();
    // Withdraws pending and shown missed-practice and daily reminders (0 ... 31 days).
    void removeRelevantLocalNotifications();
    // Reads the service's state again: granted, or neither granted nor denied.
    void setNotificationTypesAllowed();
    // Hands the pending list to the service and empties it; with no service,
    // nothing is scheduled and the list is kept. A desktop does not prompt or
    // refuse, so `completionIfDenied` is kept for the callers' shape only.
    void scheduleIfAllowed(bool allowPromptingUser, bool askForPermissionIfProvisional,
                           std::function<void()> completionIfDenied);

    static std::vector<std::string> practiceRecordAndSummaryIdentifiers();
    static std::vector<std::string> reminderIdentifiers();

    // Forgets every entry and flag (tests); the service stays installed.
    void resetForTesting();

  private:
    void schedule();

    std::vector<TK_Notification> notifications_;
    std::shared_ptr<SystemNotificationCenter> center_;
    std::function<void()> practiceRunner_;
};

}  // namespace tickora
