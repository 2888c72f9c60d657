// The diagnostics log: "log.txt" in the documents folder, one time-stamped entry
// per noteworthy event, which any part of the program may add. The main screen and
// the diagnostics screen show it ("System Log") and the latter clears it.
//
// Each entry is "\n" + "yyyy-MM-dd HH:mm:ss" + ": " + the message, appended with
// one write to a file opened with O_APPEND and mode 0600, under a process-wide
// lock, so entries from several threads land whole. The log is capped: an entry
// that would take "log.txt" past kMaximumBytes first moves it to "log.old.txt"
// (replacing the one before), so the two never hold more than twice the cap
// while the display still reaches back one generation.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tickora {

class LogFile {
  public:
    static constexpr std::uintmax_t kMaximumBytes = 1u << 20;
    static constexpr const char* kFileName = "log.txt";
    static constexpr const char* kOldFileName = "log.old.txt";
    static constexpr const char* kNoLogFile = "No Log File";

    static std::filesystem::path logFile();
    // Appends one entry. Failures go to the developer log; the caller never hears.
    static void write(const std::string& message);
    // Now, "yyyy-MM-dd HH:mm:ss" in the device's zone.
    static std::string timeStamp();
    // The older generation then the current file; "No Log File" when there is no
    // log or it is not UTF-8.
    static std::string getContents();
    // The entries newest first, an empty line between days.
    static std::string processedLogEntries();
    // Empties the log (both generations).
    static void clearContents();

    // Written only while the setting logAudioUnitState is on.
    static void logEnterBackground();
    static void logEnterForeground();
    static void logAudioUnitStarted();
    static void logAudioUnitStopped();
    static void logSamplerStateWithStarted(bool started);
    static void logAudioUnitWaitingTillSamplesClearToStop();
    // Always written.
    static void logTerminate();
    static void crashed();
    static void logInterruptionListener();
};

}  // namespace tickora
