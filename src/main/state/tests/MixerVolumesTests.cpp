// The mixer's faders on the main screen: live changes in the engine, releases in
// the preset, the master volume in the settings, the pans from the settings
// screen, and what the panel shows for the loaded preset.
#include <gtest/gtest.h>

#include "LineModelsFixture.h"
#include "main/state/MainViewNotifications.h"
#include "preferences/PreferenceNotifications.h"

using namespace tickora;
using namespace tickora::testing;

// Adds nothing to LineModelsFixture; the tests reach the engine state through st(), the mixer
// through m() and the recorded panel through lines.panel.
class MixerVolumesTest : public LineModelsFixture {};

// With the link default on, moving rhythm 1's line A fader to 70 is expected to set both lines in
// the engine, write line B's level into the preset and move only the linked fader (panel position
// 2) on screen.
TEST_F(MixerVolumesTest, ALineFaderMovesItsLinkedLineAndThatLinesFader) {
    auto p = loadWithMixer();
    UserDefaults::standardUserDefaults().setBool(true, kLineLinkMet0Key);
    m().mixer().volumeValueChangedTo(70, kTagRhythm1LineA);
    EXPECT_EQ(st().lineVolumeA[slot(0)], 70);
    EXPECT_EQ(st().lineVolumeB[slot(0)], 70);
    EXPECT_EQ(p->met0()->countMainVolumeLevelBValue(), 70);
    EXPECT_EQ(lines.panel.moved, (std::map<std::int64_t, std::int64_t>{{2, 70}}));

    // Without the link only the moved line changes.
    UserDefaults::standardUserDefaults().setBool(false, kLineLinkMet0Key);
    // Clearing the recorded moves lets the emptiness check below see only what the second change
    // does.
    lines.panel.moved.clear();
    m().mixer().volumeValueChangedTo(30, kTagRhythm1LineB);
    EXPECT_EQ(st().lineVolumeA[slot(0)], 70);
    EXPECT_EQ(st().lineVolumeB[slot(0)], 30);
    EXPECT_TRUE(lines.panel.moved.empty());
}

TEST_F(MixerVolumesTest, TheMasterVolumeIsReadCappedAndStoredAtMostFull) {
    prefs().linkMasterToDeviceVolume = false;
    auto& defaults = UserDefaults::standardUserDefaults();
    // Each pair is a stored default and the level read back: 0.0 reads as full volume, 0.5 reads
    // as itself, and 3.0 is capped to 1.0.
    const std::pair<double, float> stored[] = {{0.0, 1.0f}, {0.5, 0.5f}, {3.0, 1.0f}};
    for (auto [value, read] : stored) {
        defaults.setDouble(value, kDefault_MasterVolKey);
        st().masterVolume = 1.01f;  // not read yet
        EXPECT_FLOAT_EQ(m().mixer().masterVolume(), read) << value;
    }
    // A fader value of 150 is past full, so the engine gets 1.0, and releasing the fader stores
    // 1.0 in the defaults rather than 1.5.
    m().mixer().volumeValueChangedTo(150, kTagMasterVolume);
    EXPECT_FLOAT_EQ(st().masterVolume, 1.0f);
    m().mixer().volumeValueFinishedAt(150, kTagMasterVolume);
    EXPECT_DOUBLE_EQ(defaults.doubleForKey(kDefault_MasterVolKey), 1.0);
}

TEST_F(MixerVolumesTest, ASectionHeaderHidesNoFaderAndARhythmShowsOnlyWhatItUses) {
    auto p = loadWithMixer();
    // One rhythm of plain notes: rhythm 2, the accents and every letter hidden.
    const std::set<std::int64_t> unused{12, 13, 8,  7,  9,  6,  10, 5,  11, 4,
                                        3,  20, 17, 21, 16, 22, 15, 19, 18, 14};
    // The loaded preset uses nothing but rhythm 1's plain notes, so every listed position is
    // hidden; the order of the initializer does not matter to a std::set.
    EXPECT_EQ(m().mixerLayout().hiddenFaderPositions(), unused);
    // A custom rudiment of 1, 3, 0 puts letters 1 and 3 in use, so exactly those two positions
    // leave the hidden set.
    p->met0()->setCustomRudimentA(Value(arrayOf({1, 3, 0})));
    auto hidden = unused;
    hidden.erase(7);  // letter 1
    hidden.erase(4);  // letter 3
    EXPECT_EQ(m().mixerLayout().hiddenFaderPositions(), hidden);

    auto section = item(preset("Verse"));
    section->preset()->met0()->clearMetronome();
    app().loadSetlistSong(section);
    // The load finishes on the main queue, so pending work must run before the layout is read.
    mainQueue->runPending();
    ASSERT_TRUE(section->isSectionHeader());
    // A section header clears the hidden set entirely, even though its rhythm 1 was cleared.
    EXPECT_TRUE(m().mixerLayout().hiddenFaderPositions().empty());
}

TEST_F(MixerVolumesTest, ReleasingAnAccentFaderMarksAChangeOnlyWithoutAutoSave) {
    auto p = loadWithMixer();
    // The same change and release run under each auto-save setting; unsavedChanges is reset first
    // so each pass sees only its own release.
    for (bool autoSave : {true, false}) {
        prefs().autoSaveMixerVolumes = autoSave;
        app().unsavedChanges = false;
        m().mixer().volumeValueChangedTo(40, kTagRhythm1Accent);
        m().mixer().volumeValueFinishedAt(40, kTagRhythm1Accent);
        EXPECT_EQ(p->met0()->accentVolumeLevelValue(), 40);
        EXPECT_EQ(app().unsavedChanges, !autoSave);
        if (autoSave) {
            // With auto-save the released level also lands in the undo copy, which is why no
            // unsaved change is left.
            EXPECT_EQ(app().currentlyLoadedPresetUndoVersion()->met0()->accentVolumeLevelValue(), 40);
        }
    }
}

