#include "messaging/InboxViewModel.h"

#include <algorithm>

#include "app/shell/NavigationNotifications.h"
#include "platform/NotificationCenter.h"

namespace tickora {

InboxViewModel::InboxViewModel(std::int64_t versionInteger, bool adminMode, bool backgroundCheck,
                               std::int64_t initialMessageID)
    : versionInteger_(versionInteger), adminMode_(adminMode), initialMessageID_(initialMessageID) {
    if (backgroundCheck) recountUnread();
}

std::int64_t InboxViewModel::unreadCount() const {
    // Counts the messages whose read flag is false; an empty list gives 0.
    return std::count_if(messages_.begin(), messages_.end(), [](const Message& m) { return !m.read; });
}

void InboxViewModel::recountUnread() {
    // Posts the count in a dictionary under kNC_unreadCount, so listeners read it from the
    // notification's user info.
    NotificationCenter::defaultCenter().post(
        navigation::kNC_UpdateUnreadBadgeCount, nullptr,
        Value(Dictionary{{navigation::kNC_unreadCount, Value(unreadCount())}}));
}

}  // namespace tickora
