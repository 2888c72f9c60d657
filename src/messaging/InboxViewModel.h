// The inbox's model. Tickora has no message service to fetch from, so the
// inbox holds no messages and nothing is ever unread; the model still does
// what the rest of the program relies on: whenever it counts, it posts
// "kNC_UpdateUnreadBadgeCount" with "kNC_unreadCount" (0), which clears the
// badges of the tab bar and the library. A background check counts at once.
// Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Observable.h"

namespace tickora {

class InboxViewModel : public ObservableObject {
  public:
    static constexpr const char* kTitle = "Inbox";
    static constexpr const char* kEmptyTitle = "No Messages";
    static constexpr const char* kEmptyMessage =
        "Tickora has no message service, so no messages arrive here. News and tips are in Help and What's "
        "New.";

    struct Message {
        std::int64_t id = 0;
        std::string title;
        bool read = false;
    };

    InboxViewModel(std::int64_t versionInteger, bool adminMode, bool backgroundCheck,
                   std::int64_t initialMessageID);

    const std::vector<Message>& messages() const { return messages_; }
    std::int64_t unreadCount() const;
    // Counts the unread messages and tells the badges.
    void recountUnread();

    std::int64_t versionInteger() const { return versionInteger_; }
    bool adminMode() const { return adminMode_; }
    std::int64_t initialMessageID() const { return initialMessageID_; }

  private:
    std::int64_t versionInteger_;
    bool adminMode_;
    std::int64_t initialMessageID_;
    std::vector<Message> messages_;
};

}  // namespace tickora
