// The desktop's notification server over the session bus: the freedesktop
// "org.freedesktop.Notifications" interface. It shows a notification with the
// "default" action (a click on its body) and, when it plays a sound, the
// "sound-file" hint; it closes one by the server's id; and it passes on the
// server's ActionInvoked and NotificationClosed signals, taken only from the
// current owner of the server's name. Calls never wait on the server: replies
// come back on the main thread's event loop.
//
// No session bus, or no server on it, reads as unavailable. Main thread.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include "messaging/notifications/NotificationPoster.h"

namespace tickora {

inline constexpr const char* kNotificationsService = "org.freedesktop.Notifications";
inline constexpr const char* kNotificationsPath = "/org/freedesktop/Notifications";
inline constexpr const char* kNotificationsInterface = "org.freedesktop.Notifications";

class FreedesktopNotificationPoster : public QObject, public NotificationPoster {
    Q_OBJECT
  public:
    static constexpr const char* kApplicationName = "Tickora";
    static constexpr const char* kDesktopEntry = "tickora";

    // `soundFile` turns a sound's name into the path of its file ("" when there is none).
    explicit FreedesktopNotificationPoster(std::function<std::string(const std::string&)> soundFile = {});
    ~FreedesktopNotificationPoster() override;

    bool isAvailable() override;
    void notify(const TK_Notification& notification,
                std::function<void(std::optional<std::uint32_t>)> posted) override;
    void close(std::uint32_t serverId) override;

  private slots:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

  private:
    std::function<std::string(const std::string&)> soundFile_;
    bool connected_ = false;
};

}  // namespace tickora
