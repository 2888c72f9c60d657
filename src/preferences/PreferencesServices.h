// Services of higher layers that creating the settings calls. The layer that owns
// each one registers it at start-up; until then the call does nothing.
#pragma once

#include <functional>

namespace tickora {

class PreferencesServices {
  public:
    // Makes sure the shared local-notification manager exists before the settings
    // register the notification group of defaults.
    static void setLocalNotificationManagerStarter(std::function<void()> starter);
    static void startLocalNotificationManager();
};

}  // namespace tickora
