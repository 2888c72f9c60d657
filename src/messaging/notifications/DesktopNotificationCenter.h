// Scheduled notifications on a desktop whose notification server can only show
// a notification now. Requests wait here, in a private file (mode 0600) so
// they outlive a restart, and fire from the main queue while Tickora runs:
// nothing is shown while it is closed, and a request that fell due meanwhile
// is shown at the next start. Withdrawals act on both the waiting requests and
// the notifications already on screen.
//
// A click on a shown notification reaches NotificationDelegate with the user
// information of our own entry; a click the server reports for an id we did
// not post is ignored.
//
// The wait for the next due request is at most a minute at a time, so a
// request a month ahead or a machine that slept is still served on the wall
// clock. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "messaging/notifications/NotificationPoster.h"
#include "messaging/notifications/SystemNotificationCenter.h"
#include "platform/DispatchTimer.h"

namespace tickora {

class DesktopNotificationCenter : public SystemNotificationCenter {
  public:
    static constexpr double kLongestWaitSeconds = 60;
    // What the file may hold: more or larger reads as no waiting requests.
    static constexpr std::size_t kMaxRequests = 512;
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    static constexpr const char* kFileName = "PendingNotifications.plist";

    // The file's default place: the application-support folder.
    static std::filesystem::path defaultFile();

    DesktopNotificationCenter(std::shared_ptr<NotificationPoster> poster, std::filesystem::path file);
    ~DesktopNotificationCenter() override;

    // Reads the waiting requests back and arms the wait (at start-up).
    void load();

    Authorization authorizationStatus() override;
    void addRequest(const TK_Notification& request) override;
    void removePendingRequests(const std::vector<std::string>& identifiers) override;
    void removeDeliveredNotifications(const std::vector<std::string>& identifiers) override;
    void removeAllPendingRequests() override;
    std::vector<std::string> pendingRequestIdentifiers() const override;
    std::vector<std::string> deliveredIdentifiers() const;

    // Shows every request now due (the wait calls it).
    void fireDueRequests();

  private:
    void save() const;
    void arm();
    void didPost(const TK_Notification& request, std::optional<std::uint32_t> serverId);
    void actionInvoked(std::uint32_t serverId, const std::string& actionKey);
    void closed(std::uint32_t serverId);

    std::shared_ptr<NotificationPoster> poster_;
    std::filesystem::path file_;
    std::map<std::string, TK_Notification> pending_;
    // Shown notifications: our id → the server's id and our entry.
    struct Shown {
        std::uint32_t serverId = 0;
        Dictionary userInfo;
    };
    std::map<std::string, Shown> delivered_;
    CancelToken wait_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
