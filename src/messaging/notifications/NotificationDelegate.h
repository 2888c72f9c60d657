// What a click on one of our notifications does: it opens the page named by the
// entry's "kLocalNotificationTargetKey" ("Goals", "PracticeLog"), whatever the
// case of the name. The page comes from our own entry, never from the
// notification server, and a notification without a page opens nothing.
// The application installs the page opener. Main thread.
#pragma once

#include <functional>
#include <string>

#include "platform/Value.h"

namespace tickora {

class NotificationDelegate {
  public:
    static NotificationDelegate& shared();

    // Opens the page of that name; false when no page has it.
    void setPageOpener(std::function<bool(const std::string& pageName)> opener) {
        opener_ = std::move(opener);
    }
    // The default action of the notification with this user information.
    void didReceiveDefaultActionWithUserInfo(const Dictionary& userInfo);

  private:
    std::function<bool(const std::string&)> opener_;
};

}  // namespace tickora
