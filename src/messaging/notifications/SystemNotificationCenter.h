// The desktop's side of local notifications as the pending list hands its
// entries over: whether notifications can be shown at all, requests added
// under their identifiers (a new one replaces the request of the same id), and
// withdrawals of requests still waiting or of notifications already shown.
// The desktop service is implemented above (a freedesktop notification server
// over D-Bus); tests install fakes. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "messaging/notifications/TK_Notification.h"

namespace tickora {

class SystemNotificationCenter {
  public:
    // A desktop never refuses notifications the way a phone's settings do: it
    // either has a notification service or not. `unavailable` plans nothing and
    // leaves the user's switches alone.
    enum class Authorization { authorized, unavailable };

    virtual ~SystemNotificationCenter() = default;
    virtual Authorization authorizationStatus() = 0;
    virtual void addRequest(const TK_Notification& request) = 0;
    virtual void removePendingRequests(const std::vector<std::string>& identifiers) = 0;
    virtual void removeDeliveredNotifications(const std::vector<std::string>& identifiers) = 0;
    virtual void removeAllPendingRequests() = 0;
    virtual std::vector<std::string> pendingRequestIdentifiers() const = 0;
};

}  // namespace tickora
