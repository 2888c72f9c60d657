// Puts local notifications to work at start-up: the desktop's notification
// server (over D-Bus) behind the pending list, requests waiting in their
// private file read back, a click opening the page its entry names, the
// practice planner run on resigning active and when playback finishes away
// from the window, and the notification entries of the application delegate,
// the coordinator and the global state. Registers the notification settings
// page. Main thread, once.
#pragma once

#include <functional>
#include <string>

namespace tickora {

class PracticeNotificationsInstall {
  public:
    // `raiseWindow` brings the window forward when a click opens a page.
    static void install(std::function<void()> raiseWindow = {});
    // The page's name as a notification's entry gives it, any case; false for none.
    static bool openPageNamed(const std::string& name);
};

}  // namespace tickora
