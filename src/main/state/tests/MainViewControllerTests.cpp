// The main screen's model as it is made: its subscriptions reach their handlers
// on whichever screen is attached, and it answers the global state's questions.
#include <gtest/gtest.h>

#include "MainViewFixture.h"
#include "main/state/MainViewNotifications.h"
#include "preferences/PreferenceNotifications.h"

using namespace tickora;
using namespace tickora::testing;

class MainViewControllerTest : public MainViewFixture {};

// The session timer, the pans and the playlist selection go to the mixer and
// line models (MixerAndLinesTests).
TEST_F(MainViewControllerTest, EverySubscriptionReachesItsHandler) {
    const std::pair<const char*, const char*> routes[] = {
        {kNC_hideBottomBar, "bottomBarCloseButtonTouched"},
        {kNC_practiceLogDidClose, "updatePracticeLogRelatedElements"},
        {kTriggerMVCmethod, "handleTriggerMethodNotification"},
        {kNShowPlaylist, "showPlaylist"},
        {kNC_viewPresetsWithTag, "viewPresetsWithTag"},
        {kNC_viewPlaylistsWithTag, "viewPlaylistsWithTag"},
        {kLibraryViewDidLoad, "libraryViewDidLoad"},
        {kNC_PresetRenamed, "listenerForPresetWasManuallyRenamed"},
        {kNC_PresetWasLoaded, "listenerForPresetWasLoaded"},
        {kNC_preferencesUpdated, "updateAudioSettingPrefs"},
        {kNC_updateDisplaySettings, "updateDisplaySettingPrefs"},
        {kNC_updateAirturnKeyCommands, "updateAirturnKeyCommands"},
        {kNC_updateDemoFiles, "attemptToDownloadDemoFiles"},
        {kDidFinishLaunchingWithNoOptions, "showDidFinishLaunchingWithNoOptionsAlerts"},
        {kDidBecomeActive, "showDidBecomeActiveAlerts"},
        {kNC_loadingPreset, "aPresetIsLoading"},
        {kNC_showDailyJournal, "showDailyJournal"},
    };
    for (const auto& [name, handler] : routes) {
        screen.calls.clear();
        NotificationCenter::defaultCenter().post(name);
        EXPECT_EQ(screen.calls, (std::vector<std::string>{handler})) << name;
    }

    // The tempo notifications are the tempo setter's.
    loadPreset();
    NotificationCenter::defaultCenter().post(kNC_setTempo, nullptr,
                                             Value(Dictionary{{"tempo", Value(88.0)}}));
    NotificationCenter::defaultCenter().post(kNCTempoEntryFinished);
    mainQueue->runPending();
    EXPECT_EQ(app().tempoBeingUsed, 88);
    EXPECT_TRUE(screen.called("multiplier q"));

    // A screen attached later gets them from then on; none attached, nothing breaks.
    RecordingScreen later;
    mvc->setView(&later);
    NotificationCenter::defaultCenter().post(kNShowPlaylist);
    EXPECT_TRUE(later.called("showPlaylist"));
    mvc->setView(nullptr);
    NotificationCenter::defaultCenter().post(kNShowPlaylist);

    // The lock-screen transport and the audio set-up are the model's own.
    mvc->setDelegate(&library);
    NotificationCenter::defaultCenter().post(kNC_CCNext);
    EXPECT_EQ(library.calls, (std::vector<std::string>{"nextItem"}));
    EXPECT_FALSE(mvc->audio().didSetUp());
    NotificationCenter::defaultCenter().post(kNC_SetUpToneUnit);
    EXPECT_TRUE(mvc->audio().didSetUp());
}

TEST_F(MainViewControllerTest, TheGlobalStateAsksThisScreenAndItsPlayState) {
    EXPECT_EQ(app().mainViewControllerInstance(), mvc.get());
    EXPECT_EQ(mvc->audiobusWrapper(), nullptr);
    EXPECT_TRUE(isOkToStopAudioProcessing(mvc->audiobusWrapper()));
    loadPreset();
    EXPECT_FALSE(AppDataServices::playing());
    transport().start();
    EXPECT_TRUE(AppDataServices::playing());

    // While playing a playlist item waits in the spare holder, after the stretch so far is logged.
    mainQueue->advance(5.0);
    prefs().shouldWaitForNextCycle = true;
    app().loadSetlistSong(item(preset("Next")));
    EXPECT_TRUE(engine.state().backupHolderWaiting());
    EXPECT_EQ(events().size(), 1u);

    mvc.reset();
    EXPECT_EQ(app().mainViewControllerInstance(), nullptr);
}

TEST(TKAudiobusTest, ALinkForTheKitIsRecognisedByItsLowerCaseName) {
    EXPECT_TRUE(TKAudiobus::isAudioBusOpenUrl("audiobus-tickora://connect"));
    EXPECT_TRUE(TKAudiobus::isAudioBusOpenUrl("https://example.org/audiobus/x"));
    EXPECT_FALSE(TKAudiobus::isAudioBusOpenUrl("https://example.org/AUDIOBUS"));
}
