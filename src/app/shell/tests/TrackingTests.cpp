/*
 * Tests how Tracking cleans names and what it writes to the developer log, and tests IDRetriever's
 * installation identifier. The identifier test checks its format and that it is kept in a file
 * only the user can read. It also checks that a forked process reads the same value, and that
 * wiping it makes the next call produce a new one.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>

#include "ShellFixture.h"
#include "app/shell/IDRetriever.h"
#include "app/shell/Tracking.h"

namespace tickora::testing {
namespace {

TEST(Tracking, NamesAreCleanedForEventsAndProperties) {
    // Cleaning drops characters other than letters, digits, '-' and '_', turns each blank into '_'
    // and cuts the result to 39 characters. For example, "Play / Pause!" loses "/" and "!", and
    // its two blanks become "__".
    const std::pair<std::string, std::string> cases[] = {
        {"Play / Pause!", "Play__Pause"},
        {std::string(50, 'a'), std::string(39, 'a')},
        {"Tempo \xE2\x99\xA9 120-bpm_x", "Tempo__120-bpm_x"},  // a note sign goes, blanks stay as "_"
        {"", ""},
    };
    for (const auto& [text, cleaned] : cases)
        EXPECT_EQ(Tracking::alphaNumericNoSpaces(text), cleaned) << text;
}

TEST(Tracking, EventsGoOnlyToTheDeveloperLog) {
    DevLogCapture log;
    Tracking::logEventWithName("song lookup used", {{"count", Value(2)}});
    Tracking::unhandledDeepLink("tickora://nowhere");
    const auto lines = log.lines();
    // unhandledDeepLink writes two lines, a product event naming the link and an analytics event,
    // so there are three lines in all.
    ASSERT_EQ(lines.size(), 3u);
    // rfind(..., 0) == 0 tests for a prefix; the event name has its blanks turned into '_'.
    EXPECT_EQ(lines[0].rfind("Analytics event song_lookup_used ", 0), 0u) << lines[0];
    EXPECT_NE(lines[1].find("Product analytics event unhandledDeepLink"), std::string::npos);
    EXPECT_NE(lines[1].find("tickora://nowhere"), std::string::npos);
    EXPECT_EQ(lines[2].rfind("Analytics event unhandledDeepLink", 0), 0u);
}

using IDRetrieverTest = ShellFixture;

TEST_F(IDRetrieverTest, TheInstallationIdIsStableAcrossRunsAndNeverLoggedInARelease) {
    const std::string id = IDRetriever::getUserID();
    // 39 is "TK_" plus 36 characters of upper-case letters, digits and dashes.
    ASSERT_EQ(id.size(), 39u);
    EXPECT_EQ(id.rfind("TK_", 0), 0u);
    for (char c : id.substr(3)) EXPECT_TRUE(c == '-' || std::isdigit(c) || std::isupper(c)) << id;
    EXPECT_EQ(IDRetriever::getUserID(), id);
    // Kept private to the user.
    const auto permissions = std::filesystem::status(CredentialsFile::path()).permissions();
    EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    // Another process finds the same identifier.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // The child reads the identifier in a new process and writes it to the pipe; _exit keeps the
    // child from running the test framework's teardown.
    const pid_t child = fork();
    if (child == 0) {
        const std::string seen = IDRetriever::getUserID();
        (void)!::write(pipeEnds[1], seen.data(), seen.size());
        _exit(0);
    }
    ::close(pipeEnds[1]);
    char buffer[64] = {};
    // The parent closed its write end, so this read ends once the child has written or exited; a
    // failed read gives an empty string.
    const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
    ::close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), id);

#ifdef NDEBUG
    // In release builds the identifier must not appear in the log.
    EXPECT_FALSE(logged(id));
#endif
    IDRetriever::wipeUID();
    EXPECT_TRUE(logged("Removed UID: true"));
    EXPECT_NE(IDRetriever::getUserID(), id);
}

}  // namespace
}  // namespace tickora::testing
