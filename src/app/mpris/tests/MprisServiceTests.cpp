// The MPRIS player on a private session bus: a desktop's media controls call it
// as another process would, over a connection of their own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

#include <unistd.h>

#include <chrono>

#include "app/mpris/MprisService.h"
#include "platform/DispatchQueue.h"

using namespace tickora;

namespace {

QCoreApplication& mprisTestApplication() {
    static int argc = 1;
    static char name[] = "tickora-mpris-tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    return *application;
}

class MprisServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mprisTestApplication();
        mainQueue = ManualMainQueue::install();
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "No session bus could be reached (run under dbus-run-session to test the "
                            "media-player service)";
        remote = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("desktop-controls")));
        ASSERT_TRUE(remote->isConnected());
    }
    void TearDown() override {
        remote.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("desktop-controls"));
    }

    // A name of this test run's own, so that a Tickora running on the same bus is not disturbed.
    std::string serviceName() const {
        return std::string(kMprisServiceName) + ".test" + std::to_string(getpid());
    }

    // Calls as a desktop would: a message to the player, answered while this
    // thread (where the player lives) goes on handling events.
    QDBusMessage callPlayer(const char* interface, const char* method, const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QString::fromStdString(serviceName()), QString::fromLatin1(kMprisObjectPath),
            QString::fromLatin1(interface), QString::fromLatin1(method));
        message.setArguments(arguments);
        return remote->call(message, QDBus::BlockWithGui);
    }
    QVariant property(const char* name) {
        const QDBusMessage answer =
            callPlayer("org.freedesktop.DBus.Properties", "Get",
                       {QStringLiteral("org.mpris.MediaPlayer2.Player"), QString::fromLatin1(name)});
        if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return {};
        return answer.arguments().first().value<QDBusVariant>().variant();
    }

    // Past the frame in which transport commands are gathered.
    void nextFrame() { mainQueue->advance(0.05); }

    std::shared_ptr<ManualMainQueue> mainQueue;
    std::unique_ptr<QDBusConnection> remote;
};

}  // namespace

TEST_F(MprisServiceTest, ThePlayerAnswersPlayPauseAndShowsItsState) {
    int playPauses = 0, nexts = 0;
    MprisService::PlaybackStatus status = MprisService::PlaybackStatus::stopped;
    MprisService::Handlers handlers;
    handlers.playPause = [&] {
        ++playPauses;
        status = MprisService::PlaybackStatus::playing;
    };
    handlers.next = [&] { ++nexts; };
    handlers.status = [&] { return status; };
    MprisService service(handlers, serviceName());
    ASSERT_TRUE(service.start());
    EXPECT_TRUE(remote->interface()->isServiceRegistered(QString::fromStdString(serviceName())).value());
    EXPECT_EQ(property("PlaybackStatus").toString(), "Stopped");

    const QDBusMessage answer = callPlayer("org.mpris.MediaPlayer2.Player", "PlayPause");
    EXPECT_EQ(answer.type(), QDBusMessage::ReplyMessage) << answer.errorMessage().toStdString();
    nextFrame();
    EXPECT_EQ(playPauses, 1);
    EXPECT_EQ(property("PlaybackStatus").toString(), "Playing");
    callPlayer("org.mpris.MediaPlayer2.Player", "Next");
    nextFrame();
    EXPECT_EQ(nexts, 1);

    service.setNowPlaying("Groove", true);
    EXPECT_TRUE(property("CanGoNext").toBool());
    EXPECT_TRUE(property("Metadata").isValid());

    service.stop();
    EXPECT_FALSE(remote->interface()->isServiceRegistered(QString::fromStdString(serviceName())).value());
}

TEST_F(MprisServiceTest, ABurstOfCommandsRunsOnlyItsLastAndTheBusStaysAnswered) {
    // Each command costs what starting or stopping the engine costs (about 0.3 ms):
    // run one by one, the burst would hold the main thread for six seconds.
    std::vector<std::string> ran;
    auto costly = [&](const char* name) {
        return [&ran, name] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(300);
            while (std::chrono::steady_clock::now() < until) {
            }
            ran.push_back(name);
        };
    };
    MprisService::Handlers handlers;
    handlers.play = costly("play");
    handlers.pause = costly("pause");
    handlers.playPause = costly("playPause");
    handlers.stop = costly("stop");
    MprisService service(handlers, serviceName());
    ASSERT_TRUE(service.start());

    const char* methods[] = {"Play", "Pause", "PlayPause"};
    for (int i = 0; i < 20'000; ++i) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QString::fromStdString(serviceName()), QString::fromLatin1(kMprisObjectPath),
            QStringLiteral("org.mpris.MediaPlayer2.Player"), QString::fromLatin1(methods[i % 3]));
        message.setAutoStartService(false);
        remote->send(message);
    }
    QDBusMessage last = QDBusMessage::createMethodCall(
        QString::fromStdString(serviceName()), QString::fromLatin1(kMprisObjectPath),
        QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("Stop"));
    remote->send(last);
    // The probe queues behind the burst: its answer comes once the player has
    // read every command, which costs it next to nothing until their frame. The
    // bound leaves room for the bus itself to carry 20,000 messages on a machine
    // busy with a parallel test run (1.2 s was seen), and stays well under the
    // 6 s that running every command's cost would take.
    const auto burstEnd = std::chrono::steady_clock::now();
    EXPECT_TRUE(property("PlaybackStatus").isValid());
    const auto answered = std::chrono::steady_clock::now() - burstEnd;
    EXPECT_LT(answered, std::chrono::seconds(3))
        << std::chrono::duration_cast<std::chrono::milliseconds>(answered).count() << " ms";
    EXPECT_TRUE(ran.empty());
    nextFrame();
    EXPECT_EQ(ran, std::vector<std::string>{"stop"});
    nextFrame();
    EXPECT_EQ(ran.size(), 1u);
}
