// Two D-Bus interfaces on one object, as MPRIS2 asks: the root interface (who
// the player is) and the player interface (the transport). The player cannot
// seek, has no track list and plays at its own rate; what it offers is fixed, so
// only the play state and the title are ever announced as changed.
#include "app/mpris/MprisService.h"

#include <memory>
#include <utility>

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include "platform/DispatchQueue.h"

namespace tickora {

namespace {

constexpr const char* kRootInterface = "org.mpris.MediaPlayer2";
// Every property this file announces belongs to the player interface, so this name is the first
// argument of each PropertiesChanged signal.
constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";
// One fixed object path serves as mpris:trackid for whatever is loaded, because the player has no
// track list to give tracks ids of their own.
constexpr const char* kTrackPath = "/org/tickora/track/loaded";

// A Handlers with some members left empty makes those commands do nothing instead of calling an
// empty std::function.
void call(const std::function<void()>& handler) {
    if (handler) handler();
}

// Transport commands wait this long; a burst of them runs only its last.
constexpr double kCommandFrameSeconds = 1.0 / 60.0;

}  // namespace

// The object the adaptors hang on; it holds the handlers and the title.
class MprisPlayerObject : public QObject {
  public:
    // Set once by MprisService's constructor and read by both adaptors and by the deferred
    // command.
    MprisService::Handlers handlers;
    // When empty, metadata() leaves out xesam:title.
    QString title;
    // Set by setNowPlaying; it is the answer to both CanGoNext and CanGoPrevious.
    bool inPlaylist = false;

    // A desktop may send thousands of commands at once, and each can start or
    // stop the engine: the commands of one frame collapse into the last, run
    // once on the main queue, so at most one waits and the bus stays answered.
    void command(std::function<void()> MprisService::Handlers::*which) {
        // Each call overwrites the waiting command, so only the last one of a frame runs: Play,
        // Pause and then Stop inside 1/60 s run stop alone.
        pending_ = which;
        // A run is already scheduled, and it will read pending_ when it fires.
        if (scheduled_) return;
        scheduled_ = true;
        // The weak_ptr outlives the object only as an expired handle: alive_ dies with the player,
        // so a run that fires after destruction returns without touching this.
        DispatchQueue::main().asyncAfter(kCommandFrameSeconds, [this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.expired()) return;
            // Cleared before the handler runs, so a command that arrives from here on schedules a
            // fresh frame instead of waiting on this one.
            scheduled_ = false;
            const auto last = std::exchange(pending_, nullptr);
            if (last) call(handlers.*last);
        });
    }

  private:
    // A pointer to one of Handlers' std::function members, or null when nothing waits.
    std::function<void()> MprisService::Handlers::*pending_ = nullptr;
    bool scheduled_ = false;
    // The only owner of this flag; its expiry is what tells the deferred run that the object is
    // gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  public:
    // With no status handler the player reports itself stopped.
    MprisService::PlaybackStatus status() const {
        return handlers.status ? handlers.status() : MprisService::PlaybackStatus::stopped;
    }
    QVariantMap metadata() const {
        QVariantMap data;
        data.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(kTrackPath)));
        if (!title.isEmpty()) data.insert(QStringLiteral("xesam:title"), title);
        return data;
    }
};

// The root interface's fixed answers: CanRaise is true only when a raise handler was given, and
// Quit does nothing, matching CanQuit false.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)

  public:
    // Parented to the player object, so the adaptor is deleted with it; ExportAdaptors at
    // registration is what puts it on the bus.
    explicit MprisRootAdaptor(MprisPlayerObject* player) : QDBusAbstractAdaptor(player), player_(player) {}

    bool canQuit() const { return false; }
    bool canRaise() const { return bool(player_->handlers.raise); }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Tickora"); }
    QString desktopEntry() const { return QStringLiteral("tickora"); }
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }

  public slots:
    void Raise() { call(player_->handlers.raise); }
    void Quit() {}

  private:
    MprisPlayerObject* player_;
};

