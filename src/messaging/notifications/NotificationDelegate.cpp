/*
 * Turns a notification's default action into a page to open, passing the string under the target
 * key to the installed opener.
 */
#include "messaging/notifications/NotificationDelegate.h"

#include "messaging/notifications/LocalNotificationManager.h"
#include "platform/DevLog.h"

namespace tickora {

NotificationDelegate& NotificationDelegate::shared() {
    static NotificationDelegate delegate;
    return delegate;
}

void NotificationDelegate::didReceiveDefaultActionWithUserInfo(const Dictionary& userInfo) {
    const auto target = userInfo.find(kLocalNotificationTargetKey);
    // A missing or non-string target opens nothing and logs nothing; a missing opener or a refused
    // name is logged.
    if (target == userInfo.end() || !target->second.isString()) return;
    const std::string page = target->second.toString();
    if (!opener_ || !opener_(page)) devlog("A notification named no page we know: %s", page.c_str());
}

}  // namespace tickora
