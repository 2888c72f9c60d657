// Crashed-last-run detection, and the wrapper of the crash-report client.
//
// A lock file, "lock.tmp" in the documents folder, exists while a run is in
// progress: the launch check creates it, and a clean quit removes it. A run that
// crashed or was killed leaves it behind, and the next launch then opens the
// default preset instead of the remembered one, resets the library's sort orders
// to "date created", holds back launch alerts and writes "App Crashed on last
// launch" to the diagnostics log.
//
// On the phone the lock goes at every "resign active", since the system may end
// a program in the background without a word; a minimised desktop program is
// still running, so only a clean quit (the one quit path) removes it. That also
// catches a crash after the window was minimised once, which the phone cannot.
//
// There is no crash-report service on this platform: the client's log is the
// developer log. Main thread only, except `logCrash`.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tickora {

class MyCrashReporter {
  public:
    // Starts the client (its lines go to the developer log). Once per launch,
    // after the window shows.
    static void initializeCrashReporting();
    // One line for the client's log.
    static void logCrash(const std::string& line);

    // The launch check.
    static void checkForCrash();
    // Removes the lock file: the run ends cleanly.
    static void resignWithoutCrash();
    static void clearCrashState();
    // Sets the flag; true also resets the library's sort orders.
    static void setCrashStateWithDidCrash(bool didCrash);
    static bool appCrashedOnLastUse();
    static bool appCrashedOnLastLaunch() { return appCrashedOnLastUse(); }
    // The flag alone, without the resets.
    static void setAppCrashedOnLastLaunch(bool didCrash);

    static std::string lockFileName() { return "lock.tmp"; }
    static std::optional<std::filesystem::path> getLockFileURL();
};

}  // namespace tickora