TEST_F(MixerVolumesTest, AllSoundsToMaxForRhythm2LeavesTheCountSoundsAlone) {
    auto p = loadWithMixer();
    // Rhythm 1's letter 9 is set to 30 and rhythm 2's letters 1 to 8 to 10, so the test can tell
    // which line was raised: only rhythm 2 (metronome 1) reaches 100, including its count levels
    // and sound role 5 in that line's engine slot.
    p->met0()->changeVolForStickingLetter(9, 30);
    p->met1()->changeVolForStickingLetters({1, 2, 3, 4, 5, 6, 7, 8}, 10);
    m().mixer().setAllSoundVolumesToMaxForMetronome(1);
    EXPECT_EQ(p->met1()->countMainVolumeLevelValue(), 100);
    EXPECT_EQ(p->met1()->countMainVolumeLevelBValue(), 100);
    for (std::int64_t letter = 1; letter <= 8; ++letter)
        EXPECT_EQ(p->met1()->volForStickingLetter(letter), 100);
    EXPECT_EQ(p->met0()->volForStickingLetter(9), 30);
    EXPECT_EQ(st().soundRoles[slot(1)][5].volume, 100);
}

TEST_F(MixerVolumesTest, PansAndTheVolumeLimitComeFromTheSettingsScreenWithinRange) {
    auto pan = [](std::int64_t item, double value) {
        NotificationCenter::defaultCenter().post(
            kNC_panChanged, nullptr,
            Value(Dictionary{{kNC_panItemToUpdate, Value(item)}, {kNC_panValue, Value(value)}}));
    };
    // A pan value of 1.0 gives a gain divisor of 102, and 0.5 gives 204, that is 102 divided by
    // the value; 0.0 is refused and the divisor keeps 204.
    pan(3, 1.0);
    EXPECT_FLOAT_EQ(st().gainDivisor, 102.0f);
    pan(3, 0.5);
    EXPECT_FLOAT_EQ(st().gainDivisor, 204.0f);
    pan(3, 0.0);  // would make every voice infinitely loud
    EXPECT_FLOAT_EQ(st().gainDivisor, 204.0f);
    // Item 1 stores 0.25 as its pan position, while 7.0 for item 2 and any value for item 4 leave
    // positions 2 and 3 at 0.5.
    pan(1, 0.25);
    EXPECT_FLOAT_EQ(st().panPositions[1], 0.25f);
    pan(2, 7.0);  // out of range: ignored
    pan(4, 0.1);  // no such item
    EXPECT_FLOAT_EQ(st().panPositions[2], 0.5f);
    EXPECT_FLOAT_EQ(st().panPositions[3], 0.5f);
}

TEST_F(MixerVolumesTest, ThePanelShowsThePresetsValuesTitlesAndLinks) {
    auto p = loadWithMixer();
    p->met0()->setCountMainVolumeLevelValue(80);
    p->met0()->changeVolForStickingLetter(3, 55);  // position 4
    p->met1()->setSwingValueValue(0.3f);
    p->updateDelayForMet(1, 12);
    p->swingLinkIsOn(true);
    p->turnStrokeGuideOn(true);
    // The panel is only redrawn on request and through the main queue, hence the explicit update
    // followed by runPending.
    m().mixerLayout().updateMixerVolumes();
    mainQueue->runPending();
    EXPECT_EQ(lines.panel.volumes[1], 80);
    EXPECT_EQ(lines.panel.volumes[4], 55);
    // A swing of 0.3 on rhythm 2 shows as 30, its delay of 12 shows as 12, and position 32 is
    // expected to stay 0.
    EXPECT_EQ(lines.panel.volumes[34], 30);
    EXPECT_EQ(lines.panel.volumes[36], 12);
    EXPECT_EQ(lines.panel.volumes[32], 0);
    EXPECT_TRUE(lines.panel.swingLink);
    // Titles come from the preset: position 7 carries whatever letter rhythm 1 uses for sticking
    // 1.
    EXPECT_EQ(lines.panel.titles[1], "HANDS");
    EXPECT_EQ(lines.panel.titles[13], "LH");
    EXPECT_EQ(lines.panel.titles[7], p->met0()->letterForStickingNum(1));
}

TEST_F(MixerVolumesTest, TheSessionTimerPansAndPlaylistSelectionReachTheirModels) {
    loadWithMixer();
    auto timer = [](const std::string& text) {
        NotificationCenter::defaultCenter().post(kTimerSecondElapsed, nullptr,
                                                 Value(Dictionary{{"timeRemaining", Value(text)}}));
    };
    // Each tick posts the remaining time as text: a non-empty text shows and enables the session
    // item with that title, an empty one hides and disables it, and the next tick shows it again.
    timer("4:59");
    EXPECT_TRUE(lines.sessionItem);
    EXPECT_EQ(lines.sessionTitle, "4:59");
    EXPECT_TRUE(lines.sessionEnabled);
    timer("");
    EXPECT_FALSE(lines.sessionItem);
    EXPECT_FALSE(lines.sessionEnabled);
    timer("4:58");
    EXPECT_TRUE(lines.sessionItem);

    // The mixer lock follows the playlist selection: no playlist item, no lock.
    lines.panel.lock = true;
    NotificationCenter::defaultCenter().post(kNCselectedPlaylistItemsChanged);
    EXPECT_FALSE(lines.panel.lock);
}
