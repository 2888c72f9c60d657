// What the application delegate asks of subsystems above the shell at launch, in
// the life-cycle hooks and once the store is ready: the practice log, goals and
// their reminders, the practice timer, the inbox's notifications, remote
// settings and the library's counts. Each subsystem installs its entries at
// start-up; an entry nobody installed is skipped, so the delegate runs the same
// steps in the same order whichever subsystems exist. Main thread.
#pragma once

#include <functional>

namespace tickora {

struct ApplicationDelegateServices {
    // Launch: the notification categories and their actions (the inbox).
    std::function<void()> configureNotifications;
    // Resigning active: the goal records refreshed and practice reminders
    // rescheduled (goals), then the library's preset counts logged.
    std::function<void()> handleAllNotificationScheduling;
    std::function<void()> logPresetCounts;
    // Becoming active, in this order: a running practice countdown resumed, the
    // notification permissions read again, the remote settings fetched, and the
    // pending and delivered reminders removed.
    std::function<void()> resumeTimerIfNeeded;
    std::function<void()> setNotificationTypesAllowed;
    std::function<void()> updateFromRemoteDefaults;
    std::function<void()> removeRelevantLocalNotifications;
    // Store ready: the practice log's filter back to its defaults, and the
    // streaks brought up to date from the log.
    std::function<void()> practiceLogDefaultSetup;
    std::function<void()> syncStreaksFromPracticeLogIfNeeded;

    // Replaces every entry (a subsystem adds its own to `installed()` first).
    static void install(ApplicationDelegateServices services);
    static const ApplicationDelegateServices& installed();
    // Runs an entry when it is installed.
    static void run(const std::function<void()> ApplicationDelegateServices::*entry);
    static void resetForTesting();
};

}  // namespace tickora
