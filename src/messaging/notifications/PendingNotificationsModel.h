// What the pending-notifications page (a developer page of the settings)
// lists: the notifications planned but not yet handed to the desktop, grouped
// by category in the categories' order, each in the order it was added; then
// the requests already waiting with the desktop's service, by identifier.
// Removing one withdraws it from wherever it waits. Main thread.
#pragma once

#include <string>
#include <vector>

#include "messaging/notifications/TK_Notification.h"

namespace tickora {

class LocalNotificationManager;

class PendingNotificationsModel {
  public:
    static constexpr const char* kTitle = "Pending Notifications";
    static constexpr const char* kScheduledHeader = "Scheduled on the Desktop";
    static constexpr const char* kEmpty = "No notifications are pending.";

    struct Row {
        std::string identifier;
        std::string title;
        // The body, and when it is due ("yyyy-MM-dd HH:mm").
        std::string detail;
    };
    struct Section {
        std::string header;
        std::vector<Row> rows;
    };

    explicit PendingNotificationsModel(LocalNotificationManager& manager);

    // The sections that have rows.
    std::vector<Section> sections() const;
    bool isEmpty() const { return sections().empty(); }
    void removeNotificationWithIdentifier(const std::string& identifier);

    static std::string categoryTitle(TK_Notification::Category category);

  private:
    LocalNotificationManager& manager_;
};

}  // namespace tickora
