// Two copies of a program on the application object: the second hands its link to
// the first over the user-only socket and exits; SIGTERM ends the first cleanly.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "platform/Paths.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

// Bounds every wait on a child (start, read, finish), so a stuck child fails the test instead of
// hanging it.
constexpr int kTimeoutMs = 20000;

class SingleInstanceTest : public ::testing::Test {
  protected:
    // Owner-only permissions on a temporary runtime folder, plus XDG paths pointing into it, give
    // each test its own socket and data. The offscreen platform lets the children run without a
    // display.
    void SetUp() override {
        uitest::ensureApplication();
        std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path().string()));
        env.insert("XDG_DATA_HOME", QString::fromStdString((runtime.path() / "data").string()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }

    void start(QProcess& process, const QStringList& arguments) {
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        // The probe's path is given by the build as TICKORA_SINGLE_INSTANCE_PROBE.
        process.start(TICKORA_SINGLE_INSTANCE_PROBE, arguments);
        ASSERT_TRUE(process.waitForStarted(kTimeoutMs));
    }

    // Reads lines until one starts with `prefix` (blocking on the child, not sleeping).
    static std::string waitForLine(QProcess& process, const std::string& prefix) {
        while (true) {
            while (process.canReadLine()) {
                std::string line = process.readLine().trimmed().toStdString();
                // rfind at position 0 is a starts-with test; lines that don't match are read and
                // dropped.
                if (line.rfind(prefix, 0) == 0) return line;
            }
            // On timeout, returns a marker string, so the EXPECT_EQ failure names the prefix that
            // never arrived.
            if (!process.waitForReadyRead(kTimeoutMs)) return "<timed out waiting for " + prefix + ">";
        }
    }

    TemporaryDirectory runtime;
    QProcessEnvironment env;
};

TEST_F(SingleInstanceTest, SecondStartHandsItsLinkToTheFirstAndExits) {
    QProcess first;
    start(first, {});
    EXPECT_EQ(waitForLine(first, "launched"), "launched -");
    const auto socket = runtime.path() / "tickora.socket";
    ASSERT_TRUE(std::filesystem::exists(socket));
    // The socket must be readable and writable by its owner only, with no other permission bits
    // set.
    EXPECT_EQ(std::filesystem::status(socket).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    QProcess second;
    start(second, {"tickora://PracticeLog"});
    // The second copy must exit on its own with code 0 after handing over its link.
    ASSERT_TRUE(second.waitForFinished(kTimeoutMs));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAllStandardOutput().toStdString().find("launched"), std::string::npos)
        << "the second copy never launches";

    // The first copy reports the link as "handed", the word the probe prints for a link that came
    // from a second instance.
    EXPECT_EQ(waitForLine(first, "handed"), "handed tickora://PracticeLog");

    ::kill(pid_t(first.processId()), SIGTERM);
    // SIGTERM must reach the delegate's termination hook before the process ends.
    EXPECT_EQ(waitForLine(first, "terminating"), "terminating");
    ASSERT_TRUE(first.waitForFinished(kTimeoutMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
}

TEST_F(SingleInstanceTest, StaleSocketFromACrashIsReplacedAndTheLaunchLinkIsOpened) {
    {
        // A socket file nobody listens on, as a crashed instance leaves behind.
        const std::string path = (runtime.path() / "tickora.socket").string();
        // Binding creates the socket file; closing without unlink leaves it with no listener, as a
        // crash would.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // snprintf truncates to sun_path's size and always ends the path with a terminating null.
        std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
        ASSERT_TRUE(std::filesystem::exists(path));
    }
    // The file is never created. Only its path, with its space, is passed as the launch argument.
    std::filesystem::path file = runtime.path() / "Set list.zef";
    QProcess first;
    start(first, {QString::fromStdString(file.string())});
    // The expected URL is the path with its space percent-encoded.
    const std::string url = "file://" + runtime.path().string() + "/Set%20list.zef";
    EXPECT_EQ(waitForLine(first, "launched"), "launched " + url);
    // A launch link is both reported at launch and opened, in that order.
    EXPECT_EQ(waitForLine(first, "opened"), "opened " + url);
    first.terminate();  // SIGTERM
    ASSERT_TRUE(first.waitForFinished(kTimeoutMs));
    EXPECT_EQ(first.exitCode(), 0);
}

}  // namespace
}  // namespace tickora
