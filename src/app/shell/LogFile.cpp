/*
 * Keeps the diagnostics log on disk: write stamps each message and appends it, rotating the file
 * first when the cap would be crossed, while getContents, processedLogEntries and clearContents
 * read or empty both generations. Every path that touches the files takes gWriteMutex, so a read
 * never sees a half-finished rotation and a clear never races an append. The audio-unit helpers
 * write only while the preference is on. Between a start and a stop they keep the start time in
 * the user defaults so the stop entry can state how long the unit ran.
 */
#include "app/shell/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <vector>

#include "app/shell/ShellDefaultsKeys.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/data/AtomicFile.h"
#include "platform/data/UserDefaults.h"
#include "preferences/Preferences.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/DateFormatter.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

std::mutex gWriteMutex;  // one entry at a time, and never during a rotation

// Read on every call, so switching the preference takes effect with the next event.
bool logsAudioUnitState() {
    return Preferences::shared().logAudioUnitState();
}

// ICU's U8_NEXT sets c to a negative value on an ill-formed or truncated sequence, so one bad byte
// anywhere rejects the whole text; an empty text counts as UTF-8.
bool isUtf8(const std::string& text) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

// The whole file; false when it cannot be read.
bool readWhole(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // An empty file reads as success with an empty string; only a hard stream error after opening
    // fails.
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Moves a full log aside so the next entry starts a new one. Under gWriteMutex.
void rotateIfFull(const fs::path& file, std::size_t incoming) {
    std::error_code ec;
    // A missing file gives an error code and no rotation, since the next open creates it. Example
    // with the 1,048,576-byte cap: a 1,048,500-byte log and an 80-byte entry total 1,048,580, so
    // the log is moved aside; a total of exactly the cap stays.
    const auto size = fs::file_size(file, ec);
    if (ec || size + incoming <= LogFile::kMaximumBytes) return;
    // The rename replaces any earlier old file, so only one older generation survives; if it
    // fails, the entry is still appended to the full file.
    fs::rename(file, file.parent_path() / LogFile::kOldFileName, ec);
    if (ec) devlog("Could not move the full log aside: %s", ec.message().c_str());
}

// The first space-separated word after any leading spaces, the rest of the line when no further
// space follows, and empty for an all-space line; processedLogEntries uses it as an entry's date.
std::string firstWord(const std::string& line) {
    const auto start = line.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    return line.substr(start, line.find(' ', start) - start);
}

}  // namespace

fs::path LogFile::logFile() {
    return Paths::documents() / kFileName;
}

std::string LogFile::timeStamp() {
    return DateFormatter::dateFormatterWithSeconds().stringFromDate(CurrentDate::now());
}

void LogFile::write(const std::string& message) {
    // The stamp and the text are built before taking the lock, which then covers only the rotation
    // and the write.
    const std::string entry = "\n" + timeStamp() + ": " + message;
    const fs::path file = logFile();
    std::lock_guard lock(gWriteMutex);
    rotateIfFull(file, entry.size());
    // O_NOFOLLOW makes the open fail when log.txt is a symbolic link; the 0600 mode applies only
    // when the file is created.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        devlog("Could not open %s: %s", file.c_str(), std::strerror(errno));
        return;
    }
    // One write per entry: with O_APPEND it lands whole at the end.
    if (::write(fd, entry.data(), entry.size()) != static_cast<ssize_t>(entry.size()))
        devlog("Could not write to %s: %s", file.c_str(), std::strerror(errno));
    ::close(fd);
}

std::string LogFile::getContents() {
    const fs::path file = logFile();
    std::string older, current;
    std::lock_guard lock(gWriteMutex);
    // Both reads happen under the write lock, so no rotation can move a file between them. An
    // empty current file still counts as present, so an existing but empty log returns an empty
    // string rather than kNoLogFile.
    const bool hasOlder = readWhole(file.parent_path() / kOldFileName, older);
    const bool hasCurrent = readWhole(file, current);
    if (!hasOlder && !hasCurrent) return kNoLogFile;
    std::string contents = older + current;
    return isUtf8(contents) ? contents : kNoLogFile;
}

std::string LogFile::processedLogEntries() {
    std::vector<std::string> lines;
    // Blank lines are dropped, among them the one each entry's leading newline leaves at the start
    // of the file; a message that itself holds newlines yields several lines, each handled alone.
    std::istringstream in(getContents());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(std::move(line));

    std::string out;
    std::string previousDate;
    bool first = true;
    // Walks backwards so the newest line comes first. Example: entries dated D1, D1, D2 come out
    // as D2, an empty line, D1, D1. kNoLogFile comes through as its single line.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const std::string date = firstWord(*it);
        if (!first) {
            // An all-space previous line has an empty date and adds no day break.
            if (!previousDate.empty() && previousDate != date) out += "\n";
            out += "\n";
        }
        out += *it;
        previousDate = date;
        first = false;
    }
    return out;
}

void LogFile::clearContents() {
    const fs::path file = logFile();
    std::lock_guard lock(gWriteMutex);
    std::error_code ec;
    // A missing old file is fine here, so the error is ignored; the current file is then replaced
    // by an empty one rather than removed, keeping mode 0600.
    fs::remove(file.parent_path() / kOldFileName, ec);
    if (Status s = AtomicFile::write(file, Data{}, 0600); !s)
        devlog("Could not clear the log: %s", s.error().localizedDescription.c_str());
}

void LogFile::logEnterBackground() {
    if (logsAudioUnitState()) write("Entered Background");
}

void LogFile::logEnterForeground() {
    if (logsAudioUnitState()) write("Entered Foreground");
}

void LogFile::logAudioUnitStarted() {
    if (!logsAudioUnitState()) return;
    auto& defaults = UserDefaults::standardUserDefaults();
    // A stored start time means a start without a matching stop; the earlier time is kept and
    // nothing enters the log.
    if (!defaults.objectForKey(kDefault_AudioUnitStartTime).isNull()) {
        devlog("AU was already running");
        return;
    }
    defaults.setObject(Value(CurrentDate::now()), kDefault_AudioUnitStartTime);
    write("AU Started");
}

void LogFile::logAudioUnitStopped() {
    if (!logsAudioUnitState()) return;
    auto& defaults = UserDefaults::standardUserDefaults();
    const auto started = defaults.objectForKey(kDefault_AudioUnitStartTime).toDate();
    // With no stored start, as when the preference was off at the start, the stop is logged
    // without a duration.
    if (!started) {
        write("AU Stopped");
        return;
    }
    // The cast drops the fraction: 90.7 seconds becomes 90.
    const auto seconds = static_cast<std::int64_t>(CurrentDate::now().timeIntervalSince(*started));
    std::string running = timeHelperFunctions::timeFormattedFromSeconds(seconds, false, true, true, true,
                                                                        timeHelperFunctions::kRoundDown);
    if (running.empty()) running = "unknown";
    write("AU Stopped after " + running + " ");
    // Removed only after the entry is written, so the next logAudioUnitStarted is accepted again.
    defaults.removeObjectForKey(kDefault_AudioUnitStartTime);
}

void LogFile::logSamplerStateWithStarted(bool started) {
    if (logsAudioUnitState()) write(started ? "Sampler Started" : "Sampler Stopped");
}

void LogFile::logAudioUnitWaitingTillSamplesClearToStop() {
    if (logsAudioUnitState()) write("Waiting For Samples To Finish");
}

void LogFile::logTerminate() {
    write("Terminated");
}

void LogFile::crashed() {
    write("App Crashed on last launch");
}

void LogFile::logInterruptionListener() {
    write("Interruption Listener");
}

}  // namespace tickora
