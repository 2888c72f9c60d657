// The program as a user runs it: a running Tickora (no display, no sound card)
// gets a polyrhythm link from a second start of the program over the
// single-instance socket, makes the polyrhythm 0.9 s later and loads it; what it
// made is in the library after it quits.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AppTestSupport.h"
#include "platform/Paths.h"
#include "rhythm/tools/presets/PolyrhythmHelpers.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {
namespace {

constexpr int kHandOverTimeoutMs = 60000;

class LinkHandOverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(home.path() / "runtime");
        std::filesystem::permissions(home.path() / "runtime", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString((home.path() / "runtime").string()));
        env.insert("XDG_DATA_HOME", QString::fromStdString((home.path() / "data").string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((home.path() / "config").string()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        env.insert("TICKORA_AUDIO_BACKEND", "null");
        // These tests follow the program through its developer log.
        env.insert("TICKORA_DEV_LOG", "stderr");
    }
    void start(QProcess& process, const QStringList& arguments) {
        process.setProcessEnvironment(env);
        process.start(TICKORA_PROGRAM, arguments);
        ASSERT_TRUE(process.waitForStarted(kHandOverTimeoutMs));
    }
    // Reads the developer log (stderr) until a line holds `text`; returns it, or "".
    std::string waitForLine(QProcess& process, const std::string& text) {
        while (true) {
            while (process.canReadLine()) {
                std::string line = process.readLine().trimmed().toStdString();
                if (line.find(text) != std::string::npos) return line;
            }
            if (!process.waitForReadyRead(kHandOverTimeoutMs)) return "";
        }
    }
    // The time stamp the developer log opens each line with.
    static QDateTime stampOf(const std::string& line) {
        return QDateTime::fromString(QString::fromStdString(line.substr(0, 23)), "yyyy-MM-dd HH:mm:ss.zzz");
    }

    TemporaryDirectory home;
    QProcessEnvironment env;
};

TEST_F(LinkHandOverTest, APolyrhythmLinkSentToTheRunningInstanceLoadsThreeAgainstFourAtNinety) {
    QProcess running;
    running.setReadChannel(QProcess::StandardError);
    start(running, {});
    ASSERT_NE(waitForLine(running, "loadPersistentStores complete"), "");

    QProcess second;
    start(second, {"tickora://Polyrhythm?tempo=90&rateA=3&rateB=4"});
    ASSERT_TRUE(second.waitForFinished(kHandOverTimeoutMs));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_NE(second.readAllStandardError().toStdString().find("Handed over to the running instance"),
              std::string::npos);

    const std::string matched = waitForLine(running, "Matched DeepLinkType: Polyrhythm");
    const std::string received = waitForLine(running, "Polyrhythm received with params");
    const std::string loaded = waitForLine(running, "Loaded the preset created at 10");
    ASSERT_NE(matched, "");
    ASSERT_NE(received, "");
    EXPECT_NE(loaded, "");
    EXPECT_GE(stampOf(matched).msecsTo(stampOf(received)), 880) << matched << "\n" << received;

    ::kill(pid_t(running.processId()), SIGTERM);
    ASSERT_TRUE(running.waitForFinished(kHandOverTimeoutMs));
    EXPECT_EQ(running.exitCode(), 0);

    // The library the program kept.
    auto queue = ManualMainQueue::install();
    Paths::setRootForTesting(home.path() / "data" / "tickora");
    apptest::resetLaunchShared();
    auto& manager = CoreDataManager::sharedManager();
    apptest::settleQueues(*queue);
    auto preset = Preset::getPresetCreatedOnDate(
        Date::fromTimeIntervalSince1970(Preset::kDefaultPolyrhythmPresetSeconds), *manager.viewContext());
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->tempoValue(), 90);
    ASSERT_TRUE(preset->polyrhythmSettings());
    EXPECT_EQ(preset->polyrhythmSettings()->baseRate, 3);
    EXPECT_EQ(preset->polyrhythmSettings()->polyRate, 4);
    EXPECT_EQ(preset->met0()->getNumberOfNotesInPattern(), 3);
    EXPECT_EQ(preset->met1()->getNumberOfNotesInPattern(), 4);
    preset.reset();
    apptest::resetLaunchShared();
    Paths::setRootForTesting({});
}

// --help and --version answer on stdout and exit, with no display to open.
TEST_F(LinkHandOverTest, HelpAndVersionAnswerWithoutADisplay) {
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    const struct {
        const char* option;
        const char* answer;
    } cases[] = {{"--version", "tickora "}, {"-v", "tickora "}, {"--help", "Usage: tickora"}, {"-h", "Usage: tickora"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        QProcess program;
        start(program, {c.option});
        ASSERT_TRUE(program.waitForFinished(kHandOverTimeoutMs));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(program.readAllStandardOutput().toStdString().rfind(c.answer, 0), 0u);
        EXPECT_EQ(program.readAllStandardError().toStdString(), "");
    }
}

// A start from a terminal says nothing there: the developer log has its file.
TEST_F(LinkHandOverTest, AStartLeavesTheTerminalQuietAndTheDeveloperLogInItsFile) {
    env.remove("TICKORA_DEV_LOG");
    QProcess running;
    start(running, {});
    const auto log = home.path() / "data" / "tickora" / "developer.log";
    std::string text;
    for (int turn = 0; turn < 600 && text.find("loadPersistentStores complete") == std::string::npos; ++turn) {
        running.waitForFinished(100);  // a pause that ends early if the program ends
        std::ifstream in(log);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_NE(text.find("tickora: started"), std::string::npos) << text;
    ::kill(pid_t(running.processId()), SIGTERM);
    ASSERT_TRUE(running.waitForFinished(kHandOverTimeoutMs));
    EXPECT_EQ(running.exitCode(), 0);
    EXPECT_EQ(running.readAllStandardError().toStdString(), "");
    EXPECT_EQ(running.readAllStandardOutput().toStdString(), "");
}

}  // namespace
}  // namespace tickora
