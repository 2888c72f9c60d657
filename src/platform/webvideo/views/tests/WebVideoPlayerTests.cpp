// The web view's player on a stub page that speaks the page's protocol without
// going online: commands reach the page over the web channel, its events come
// back through the bridge's rules, and a hostile id never reaches it. Skipped,
// saying why, where the browser engine cannot start. The engine itself is a
// module loaded by the first player: this test program does not link it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>

#include <fstream>

#include "platform/DispatchQueue.h"
#include "platform/webvideo/views/WebVideoModule.h"
#include "platform/webvideo/views/WebVideoPlayer.h"

namespace tickora {
namespace {

// Answers like the real page, from fixed values.
constexpr const char* kStubPage = R"(<!DOCTYPE html><html><body><script>
new QWebChannel(qt.webChannelTransport, function (channel) {
  var bridge = channel.objects.bridge;
  function send(e) { bridge.post(JSON.stringify(e)); }
  bridge.command.connect(function (text) {
    var c = JSON.parse(text);
    if (c.command === "load") { send({event: "ready"}); send({event: "state", state: 5}); send({event: "time", seconds: -4}); }
    if (c.command === "play") { send({event: "state", state: 1}); send({event: "time", seconds: 3.5}); }
    if (c.command === "duration") send({event: "reply", requestId: c.requestId, duration: 212.5});
    if (c.command === "title") send({event: "reply", requestId: c.requestId, title: "Stub <\/script> title"});
    if (c.command === "seek") send({event: "reply", requestId: c.requestId});
  });
  bridge.pageReady();
});
</script></body></html>)";

// The test's application, made and ended within the test as the program's is
// within main: the browser engine, loaded while it lives, shuts down with it.
std::unique_ptr<QApplication> makeApplication() {
    static int argc = 1;
    static char name[] = "tickora_platform_webvideo_views_tests";
    static char* argv[] = {name, nullptr};
    // Chromium's sandbox cannot run as root; only this test process turns it off.
    if (geteuid() == 0) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    WebVideoPlayer::prepareApplication();
    return std::make_unique<QApplication>(argc, argv);
}

// Runs Qt's loop until `done`, at most `seconds` of real time: the page lives
// in the engine's own process, which no virtual clock drives.
bool waitFor(const std::function<bool()>& done, double seconds) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > seconds * 1000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        DispatchQueue::main();  // nothing queued here; the player answers from Qt's loop
    }
    return true;
}

bool webEngineIsMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libQt6WebEngineCore") != std::string::npos) return true;
    return false;
}

TEST(WebVideoPlayerTest, CommandsAndEventsCrossTheChannelOnAStubPage) {
    const auto app = makeApplication();
    auto queue = ManualMainQueue::install();
    EXPECT_FALSE(WebVideoModule::isLoaded());
    EXPECT_FALSE(webEngineIsMapped()) << "the application starts without the web engine";
    WebVideoPlayer player(EmbeddedPlayerSource{"dQw4w9WgXcQ", {}, {}}, EmbeddedPlayerConfiguration(),
                          QString(kStubPage));
    std::vector<EmbeddedPlayerState> states;
    std::vector<double> positions;
    auto a = player.observePlayerState([&](EmbeddedPlayerState s) { states.push_back(s); });
    auto b = player.observePosition(0.5, [&](double p) { positions.push_back(p); });
    ASSERT_TRUE(WebVideoModule::isLoaded()) << WebVideoModule::load().error().localizedDescription;
    EXPECT_TRUE(webEngineIsMapped());
    if (!waitFor([&] { return player.pageIsConnected(); }, 20))
        GTEST_SKIP() << "QtWebEngine could not start a page here (no usable browser process)";

    std::optional<Result<double>> duration;
    std::optional<Result<std::string>> title;
    player.requestDuration([&](Result<double> d) { duration = d; });
    player.requestTitle([&](Result<std::string> t) { title = t; });
    player.play();
    ASSERT_TRUE(waitFor([&] { return duration && title && !positions.empty(); }, 10));
    EXPECT_EQ(duration->value(), 212.5);
    EXPECT_EQ(title->value(), "Stub </script> title");
    EXPECT_EQ(states, std::vector<EmbeddedPlayerState>{EmbeddedPlayerState::ready});
    EXPECT_EQ(positions, std::vector<double>{3.5}) << "a negative time from the page is dropped";
    EXPECT_EQ(player.playbackState(), EmbeddedPlaybackState::playing);

    // A hostile id is never sent: the page gets no load command at all.
    WebVideoPlayer hostile(EmbeddedPlayerSource{"abc'</scrip", {}, {}}, EmbeddedPlayerConfiguration(),
                           QString(kStubPage));
    EXPECT_TRUE(hostile.sentCommands().empty());
    hostile.play();
    for (const auto& command : hostile.sentCommands()) EXPECT_EQ(command.find("</scrip"), std::string::npos);
}

}  // namespace
}  // namespace tickora
