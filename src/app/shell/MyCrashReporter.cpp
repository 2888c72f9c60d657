/*
 * Runs the lock-file crash check and keeps its outcome in an atomic flag that any thread may read.
 * checkForCrash comes first in a launch: either it finds the lock an unclean run left and takes
 * the crash path, or it writes a fresh lock for resignWithoutCrash to remove at a clean end.
 * Crash-client lines are routed to the developer log.
 */
#include "app/shell/MyCrashReporter.h"

#include <atomic>

#include "app/shell/LaunchAlertHoldOff.h"
#include "app/shell/LogFile.h"
#include "app/shell/ShellDefaultsKeys.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/data/AtomicFile.h"
#include "platform/data/UserDefaults.h"
#include "preferences/Preferences.h"
#include "store/CrashReportLog.h"
#include "store/Preset.h"

namespace tickora {

namespace {

std::atomic<bool> gCrashedOnLastUse{false};

}  // namespace

void MyCrashReporter::initializeCrashReporting() {
    CrashReportLog::setWriter([](const std::string& line) { DevLog::write("Crash report: " + line); });
}

void MyCrashReporter::logCrash(const std::string& line) {
    CrashReportLog::write(line);
}

std::optional<std::filesystem::path> MyCrashReporter::getLockFileURL() {
    const auto folder = Paths::documents();
    // Without a documents folder there is no lock path, and both the check and the removal give up
    // after logging.
    if (folder.empty()) return std::nullopt;
    return folder / lockFileName();
}

void MyCrashReporter::checkForCrash() {
    const auto lock = getLockFileURL();
    if (!lock) {
        DevLog::write("Failed to get lock file URL");
        return;
    }
    std::error_code ec;
    // An error from exists counts as no lock, so the launch is treated as clean.
    if (std::filesystem::exists(*lock, ec)) {
        LaunchAlertHoldOff::temporarilyDisableShowingOfLaunchAlerts();
        // The default preset's creation date, so the first load opens it.
        UserDefaults::standardUserDefaults().setObject(Value(Preset::dateForDefaultPreset()),
                                                       kDefault_loadedPreset);
        DevLog::write("Tickora Crashed on last launch");
        LogFile::crashed();
        setCrashStateWithDidCrash(true);
        return;  // the lock stays until this run ends cleanly
    }
    const std::string opened = "App Opened";
    // When writing the lock fails, the flag is left unchanged and the next launch cannot detect a
    // crash of this run.
    if (Status s = AtomicFile::write(*lock, Data(opened.begin(), opened.end()), 0600); !s) {
        DevLog::write("Error writing to lockfile: " + s.error().localizedDescription);
        return;
    }
    setCrashStateWithDidCrash(false);
}

void MyCrashReporter::resignWithoutCrash() {
    const auto lock = getLockFileURL();
    if (!lock) {
        DevLog::write("Failed to get lock file URL");
        return;
    }
    std::error_code ec;
    if (!std::filesystem::exists(*lock, ec)) {
        DevLog::write("No lock file found");
        return;
    }
    DevLog::write("Removing lock file");
    if (!std::filesystem::remove(*lock, ec)) DevLog::write("Delete file error: " + ec.message());
}

void MyCrashReporter::clearCrashState() {
    DevLog::write("Clearing crash state");
    setCrashStateWithDidCrash(false);
}

void MyCrashReporter::setCrashStateWithDidCrash(bool didCrash) {
    DevLog::write(didCrash ? "Setting Crash State - true" : "Setting Crash State - false");
    gCrashedOnLastUse = didCrash;
    // Clearing the flag leaves the sort orders as they are; only a crash resets them.
    if (!didCrash) return;
    auto& preferences = Preferences::shared();
    preferences.playlistSortBy = PlaylistSortBy::created;
    preferences.presetSortBy = PresetSortBy::created;
}

bool MyCrashReporter::appCrashedOnLastUse() {
    return gCrashedOnLastUse;
}

void MyCrashReporter::setAppCrashedOnLastLaunch(bool didCrash) {
    gCrashedOnLastUse = didCrash;
}

}  // namespace tickora
