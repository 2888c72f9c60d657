// Delivery to a notification server on a private session bus: a fake server,
// on a connection of its own as another process would be, takes our Notify
// calls and sends the signals a click makes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QStringList>
#include <QVariantMap>

#include "messaging/notifications/DesktopNotificationCenter.h"
#include "messaging/notifications/LocalNotificationManager.h"
#include "messaging/notifications/NotificationDelegate.h"
#include "messaging/notifications/dbus/FreedesktopNotificationPoster.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "ui/helpers/CurrentDate.h"

using namespace tickora;

namespace {

// One QCoreApplication for the whole test binary, made on first use and never deleted; argc and
// argv are static because Qt requires them to stay valid for the application's lifetime.
QCoreApplication& testApplication() {
    static int argc = 1;
    static char name[] = "tickora-notifications-tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    return *application;
}

// Name of a second connection to the session bus, distinct from the shared sessionBus() the poster
// uses, so the fake server is a separate peer with its own unique name.
constexpr const char* kServerConnection = "fake-notification-server";

}  // namespace

// What a desktop's notification server answers; it keeps every call.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
  public:
    // Keeps only the Notify arguments the tests inspect.
    struct Call {
        QString summary;
        QStringList actions;
        QVariantMap hints;
    };
    std::vector<Call> notified;
    std::vector<uint> closed;

  public slots:
    // Takes Notify's eight arguments so ExportAllSlots exports it under that name with the
    // signature the poster calls; the first call returns 40 + 1 = 41, the id the click and close
    // checks use.
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString&,
                const QStringList& actions, const QVariantMap& hints, int) {
        notified.push_back({summary, actions, hints});
        return static_cast<uint>(40 + notified.size());
    }
    void CloseNotification(uint id) { closed.push_back(id); }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("sound")}; }
};

namespace {

class FreedesktopNotificationsTest : public ::testing::Test {
  protected:
    // Skips the whole fixture when no session bus is reachable. Otherwise each test gets a
    // temporary data root, fresh defaults, a pinned clock, and a manager whose system center is a
    // real DesktopNotificationCenter over a real poster.
    void SetUp() override {
        testApplication();
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "No session bus could be reached (run under dbus-run-session to test the "
                            "delivery of notifications)";
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        UserDefaults::resetForTesting();
        now = std::make_unique<ScopedCurrentDate>(Date(750000000));
        // connectToBus under its own name opens a new connection rather than reusing sessionBus(),
        // so the server's messages come from a different sender than the poster's calls.
        server = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            QDBusConnection::SessionBus, QString::fromLatin1(kServerConnection)));
        ASSERT_TRUE(server->isConnected());
        // Sound names resolve to /sounds/<name>, the path the sound-file hint check expects.
        poster = std::make_shared<FreedesktopNotificationPoster>(
            [](const std::string& name) { return "/sounds/" + name; });
        center = std::make_shared<DesktopNotificationCenter>(poster, dir.path() / "pending.plist");
        LocalNotificationManager::sharedInstance().setSystemCenter(center);
        // Records the page a click chooses instead of opening it, and reports success.
        NotificationDelegate::shared().setPageOpener([this](const std::string& page) {
            opened.push_back(page);
            return true;
        });
    }
    // The manager drops the center before center and poster are released. The server gives up the
    // service name and object before its connection closes, so the next test can register them
    // again.
    void TearDown() override {
        NotificationDelegate::shared().setPageOpener({});
        LocalNotificationManager::sharedInstance().setSystemCenter(nullptr);
        LocalNotificationManager::sharedInstance().resetForTesting();
        center.reset();
        poster.reset();
        if (server) {
            server->unregisterService(QString::fromLatin1(kNotificationsService));
            server->unregisterObject(QString::fromLatin1(kNotificationsPath));
            server.reset();
            QDBusConnection::disconnectFromBus(QString::fromLatin1(kServerConnection));
        }
        now.reset();
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    // Only tests that call this have a server; without it the notification service name stays
    // unowned on this bus. The object is registered before the name is claimed.
    void startServer() {
        ASSERT_TRUE(server->registerObject(QString::fromLatin1(kNotificationsPath), &fake,
                                           QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(server->registerService(QString::fromLatin1(kNotificationsService)));
    }
    // Lets both connections and the main queue work until `done` holds (bus
    // round trips are real, so this waits on events, with a time limit).
    template <class Predicate>
    bool until(Predicate done) {
        // The time limit is ten seconds in all; each round lets processEvents run for at most 50
        // ms.
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            // Each round runs the main queue's posted work, then delivers replies and signals on
            // both connections, which share this thread.
            queue->runPending();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (timer.elapsed() > 10000) return false;
        }
        return true;
    }
    // Broadcast from the server's connection, so the signal carries the unique name of the
    // service's current owner and passes the poster's subscription filter.
    void click(uint id, const char* action) {
        QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kNotificationsPath),
                                                         QString::fromLatin1(kNotificationsInterface),
                                                         QStringLiteral("ActionInvoked"));
        signal << id << QString::fromLatin1(action);
        ASSERT_TRUE(server->send(signal));
    }
    // Due now under the pinned clock, with the sound loopInc.wav and the given page under
    // kLocalNotificationTargetKey, in PracticeReminders.
    void addReminder(const std::string& id, const char* page) {
        LocalNotificationManager::sharedInstance().addNotification(
            CurrentDate::now(), std::string("It's Time To Practice!"), "Body", id, std::string("loopInc.wav"),
            Dictionary{{kLocalNotificationTargetKey, Value(page)}},
            TK_Notification::Category::PracticeReminders);
    }

    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> queue;
    std::unique_ptr<ScopedCurrentDate> now;
    std::unique_ptr<QDBusConnection> server;
    FakeNotificationServer fake;
    std::shared_ptr<FreedesktopNotificationPoster> poster;
    std::shared_ptr<DesktopNotificationCenter> center;
    std::vector<std::string> opened;
};

