/*
 * Marks the settings page as seen when the model is built, has the allowed notification types read
 * again when it is destroyed, and passes a refused permission back to the page on the main queue.
 */
#include "practice/goals/notifications/NotificationSettingsViewModel.h"

#include "messaging/notifications/LocalNotificationManager.h"
#include "platform/DispatchQueue.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

NotificationSettingsViewModel::NotificationSettingsViewModel() {
    UserDefaults::standardUserDefaults().setBool(true, kDefault_notificationsDontAskAgain);
}

NotificationSettingsViewModel::~NotificationSettingsViewModel() {
    LocalNotificationManager::sharedInstance().setNotificationTypesAllowed();
}

void NotificationSettingsViewModel::markNotificationsDenied() {
    // The update is queued on the main queue and holds only a weak pointer, so it is dropped if
    // the page is gone by then. weak_from_this is empty unless the model is owned by a shared_ptr.
    DispatchQueue::main().async([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->notificationsDenied.set(true);
    });
}

void NotificationSettingsViewModel::notificationSwitchTurnedOn() {
    LocalNotificationManager::sharedInstance().scheduleIfAllowed(true, true, [weak = weak_from_this()] {
        if (auto self = weak.lock()) self->markNotificationsDenied();
    });
}

}  // namespace tickora
