// What shows a notification on the desktop now: the notification server's
// side, without scheduling (a freedesktop server has none). It answers with
// its own id for each notification shown and reports clicks and closings by
// that id. Implemented over D-Bus above; tests install fakes. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "messaging/notifications/TK_Notification.h"

namespace tickora {

class NotificationPoster {
  public:
    // The action a click on the notification's body invokes.
    static constexpr const char* kDefaultAction = "default";

    virtual ~NotificationPoster() = default;
    // A notification server can be reached.
    virtual bool isAvailable() = 0;
    // Shows the notification; `posted` gets the server's id, or none when it failed.
    virtual void notify(const TK_Notification& notification,
                        std::function<void(std::optional<std::uint32_t>)> posted) = 0;
    virtual void close(std::uint32_t serverId) = 0;

    // Set by the owner: a click (action key) and a closing, by server id.
    std::function<void(std::uint32_t serverId, const std::string& actionKey)> actionInvoked;
    std::function<void(std::uint32_t serverId)> notificationClosed;
};

}  // namespace tickora