// Skips where the bus can start a real server, since isAvailable would count that as present.
// Without a server the manager must report neither granted nor denied, schedule nothing and leave
// the user's switch on.
TEST_F(FreedesktopNotificationsTest, WithoutAServerNothingIsScheduledAndNothingIsDenied) {
    const auto activatable = QDBusConnection::sessionBus().interface()->activatableServiceNames();
    if (activatable.isValid() && activatable.value().contains(QString::fromLatin1(kNotificationsService)))
        GTEST_SKIP() << "This session bus starts a notification server of its own";
    auto& manager = LocalNotificationManager::sharedInstance();
    UserDefaults::standardUserDefaults().setBool(true, "notificationsRecordsEnabled");
    manager.setNotificationTypesAllowed();
    EXPECT_FALSE(manager.localPermissionsGranted);
    EXPECT_FALSE(manager.localPermissionsDenied);
    addReminder("reminder_days_3", "Goals");
    manager.scheduleIfAllowed(false, false, {});
    EXPECT_TRUE(center->pendingRequestIdentifiers().empty());
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey("notificationsRecordsEnabled"));
}

// 41 is the fake's first id, so after the reminder is shown only the second click below may open a
// page.
TEST_F(FreedesktopNotificationsTest, ADueRequestIsShownAndItsClickOpensItsPage) {
    startServer();
    auto& manager = LocalNotificationManager::sharedInstance();
    manager.setNotificationTypesAllowed();
    ASSERT_TRUE(manager.localPermissionsGranted);

    addReminder("Daily_Practice_Reminder-0", "Goals");
    manager.scheduleIfAllowed(false, false, {});
    ASSERT_TRUE(until([&] { return !center->deliveredIdentifiers().empty(); }));
    ASSERT_EQ(fake.notified.size(), 1u);
    EXPECT_EQ(fake.notified[0].summary, QStringLiteral("It's Time To Practice!"));
    EXPECT_TRUE(fake.notified[0].actions.contains(QStringLiteral("default")));
    EXPECT_EQ(fake.notified[0].hints.value(QStringLiteral("sound-file")).toString(),
              QStringLiteral("/sounds/loopInc.wav"));

    click(99, "default");  // an id we never sent
    click(41, "default");
    // The wait ends at the first opened page; the equality check then shows the click with the
    // unknown id opened nothing.
    ASSERT_TRUE(until([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<std::string>{"Goals"});

    // Withdrawing the reminders closes the one on screen.
    manager.removeRelevantLocalNotifications();
    ASSERT_TRUE(until([&] { return !fake.closed.empty(); }));
    EXPECT_EQ(fake.closed, std::vector<uint>{41});
}

}  // namespace

#include "FreedesktopNotificationsTests.moc"