// The player interface: MinimumRate and MaximumRate read the same rate() as Rate, so the rate
// stays at 1.0, and writes to Rate and Volume are accepted and dropped.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ yes)
    Q_PROPERTY(bool CanPause READ yes)
    Q_PROPERTY(bool CanSeek READ no)
    Q_PROPERTY(bool CanControl READ yes)

  public:
    explicit MprisPlayerAdaptor(MprisPlayerObject* player) : QDBusAbstractAdaptor(player), player_(player) {}

    QString playbackStatus() const {
        return QString::fromLatin1(MprisService::statusText(player_->status()));
    }
    double rate() const { return 1.0; }
    void setRate(double) {}
    double volume() const { return 1.0; }
    void setVolume(double) {}
    qlonglong position() const { return 0; }
    bool canGoNext() const { return player_->inPlaylist; }
    bool canGoPrevious() const { return player_->inPlaylist; }
    bool yes() const { return true; }
    bool no() const { return false; }
    QVariantMap metadata() const { return player_->metadata(); }

  public slots:
    // Each transport slot returns at once and its handler runs a frame later through command(), so
    // the D-Bus reply never waits for the handler.
    void Play() { player_->command(&MprisService::Handlers::play); }
    void Pause() { player_->command(&MprisService::Handlers::pause); }
    void PlayPause() { player_->command(&MprisService::Handlers::playPause); }
    void Stop() { player_->command(&MprisService::Handlers::stop); }
    void Next() { player_->command(&MprisService::Handlers::next); }
    void Previous() { player_->command(&MprisService::Handlers::previous); }
    // Accepted so the calls are answered, and ignored, since CanSeek is false.
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath&, qlonglong) {}
    void OpenUri(const QString&) {}

  signals:
    void Seeked(qlonglong position);

  private:
    MprisPlayerObject* player_;
};

// Holds the player object the adaptors hang on, together with the name and the registration state.
struct MprisService::Bus {
    QString serviceName;
    MprisPlayerObject player;
    bool registered = false;

    void announce(const QVariantMap& changed) const {
        // Nothing is sent before start() or after stop().
        if (!registered) return;
        QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kMprisObjectPath),
                                                         QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("PropertiesChanged"));
        // The PropertiesChanged arguments: the interface, the changed values, and an empty list of
        // invalidated properties.
        signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
        QDBusConnection::sessionBus().send(signal);
    }
};

MprisService::MprisService(Handlers handlers, std::string serviceName) : bus_(std::make_unique<Bus>()) {
    bus_->serviceName = QString::fromStdString(serviceName);
    bus_->player.handlers = std::move(handlers);
    // The adaptors are created with new and owned by the player object as its children; nothing is
    // on the bus until start().
    new MprisRootAdaptor(&bus_->player);
    new MprisPlayerAdaptor(&bus_->player);
}

MprisService::~MprisService() {
    // Releases the name and the object path before the player object is destroyed.
    stop();
}

bool MprisService::start() {
    // A second start() changes nothing and reports success.
    if (bus_->registered) return true;
    QDBusConnection connection = QDBusConnection::sessionBus();
    if (!connection.isConnected()) return false;
    if (!connection.registerObject(QString::fromLatin1(kMprisObjectPath), &bus_->player,
                                   QDBusConnection::ExportAdaptors))
        return false;
    // The object is registered before the name; when the name cannot be had, the object is
    // unregistered again so a failed start leaves nothing on the bus.
    if (!connection.registerService(bus_->serviceName)) {
        connection.unregisterObject(QString::fromLatin1(kMprisObjectPath));
        return false;
    }
    bus_->registered = true;
    return true;
}

void MprisService::stop() {
    if (!bus_->registered) return;
    QDBusConnection connection = QDBusConnection::sessionBus();
    // Undone in reverse order: first the name, then the object path.
    connection.unregisterService(bus_->serviceName);
    connection.unregisterObject(QString::fromLatin1(kMprisObjectPath));
    bus_->registered = false;
}

bool MprisService::isRegistered() const {
    return bus_->registered;
}

void MprisService::playbackStatusChanged() {
    // The status handler is read at call time, so the caller has to change its state before
    // calling this.
    bus_->announce(
        {{QStringLiteral("PlaybackStatus"), QString::fromLatin1(statusText(bus_->player.status()))}});
}

void MprisService::setNowPlaying(const std::string& title, bool inPlaylist) {
    // Stored before the announcement so that metadata() already carries the new title; CanGoNext
    // and CanGoPrevious are sent along because both follow inPlaylist.
    bus_->player.title = QString::fromStdString(title);
    bus_->player.inPlaylist = inPlaylist;
    bus_->announce({{QStringLiteral("Metadata"), bus_->player.metadata()},
                    {QStringLiteral("CanGoNext"), inPlaylist},
                    {QStringLiteral("CanGoPrevious"), inPlaylist}});
}

// Anything other than playing or paused, stopped included, gives "Stopped".
const char* MprisService::statusText(PlaybackStatus status) {
    switch (status) {
        case PlaybackStatus::playing:
            return "Playing";
        case PlaybackStatus::paused:
            return "Paused";
        case PlaybackStatus::stopped:
            break;
    }
    return "Stopped";
}

}  // namespace tickora

#include "MprisService.moc"
