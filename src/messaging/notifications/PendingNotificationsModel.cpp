/*
 * Builds the page's sections from the manager's planned list, one pass per category in a fixed
 * order. A final section lists the service's waiting ids not already shown. Removal is passed
 * straight to the manager.
 */
#include "messaging/notifications/PendingNotificationsModel.h"

#include <set>

#include "messaging/notifications/LocalNotificationManager.h"
#include "platform/Locale.h"

namespace tickora {

namespace {

// The order of the sections on the page.
constexpr TK_Notification::Category kCategoryOrder[] = {
    TK_Notification::Category::Inbox,
    TK_Notification::Category::PracticeReminders,
    TK_Notification::Category::AutoClearable,
    TK_Notification::Category::BackupReminder,
};

}  // namespace

PendingNotificationsModel::PendingNotificationsModel(LocalNotificationManager& manager) : manager_(manager) {}

std::string PendingNotificationsModel::categoryTitle(TK_Notification::Category category) {
    switch (category) {
        case TK_Notification::Category::Inbox:
            return "Inbox";
        case TK_Notification::Category::PracticeReminders:
            return "Practice Reminders";
        case TK_Notification::Category::AutoClearable:
            return "Auto-Clearable";
        case TK_Notification::Category::BackupReminder:
            return "Backup Reminders";
    }
    // Reached only by a value outside the four named categories.
    return "Other";
}

std::vector<PendingNotificationsModel::Section> PendingNotificationsModel::sections() const {
    std::vector<Section> sections;
    // Ids already shown under a category, so the desktop section does not list them again.
    std::set<std::string> listed;
    for (const auto category : kCategoryOrder) {
        Section section{categoryTitle(category), {}};
        for (const TK_Notification& n : manager_.notifications()) {
            if (n.category != category) continue;
            std::string detail = Locale::formatDate(n.fireDate, "yyyy-MM-dd HH:mm");
            // The body and the due time are joined by " · "; with an empty body only the time is
            // shown.
            if (!n.body.empty()) detail = n.body + " · " + detail;
            section.rows.push_back({n.id, n.title, detail});
            listed.insert(n.id);
        }
        if (!section.rows.empty()) sections.push_back(std::move(section));
    }
    if (const auto& center = manager_.systemCenter()) {
        Section scheduled{kScheduledHeader, {}};
        // These rows use the id as their title and have an empty detail, in the order the service
        // returns them.
        for (const std::string& id : center->pendingRequestIdentifiers())
            if (!listed.count(id)) scheduled.rows.push_back({id, id, ""});
        if (!scheduled.rows.empty()) sections.push_back(std::move(scheduled));
    }
    return sections;
}

void PendingNotificationsModel::removeNotificationWithIdentifier(const std::string& identifier) {
    manager_.removeNotificationWithIdentifier(identifier);
}

}  // namespace tickora
