/*
 * Tests the log file: each entry is appended as a line feed, a "yyyy-MM-dd HH:mm:ss" stamp, ": "
 * and the message, in a file only the owner can read or write. The display reverses entries to
 * newest first with a blank line between days. It shows "No Log File" when the file is missing or
 * unreadable. Entries from many threads must stay whole. A full file moves aside as one older
 * generation that the display still reads. Audio-unit entries are written only when their
 * preference is on, and a stop reports whole seconds since the first start. writeAt pins the clock
 * so stamps are known.
 */
#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <set>
#include <thread>

#include "ShellFixture.h"
#include "app/shell/LogFile.h"
#include "app/shell/ShellDefaultsKeys.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/DateFormatter.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora::testing {
namespace {

class LogFileTest : public ShellFixture {
  protected:
    // Writes `message` as if at `when` ("yyyy-MM-dd HH:mm:ss", the device's zone).
    static void writeAt(const std::string& when, const std::string& message) {
        ScopedCurrentDate at(*DateFormatter::dateFormatterWithSeconds().dateFromString(when));
        LogFile::write(message);
    }
    static int occurrences(const std::string& text, const std::string& part) {
        int n = 0;
        // The search resumes one character after each hit, so overlapping matches are counted too.
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    static std::string fileText() {
        std::ifstream in(LogFile::logFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(LogFileTest, EntriesShowNewestFirstWithABlankLineBetweenDays) {
    EXPECT_EQ(LogFile::processedLogEntries(), "No Log File");

    writeAt("2024-03-02 09:00:00", "first");
    // The line feed comes before each entry, so the file begins with an empty line and has no
    // trailing newline.
    EXPECT_EQ(fileText(), "\n2024-03-02 09:00:00: first");
    struct stat info {};
    ASSERT_EQ(::stat(LogFile::logFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    writeAt("2024-03-02 13:30:00", "second");
    writeAt("2024-03-02 23:59:59", "third");
    writeAt("2024-03-03 00:00:01", "next day");
    // Only the change of day from the 2nd to the 3rd adds a blank line.
    EXPECT_EQ(LogFile::processedLogEntries(),
              "2024-03-03 00:00:01: next day\n"
              "\n"
              "2024-03-02 23:59:59: third\n"
              "2024-03-02 13:30:00: second\n"
              "2024-03-02 09:00:00: first");

    LogFile::clearContents();
    // After clearing, the display is empty rather than "No Log File".
    EXPECT_EQ(LogFile::processedLogEntries(), "");
    // Bytes that are not valid UTF-8 make the whole file unreadable, and the display falls back to
    // "No Log File".
    std::ofstream(LogFile::logFile(), std::ios::binary) << "\n2024-03-02 09:00:00: \xFF\xFE";
    EXPECT_EQ(LogFile::processedLogEntries(), "No Log File");
}

TEST_F(LogFileTest, EntriesFromManyThreadsLandWhole) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < 1000; ++i)
                LogFile::write("thread " + std::to_string(t) + " entry " + std::to_string(i));
        });
    for (auto& w : writers) w.join();

    // regex_match must cover the whole line, so any two entries run together on one line fail it.
    // The 8 × 1000 pairs must then all be seen.
    const std::regex whole(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d: thread (\d) entry (\d+))");
    std::set<std::string> seen;
    std::istringstream in(fileText());
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "");  // the file starts with the first entry's line feed
    while (std::getline(in, line)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, whole)) << line;
        seen.insert(m[1].str() + "/" + m[2].str());
    }
    EXPECT_EQ(seen.size(), 8000u);
}

TEST_F(LogFileTest, AFullLogMovesAsideAndTheDisplayStillReachesBack) {
    const std::string kilobyte(1000, 'k');
    // Ten more one-kilobyte messages than the cap holds, each with a stamp added as well, so the
    // file must move aside at least once.
    const int entries = static_cast<int>(LogFile::kMaximumBytes / 1000) + 10;
    for (int i = 0; i < entries; ++i) LogFile::write(std::to_string(i) + " " + kilobyte);
    const auto old = LogFile::logFile().parent_path() / LogFile::kOldFileName;
    ASSERT_TRUE(std::filesystem::exists(old));
    EXPECT_LE(std::filesystem::file_size(LogFile::logFile()), LogFile::kMaximumBytes);
    EXPECT_LE(std::filesystem::file_size(old), LogFile::kMaximumBytes);
    const std::string shown = LogFile::processedLogEntries();
    // The display spans both generations: the newest entry from the current file and entry 0 from
    // the older one.
    EXPECT_NE(shown.find(": " + std::to_string(entries - 1) + " k"), std::string::npos);
    EXPECT_NE(shown.find(": 0 k"), std::string::npos);  // still in the older generation

    // Writing twice the cap again keeps only one older generation.
    for (int i = 0; i < 2 * entries; ++i) LogFile::write("again " + kilobyte);
    EXPECT_EQ(LogFile::processedLogEntries().find(": 0 k"), std::string::npos);
    LogFile::clearContents();
    // Clearing also deletes the older generation.
    EXPECT_FALSE(std::filesystem::exists(old));
}

TEST_F(LogFileTest, AudioEntriesFollowTheSettingOthersAlwaysWrite) {
    Preferences::shared().logAudioUnitState = false;
    LogFile::logEnterBackground();
    LogFile::logAudioUnitStarted();
    // With the setting off, neither the background nor the audio-unit start entry is written, so
    // the file is never created.
    EXPECT_FALSE(std::filesystem::exists(LogFile::logFile()));
    LogFile::logTerminate();
    EXPECT_NE(fileText().find(": Terminated"), std::string::npos);

    Preferences::shared().logAudioUnitState = true;
    const Date start = *DateFormatter::dateFormatterWithSeconds().dateFromString("2024-03-02 10:00:00");
    {
        ScopedCurrentDate at(start);
        LogFile::logAudioUnitStarted();
    }
    {
        ScopedCurrentDate at(start.addingTimeInterval(30));
        // A start while a start time is already stored writes nothing and keeps the first time.
        LogFile::logAudioUnitStarted();  // already running: the first start stays
    }
    {
        // 3725.9 s after the first start, the first stop reports 3725 whole seconds, rounded down.
        // The second stop finds no start time and writes a bare "AU Stopped".
        ScopedCurrentDate at(start.addingTimeInterval(3725.9));
        LogFile::logAudioUnitStopped();
        LogFile::logAudioUnitStopped();
    }
    const std::string text = fileText();
    EXPECT_EQ(occurrences(text, ": AU Started"), 1);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex(": AU Stopped after (.+) \n.*: AU Stopped$"))) << text;
    // Whole seconds since the first start.
    EXPECT_EQ(m[1].str(), timeHelperFunctions::timeFormattedFromSeconds(3725, false, true, true, true,
                                                                        timeHelperFunctions::kRoundDown));
    // The stored start time is removed once the audio unit stops.
    EXPECT_TRUE(UserDefaults::standardUserDefaults().objectForKey(kDefault_AudioUnitStartTime).isNull());
}

}  // namespace
}  // namespace tickora::testing
