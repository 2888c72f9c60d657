/*
 * Checks that a run killed by SIGKILL is noticed at the next launch check and that a run which
 * quits cleanly is not. Each test forks a child that runs the launch check and then either resigns
 * and exits or kills itself. The parent then runs checkForCrash again, standing in for the next
 * launch. Only files pass state between the two processes. After a kill, the tests expect the
 * loaded-preset date, sorting, log, alert hold and lock file to change. After a clean quit, they
 * expect everything left as SetUp stored it.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ShellFixture.h"
#include "app/shell/LaunchAlertHoldOff.h"
#include "app/shell/LogFile.h"
#include "app/shell/MyCrashReporter.h"
#include "app/shell/ShellDefaultsKeys.h"
#include "store/Preset.h"

namespace tickora::testing {
namespace {

class CrashDetectionTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // What the user had chosen before the run that may crash.
        Preferences::shared().presetSortBy = PresetSortBy::name;
        Preferences::shared().playlistSortBy = PlaylistSortBy::name;
        // A distinct date for the loaded preset, so the tests can tell whether the crash check
        // replaced it.
        UserDefaults::standardUserDefaults().setObject(Value(Date(700'000'000)), kDefault_loadedPreset);
        // Rereads settings from the files, so the child and the later check start from what was
        // persisted and not from in-memory values.
        resetSettings();
    }
    // A run of the program in a child process: the launch check, then either a
    // clean quit or death by SIGKILL.
    void runChild(bool quitCleanly) {
        // The child gets a copy of the parent's memory, so the only crash evidence the parent can
        // see afterwards is what the child leaves on disk.
        const pid_t child = fork();
        if (child == 0) {
            MyCrashReporter::checkForCrash();
            if (quitCleanly) {
                MyCrashReporter::resignWithoutCrash();
                // _exit skips atexit handlers and stdio flushing, so the child never runs the test
                // framework's exit path.
                _exit(0);
            }
            // SIGKILL cannot be caught, so nothing in the child can tidy up the lock, just as in a
            // real crash.
            raise(SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // WIFSIGNALED is true only for the child that killed itself.
        EXPECT_EQ(WIFSIGNALED(status), !quitCleanly);
    }
    Preferences& preferences() { return Preferences::shared(); }
};

TEST_F(CrashDetectionTest, AKilledRunMakesTheNextLaunchOpenTheDefaultPresetAndResetSorting) {
    runChild(false);
    // This check runs in the parent and finds the lock the killed child left behind.
    MyCrashReporter::checkForCrash();

    EXPECT_TRUE(MyCrashReporter::appCrashedOnLastUse());
    EXPECT_EQ(UserDefaults::standardUserDefaults().objectForKey("loadedPreset"),
              Value(Date::fromTimeIntervalSince1970(1)));
    EXPECT_EQ(preferences().presetSortBy(), PresetSortBy::created);
    EXPECT_EQ(preferences().playlistSortBy(), PlaylistSortBy::created);
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey("presetSortType"), 1);
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey("playlistSortType"), 1);
    EXPECT_NE(LogFile::getContents().find(": App Crashed on last launch"), std::string::npos);
    EXPECT_TRUE(LaunchAlertHoldOff::isShowingOfLaunchAlertsDisabled());
    // The alert hold lasts 20 seconds: it is still on at 19.9 and off once the clock reaches 20.1.
    mainQueue->advance(19.9);
    EXPECT_TRUE(LaunchAlertHoldOff::isShowingOfLaunchAlertsDisabled());
    mainQueue->advance(0.2);
    EXPECT_FALSE(LaunchAlertHoldOff::isShowingOfLaunchAlertsDisabled());

    // The lock stays for the whole run after a crash; clearing the flag keeps the sorting.
    EXPECT_TRUE(std::filesystem::exists(*MyCrashReporter::getLockFileURL()));
    // Clearing the crash flag does not restore the user's sorting; creation sorting stays.
    MyCrashReporter::clearCrashState();
    EXPECT_FALSE(MyCrashReporter::appCrashedOnLastUse());
    EXPECT_EQ(preferences().presetSortBy(), PresetSortBy::created);
}

TEST_F(CrashDetectionTest, ACleanQuitLeavesNothingForTheNextLaunch) {
    runChild(true);
    // The child resigned before exiting, so this check finds no stale lock.
    MyCrashReporter::checkForCrash();

    EXPECT_FALSE(MyCrashReporter::appCrashedOnLastUse());
    EXPECT_EQ(UserDefaults::standardUserDefaults().objectForKey("loadedPreset"), Value(Date(700'000'000)));
    EXPECT_EQ(preferences().presetSortBy(), PresetSortBy::name);
    EXPECT_EQ(LogFile::getContents().find("App Crashed"), std::string::npos);
    EXPECT_FALSE(LaunchAlertHoldOff::isShowingOfLaunchAlertsDisabled());
    // This run now holds the lock, written privately.
    const auto lock = *MyCrashReporter::getLockFileURL();
    EXPECT_EQ(lock.filename(), "lock.tmp");
    ASSERT_TRUE(std::filesystem::exists(lock));
    // Resigning deletes this run's lock file, so the next check would again report no crash.
    MyCrashReporter::resignWithoutCrash();
    EXPECT_FALSE(std::filesystem::exists(lock));
}

}  // namespace
}  // namespace tickora::testing
