/*
 * Posts, closes and listens to desktop notifications through the session bus's notification
 * server, sending each request as an asynchronous D-Bus call so the main thread never waits on the
 * server. The constructor subscribes to the server's ActionInvoked and NotificationClosed signals.
 * Those arrive in the two private slots, which pass them to the actionInvoked and
 * notificationClosed callbacks when those are set. notify builds the Notify arguments and hands
 * the server's id, or nullopt on failure, to its completion callback. close sends
 * CloseNotification by that id, and isAvailable looks for a running or startable server.
 */
#include "messaging/notifications/dbus/FreedesktopNotificationPoster.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include "platform/DevLog.h"

namespace tickora {

namespace {

// Builds an unsent call addressed to the server's service, object path and interface; the caller
// appends the arguments.
QDBusMessage methodCall(const char* method) {
    return QDBusMessage::createMethodCall(
        QString::fromLatin1(kNotificationsService), QString::fromLatin1(kNotificationsPath),
        QString::fromLatin1(kNotificationsInterface), QString::fromLatin1(method));
}

}  // namespace

FreedesktopNotificationPoster::FreedesktopNotificationPoster(
    std::function<std::string(const std::string&)> soundFile)
    : soundFile_(std::move(soundFile)) {
    // Without a session bus no signals are subscribed and connected_ stays false; notify and close
    // look at the bus again on every call.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // Naming the service makes the bus deliver only what its current owner sends.
    const QString service = QString::fromLatin1(kNotificationsService);
    const QString path = QString::fromLatin1(kNotificationsPath);
    const QString interface = QString::fromLatin1(kNotificationsInterface);
    // connected_ records only whether the ActionInvoked subscription succeeded; with the SLOT
    // macro the slot's signature must match the signal's arguments or Qt refuses the connection.
    connected_ = bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                             SLOT(onActionInvoked(uint, QString)));
    bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                SLOT(onNotificationClosed(uint, uint)));
}

FreedesktopNotificationPoster::~FreedesktopNotificationPoster() = default;

// Checks a name already owned on the bus first, then the bus's list of names it can start on
// demand; an invalid reply to that list reads as unavailable.
bool FreedesktopNotificationPoster::isAvailable() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    const QString service = QString::fromLatin1(kNotificationsService);
    if (bus.interface()->isServiceRegistered(service).value()) return true;
    // A server the bus starts on the first call counts as there.
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(service);
}

void FreedesktopNotificationPoster::notify(const TK_Notification& notification,
                                           std::function<void(std::optional<std::uint32_t>)> posted) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (posted) posted(std::nullopt);
        return;
    }
    // desktop-entry ties the notification to the application's desktop file. sound-file is added
    // only when the request has a sound, a resolver was given and the resolver returns a non-empty
    // path.
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(kDesktopEntry));
    if (notification.hasSound && soundFile_) {
        const std::string file = soundFile_(notification.soundName);
        if (!file.empty()) hints.insert(QStringLiteral("sound-file"), QString::fromStdString(file));
    }
    QDBusMessage message = methodCall("Notify");
    // Arguments in Notify's order: application name, replaces id 0 so the server always makes a
    // new notification, icon, summary, body, actions as key/label pairs, hints, and timeout -1 for
    // the server's default.
    message << QString::fromLatin1(kApplicationName) << uint(0) << QString::fromLatin1(kDesktopEntry)
            << QString::fromStdString(notification.title) << QString::fromStdString(notification.body)
            << QStringList{QString::fromLatin1(kDefaultAction), QStringLiteral("Open")} << hints << int(-1);
    // The watcher is parented to the poster, and the connection's context is the poster, so a
    // reply still outstanding when the poster is destroyed never reaches the lambda.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [posted = std::move(posted), id = notification.id](QDBusPendingCallWatcher* call) {
                const QDBusPendingReply<uint> reply = *call;
                // deleteLater rather than delete, since the watcher is still inside its finished
                // signal.
                call->deleteLater();
                if (reply.isError()) {
                    devlog("Notify %s failed: %s", id.c_str(), reply.error().message().toUtf8().constData());
                    if (posted) posted(std::nullopt);
                    return;
                }
                if (posted) posted(reply.value());
            });
}

// The reply is ignored, including an error for an id the server no longer knows.
void FreedesktopNotificationPoster::close(std::uint32_t serverId) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage message = methodCall("CloseNotification");
    message << uint(serverId);
    bus.asyncCall(message);
}

// Passed on unfiltered: the signal may name any notification the server shows, and matching the id
// to a request is left to the callback.
void FreedesktopNotificationPoster::onActionInvoked(uint id, const QString& actionKey) {
    if (actionInvoked) actionInvoked(id, actionKey.toStdString());
}

// The close reason is dropped; only the id goes on.
void FreedesktopNotificationPoster::onNotificationClosed(uint id, uint) {
    if (notificationClosed) notificationClosed(id);
}

}  // namespace tickora
