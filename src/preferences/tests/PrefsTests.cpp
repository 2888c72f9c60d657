/*
 * Tests that the static Prefs accessors and setters work through the shared Preferences settings
 * and the defaults store. Reads return raw values or derived flags of the settings, and setters
 * ignore raw values that name no case. Only some setters post a notification, and the orientation
 * query posts one on every call. The flash-reset choice is read from the audio-thread copy, so it
 * can be read before the settings exist.
 */
#include <gtest/gtest.h>

#include "PreferencesFixture.h"
#include "preferences/AudioThreadSettings.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/PreferenceNotifications.h"
#include "preferences/Prefs.h"

using namespace tickora;

class PrefsTest : public PreferencesFixture {};

// Each setting is set on the shared object, then read back through a Prefs accessor of another
// name, which returns its raw value or a flag derived from it.
TEST_F(PrefsTest, OperationsWhoseNamesDifferReadTheirSettings) {
    auto& prefs = Preferences::shared();
    prefs.flashType = FlashType::wholeScreen;
    prefs.defaultTempoNudge = DefaultTempoNudge{7};
    prefs.defaultTempoNudgeHold = DefaultTempoNudgeHold::classical;
    prefs.flashReset = FlashReset::resetEachCycle;
    prefs.shouldSkipCountInWhenReached = false;
    prefs.show4SoundButtons = true;
    prefs.linkMasterToDeviceVolume = false;
    prefs.makeLeftyOption = MakeLeftySettings::letters;
    prefs.minSecondsToLog = MinSecondsToLog::nothing;
    EXPECT_EQ(Prefs::whatToFlash(), 1);
    EXPECT_EQ(Prefs::tempoNudge(), 7);
    EXPECT_EQ(Prefs::tempoNudgeHold(), 1);
    EXPECT_EQ(Prefs::flashResetChoice(), 1);
    EXPECT_FALSE(Prefs::defaultToSkipWhenReached());
    EXPECT_TRUE(Prefs::isShowing4SoundButtons());
    EXPECT_FALSE(Prefs::linkToMasterDeviceVolume());
    EXPECT_FALSE(Prefs::makeLeftyShouldSwitchSounds());
    EXPECT_EQ(Prefs::minSecondsToLog(), 10000);
    EXPECT_EQ(Prefs::seq1CircleColor(), RGBAColor::systemBlue());

    // Of the sound values checked, only 1 turns the flag on.
    for (auto [sound, amazing] : {std::pair{0, false}, {1, true}, {2, false}, {5, false}}) {
        prefs.autoAdvanceSound = sound;
        EXPECT_EQ(Prefs::useFrickinAmazingSound(), amazing) << sound;
    }
}

// 0.35f is not exact in binary, so a float widened to double reads 0.3499999940395355; the test
// expects exactly that.
TEST_F(PrefsTest, BigNumbersAlphaIsTheFloatWidened) {
    Prefs::setBigNumbersAlpha(0.35f);
    EXPECT_EQ(Prefs::bigNumbersAlpha(), 0.3499999940395355);
}

TEST_F(PrefsTest, SupportedOrientationsPostsEveryTimeAndReadsTheStore) {
    // Before the settings exist only a stored value counts, and there is none.
    EXPECT_EQ(Prefs::supportedInterfaceOrientations(), 0u);
    // Creating the settings makes the registered orientation mask available.
    Preferences::shared();
    int rotations = 0;
    // The counter rises once for each rotation-attempted notification posted by the Prefs class
    // object.
    auto observer = observe(
        kNC_rotationAttempted, [&](const Notification&) { ++rotations; }, Prefs::classObject());
    EXPECT_EQ(Prefs::supportedInterfaceOrientations(), 30u);
    EXPECT_EQ(Prefs::supportedInterfaceOrientations(), 30u);
    // Two reads, two posts: the query posts on every call, even when the value is the same.
    EXPECT_EQ(rotations, 2);

    Prefs::setOrientationLock(2);
    EXPECT_EQ(Prefs::supportedInterfaceOrientations(), 2u);
    EXPECT_EQ(Prefs::orientationLockMask(), 2);

    // A negative stored mask is not used.
    defaults().setInteger(-8, kPrefKey_userOrientationLock);
    EXPECT_EQ(Prefs::supportedInterfaceOrientations(), 30u);  // damaged: the registered mask
}

TEST_F(PrefsTest, WritesGoThroughTheSettingsAndIgnoreUndefinedRawValues) {
    // Records the names of the notifications posted while it lives.
    PostedNames posted;
    Prefs::setLibraryTab(1);
    EXPECT_EQ(Prefs::libraryTab(), 1);
    EXPECT_EQ(defaults().integerForKey(kDefault_libraryTab), 1);
    // 7 names no tab, so the write is dropped and the tab stays 1.
    Prefs::setLibraryTab(7);
    EXPECT_EQ(Prefs::libraryTab(), 1);

    Prefs::setPresetSortBy(3);
    Prefs::setPresetSortBy(99);
    EXPECT_EQ(Prefs::presetSortBy(), 3);
    EXPECT_EQ(defaults().integerForKey(kPrefKey_presetSortType), 3);
    Prefs::setPlaylistSortBy(4);
    Prefs::setPlaylistSortAscending(true);
    Prefs::setPresetSortAscending(true);
    Prefs::setIsHapticOn(true);
    Prefs::setIsShowing4SoundButtons(false);
    EXPECT_EQ(Prefs::playlistSortBy(), 4);
    EXPECT_TRUE(Prefs::playlistSortAscending());
    EXPECT_TRUE(Prefs::presetSortAscending());
    EXPECT_TRUE(Prefs::isHapticOn());
    // None of these setters posts a notification.
    EXPECT_TRUE(posted.names.empty());

    Prefs::setIsAudioBusEnabled(true);
    // The audio-bus setter posts under its own key name.
    EXPECT_EQ(posted.names, std::vector<std::string>{"kDefault_audioBusEnabled"});
    EXPECT_TRUE(Prefs::isAudioBusEnabled());
}

TEST_F(PrefsTest, FlashResetIsReadableBeforeTheSettingsExist) {
    // The atomic copy holds the last value published; it never creates the settings.
    AudioThreadSettings::setFlashReset(FlashReset::resetEachBar);
    EXPECT_EQ(Prefs::flashResetChoice(), 2);
}
