// Remote actions, pedal ports, the lock-screen transport and the screen lock.
#include <gtest/gtest.h>

#include "MainViewFixture.h"
#include "preferences/Prefs.h"

using namespace tickora;
using namespace tickora::testing;

namespace {

// A pedal mapping that remembers which port index it was asked about.
struct RecordingPortMapping : RemoteDevicePortMapping {
    // Value reported by airturnInSetupMode(); while it is true a port press runs nothing and never
    // asks triggerFunctionForIndex, so asked keeps its earlier entries.
    bool setupMode = false;
    std::int64_t action = 0;
    // Mutable because triggerFunctionForIndex is const but still has to record each index it is
    // asked about.
    mutable std::vector<std::int64_t> asked;
    bool airturnInSetupMode() const override { return setupMode; }
    // Returns the same action for every index, so a test sees which index was asked through asked,
    // not through the action that ran.
    std::int64_t triggerFunctionForIndex(std::int64_t index) const override {
        asked.push_back(index);
        return action;
    }
};

}  // namespace

class RemoteCommandsTest : public MainViewFixture {
  protected:
    // The fixture's main view controller owns the remote dispatcher; every test reaches it through
    // this accessor.
    RemoteCommands& remote() { return mvc->remote(); }
};

TEST_F(RemoteCommandsTest, StartAndStopActOnlyWhenTheyChangeSomethingAndToggleResumesAPause) {
    loadPreset();
    // Uses the numeric action codes as the dispatcher reads them: 11 starts, 12 stops, 8 pauses
    // and 1 toggles.
    remote().executeFunction(12);  // stop while stopped
    EXPECT_FALSE(TKState::isPlaying());
    remote().executeFunction(11);  // start
    EXPECT_TRUE(TKState::isPlaying());
    remote().executeFunction(11);  // start while playing
    EXPECT_TRUE(TKState::isPlaying());

    remote().executeFunction(8);  // pause
    EXPECT_TRUE(TKState::isPaused());
    remote().executeFunction(1);  // toggle while paused resumes
    EXPECT_FALSE(TKState::isPaused());
    EXPECT_TRUE(TKState::isPlaying());

    remote().executeFunction(12);
    EXPECT_FALSE(TKState::isPlaying());
    // Codes outside the handled set must leave playback as it is; this checks only that the
    // stopped state survives 0, 18 and -1.
    for (std::int64_t unknown : {0, 18, -1}) remote().executeFunction(unknown);
    EXPECT_FALSE(TKState::isPlaying());
}

TEST_F(RemoteCommandsTest, ActionsGoToTheScreenOrToTheLibraryThatRunsTheLoadedPlaylistItem) {
    loadPreset();
    mvc->setDelegate(&library);
    // The nudge preference decides how far action 4 moves the tempo; the expected 121 depends on
    // this setting.
    prefs().defaultTempoNudge = DefaultTempoNudge(1);
    remote().executeFunction(4);
    EXPECT_EQ(app().tempoBeingUsed, 121);
    remote().executeFunction(6);
    remote().executeFunction(13);
    remote().executeFunction(3);
    // With no playlist item loaded, actions 6 and 13 reach the screen and action 3 reaches the
    // library delegate, each recorded once and in call order.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"tapTempoActive", "toggleQuickLook"}));
    EXPECT_EQ(library.calls, (std::vector<std::string>{"nextItem"}));

    // Loading a setlist song and draining the main queue hands tempo and start/stop actions to the
    // library, so 5 and 1 arrive as library calls and TKState stays stopped.
    app().loadSetlistSong(item(preset("Song")));
    mainQueue->runPending();
    // Clears the calls made while the song loaded, so only the two actions below are compared.
    library.calls.clear();
    remote().executeFunction(5);
    remote().executeFunction(1);
    EXPECT_EQ(library.calls, (std::vector<std::string>{"tempo down", "toggleStartStop"}));
    EXPECT_FALSE(TKState::isPlaying());
}

TEST_F(RemoteCommandsTest, PlayMetronomePresetDropsUnsavedChangesLoadsTheDefaultAndStarts) {
    loadPreset();
    app().unsavedChanges = true;
    // Action 10 clears the unsaved flag before the default preset loads, so no unsaved-changes
    // prompt stands in the way, and then starts playback.
    remote().executeFunction(10);
    EXPECT_FALSE(app().unsavedChanges);
    EXPECT_TRUE(screen.called("loadDefault"));
    EXPECT_TRUE(TKState::isPlaying());
}

