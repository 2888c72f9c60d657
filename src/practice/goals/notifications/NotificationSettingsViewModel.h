// The state of the notification settings page: whether notifications could not
// be switched on because the desktop refused them. Opening the page counts as
// having seen it (the main screen stops offering it); closing it has the
// notification service's state read again. Main thread; `markNotificationsDenied`
// may be called from any thread and changes the value on the main queue.
#pragma once

#include <memory>

#include "platform/Observable.h"

namespace tickora {

inline constexpr const char* kDefault_notificationsDontAskAgain = "kDefault_notificationsDontAskAgain";

class NotificationSettingsViewModel : public ObservableObject,
                                      public std::enable_shared_from_this<NotificationSettingsViewModel> {
  public:
    static constexpr const char* kDeniedTitle = "You've disabled notifications";
    static constexpr const char* kDeniedMessage =
        "To enable achievements and reminders, go to Settings \u2192 Notifications";

    NotificationSettingsViewModel();
    ~NotificationSettingsViewModel() override;

    Published<bool> notificationsDenied{this, false};
    void markNotificationsDenied();
    // A switch turned on: the pending notifications are scheduled, and a refusal marks the page.
    void notificationSwitchTurnedOn();
};

}  // namespace tickora