TEST_F(RemoteCommandsTest, APedalPortRunsTheActionMappedToTheIndexBelowIt) {
    loadPreset();
    RecordingPortMapping mapping;
    mapping.action = 11;
    remote().setPortMapping(&mapping);
    // Called before any press so the faked press notification reaches the remote and goes through
    // the port mapping set just above.
    remote().airTurnSetup();
    const auto press = [](std::int64_t port) {
        NotificationCenter::defaultCenter().post(kNC_FakedAirTurnPedalPress, nullptr,
                                                 Value(Dictionary{{kAirTurnPortNumberKey, Value(port)}}));
    };
    press(3);
    // Port 3 is looked up as index 2: ports count from 1 and mapping indices from 0.
    EXPECT_EQ(mapping.asked, (std::vector<std::int64_t>{2}));
    EXPECT_TRUE(TKState::isPlaying());

    // While the pedal-learning page is open nothing runs.
    mapping.setupMode = true;
    mapping.action = 12;
    press(1);
    // Still one entry: in setup mode the mapping is not consulted, and the mapped stop action 12
    // does not run.
    EXPECT_EQ(mapping.asked.size(), 1u);
    EXPECT_TRUE(TKState::isPlaying());
}

// A page turner types Page Up and Page Down; until the remote settings map its
// ports they go back and on, and while text is typed elsewhere they are the text's.
TEST_F(RemoteCommandsTest, APageTurnersPedalsGoBackAndOnUnlessTheKeysArePaused) {
    loadPreset();
    mvc->setDelegate(&library);
    const auto press = [](std::int64_t port) {
        NotificationCenter::defaultCenter().post(kNC_AirTurnPedalPress, nullptr,
                                                 Value(Dictionary{{kAirTurnPortNumberKey, Value(port)}}));
    };
    // Without a port mapping, port 2 goes to the next item and port 1 to the previous one; port 3
    // maps to nothing and adds no call.
    press(2);
    press(1);
    press(3);  // no third pedal
    EXPECT_EQ(library.calls, (std::vector<std::string>{"nextItem", "previousItem"}));
    library.calls.clear();
    // After kAirturnPause the presses are ignored until kAirturnResume is posted.
    NotificationCenter::defaultCenter().post(kAirturnPause);
    press(2);
    EXPECT_TRUE(library.calls.empty());
    NotificationCenter::defaultCenter().post(kAirturnResume);
    press(2);
    EXPECT_EQ(library.calls, (std::vector<std::string>{"nextItem"}));
}

TEST_F(RemoteCommandsTest, TheLockScreenTransportAndTheActionNotificationReachTheDispatcher) {
    loadPreset();
    mvc->setDelegate(&library);
    // The lock-screen play and pause notifications change TKState directly, while next and
    // previous go to the library delegate.
    NotificationCenter::defaultCenter().post(kNC_CCPlay);
    EXPECT_TRUE(TKState::isPlaying());
    NotificationCenter::defaultCenter().post(kNC_CCPause);
    EXPECT_FALSE(TKState::isPlaying());
    NotificationCenter::defaultCenter().post(kNC_CCNext);
    NotificationCenter::defaultCenter().post(kNC_CCPrevious);
    EXPECT_EQ(library.calls, (std::vector<std::string>{"nextItem", "previousItem"}));

    // Must be called before the action notification is posted, or nothing listens for kNC_Action.
    remote().configureListenForExecuteFunctionNotifications();
    NotificationCenter::defaultCenter().post(kNC_Action, nullptr,
                                             Value(Dictionary{{kNC_ActionKey, Value(11)}}));
    EXPECT_FALSE(TKState::isPlaying());  // runs on the main queue
    mainQueue->runPending();
    EXPECT_TRUE(TKState::isPlaying());
}

TEST_F(RemoteCommandsTest, TwoLockTogglesKeepTheButtonUntilFourSecondsAfterTheSecond) {
    // The first toggle turns the lock on, sets the orientation mask to 0 and shows the button at
    // alpha 0.8.
    remote().toggleScreenLock();
    EXPECT_TRUE(screen.lockOn);
    EXPECT_EQ(Prefs::orientationLockMask(), 0);
    EXPECT_DOUBLE_EQ(screen.lockAlpha, 0.8);
    mainQueue->advance(1.0);
    // One second later the second toggle unlocks and restores mask 30; the hide planned by the
    // first toggle, due 4 s after it, must not fire.
    remote().toggleScreenLock();
    EXPECT_FALSE(screen.lockOn);
    EXPECT_EQ(Prefs::orientationLockMask(), 30);
    // 3.9 s after the second toggle the button is still shown; by 4.1 s it is hidden, and the hide
    // counter is back at 0.
    mainQueue->advance(3.9);
    EXPECT_DOUBLE_EQ(screen.lockAlpha, 0.8);
    mainQueue->advance(0.2);
    EXPECT_DOUBLE_EQ(screen.lockAlpha, 0.0);
    EXPECT_EQ(mvc->properties().mNumberOfCallsToHideLockButton, 0);
}

TEST_F(RemoteCommandsTest, ActionTitles) {
    // Titles come from the action code; 18, just past the last deep link, reads "Disabled".
    EXPECT_EQ(remoteDeviceActionTitle(1), "Toggle Start/Stop");
    EXPECT_EQ(remoteDeviceActionTitle(13), "Toggle File Attachment View");
    EXPECT_EQ(remoteDeviceActionTitle(17), "Custom Deep Link 4");
    EXPECT_EQ(remoteDeviceActionTitle(18), "Disabled");
}
