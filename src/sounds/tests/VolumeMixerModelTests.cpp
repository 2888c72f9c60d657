// The mixer's tables, the menu filter over the host's hidden faders, the
// buttons that follow their groups, the next/previous fader, and the giant
// fader's rules.
#include <gtest/gtest.h>

#include <cmath>

#include "sounds/GiantFaderModel.h"
#include "sounds/SoundsDefaults.h"
#include "sounds/VolumeMixerModel.h"

namespace tickora::sounds {
namespace {

// Each test swaps the process-wide sounds defaults for a fresh in-memory store and restores the
// previous one on teardown, so settings the mixer writes do not leak between tests.
class VolumeMixerModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = soundsDefaults();
        setSoundsDefaults(defaults);
    }
    void TearDown() override { setSoundsDefaults(previous); }
    std::shared_ptr<InMemorySoundsDefaults> defaults = std::make_shared<InMemorySoundsDefaults>();
    std::shared_ptr<SoundsDefaults> previous;
    VolumeMixerModel mixer;
};

TEST_F(VolumeMixerModelTest, LetterFadersCarryTheirChannelsAndTitles) {
    const auto& faders = VolumeMixerModel::faders();
    // There are 37 fader positions, numbered 0 to 36.
    ASSERT_EQ(faders.size(), 37u);
    // Indexed by channel offset k, so offset 0 has the title "?".
    const std::vector<std::string> letters = {"?", "L", "R", "H", "K", "l", "r", "\u0127", "\u0138"};
    // Letter k of rhythm 1 is channel 107 + k, of rhythm 2 115 + k, in the on-screen orders.
    std::vector<int> rhythm1, rhythm2;
    // Collects the channel offsets of sections 2 and 4 in fader order, and checks the default
    // title and letter font of each letter fader.
    for (const auto& f : faders) {
        if (f.section == 2) rhythm1.push_back(int(f.channel) - 107);
        if (f.section == 4) rhythm2.push_back(int(f.channel) - 115);
        if (f.section == 2 || f.section == 4) {
            const int k = int(f.channel) - (f.section == 2 ? 107 : 115);
            EXPECT_EQ(f.defaultTitle, letters[std::size_t(k)]);
            EXPECT_TRUE(f.letterFont);
        }
    }
    // The two rhythms lay out their letters in different on-screen orders.
    EXPECT_EQ(rhythm1, (std::vector<int>{3, 5, 7, 1, 2, 8, 6, 4}));
    EXPECT_EQ(rhythm2, (std::vector<int>{5, 7, 1, 3, 4, 2, 8, 6}));
    // Position 32 sits in the delay group with neither title nor channel.
    EXPECT_EQ(faders[32].section, 8);
    EXPECT_EQ(faders[32].defaultTitle, "");
    EXPECT_EQ(faders[32].channel, 0u);
    // Position 31 shows no volume readout.
    EXPECT_FALSE(faders[31].showsVolume);
    // Tag 202 maps to position 14, and an unknown tag gives no value.
    EXPECT_EQ(VolumeMixerModel::faderForTag(202), 14);
    EXPECT_FALSE(VolumeMixerModel::faderForTag(999));
    EXPECT_EQ(VolumeMixerModel::sectionForIndex(40), 8);
    EXPECT_EQ(VolumeMixerModel::sectionLabelForSection(5), "Metronome");
    EXPECT_EQ(VolumeMixerModel::sectionLabelForSection(9), "??");
    // The master value is rounded to tenths of a percent and then cut to whole percent. For
    // example, 0.999 gives 999 and then 99, and 0.29 gives 290 and then 29, which avoids the float
    // drift of 0.29 * 100.
    for (float v : {0.999f, 0.29f, 1.0f, 0.0f})
        EXPECT_EQ(VolumeMixerModel::masterFaderValue(v), int(std::lround(v * 1000)) / 10) << v;
}

TEST_F(VolumeMixerModelTest, AnEmptyRhythm2DisablesItsMenuAndKeepsItsGroupsHidden) {
    // Choosing the Rhythm 2 menu filters the mixer to that group, which hides the master stack.
    mixer.showMixerSection(VolumeMixerModel::kMenuRhy2);
    EXPECT_EQ(mixer.selectedMenuTag(), VolumeMixerModel::kMenuRhy2);
    EXPECT_TRUE(mixer.stackHidden(MixerStack::master));
    // Hiding positions 12 and 13 leaves Rhythm 2 empty, so its menu is disabled and the filter is
    // dropped.
    mixer.updateMixerHidingFadersInArray({12, 13}, {});
    EXPECT_FALSE(mixer.menuButtonEnabled(VolumeMixerModel::kMenuRhy2));
    EXPECT_FALSE(mixer.selectedMenuTag());  // back to every group
    EXPECT_FALSE(mixer.stackHidden(MixerStack::master));
    // Tag -1 checks the mixer with no filter applied, and each other tag applies that filter. In
    // every case Rhythm 2's stacks and line link button stay hidden.
    for (int tag : {-1, 0, 1, 3}) {
        if (tag >= 0) mixer.filterToSectionWithTag(tag);
        EXPECT_TRUE(mixer.stackHidden(MixerStack::met1Lines)) << tag;
        EXPECT_TRUE(mixer.stackHidden(MixerStack::met1Sounds)) << tag;
        EXPECT_TRUE(mixer.buttonHidden(MixerButton::lineLinkMet1)) << tag;
    }
}

TEST_F(VolumeMixerModelTest, TheMenuTogglesAndSurvivesUpdates) {
    // The metronome filter shows the overlay stack and its button, and hides swing and the delay
    // link.
    mixer.showMixerSection(VolumeMixerModel::kMenuMet);
    EXPECT_FALSE(mixer.stackHidden(MixerStack::overlay));
    EXPECT_TRUE(mixer.stackHidden(MixerStack::swing));
    EXPECT_FALSE(mixer.buttonHidden(MixerButton::overlaySounds));
    EXPECT_TRUE(mixer.buttonHidden(MixerButton::delayLink));
    // Updating the hidden faders keeps the chosen filter.
    mixer.updateMixerHidingFadersInArray({5}, {});
    EXPECT_EQ(mixer.selectedMenuTag(), VolumeMixerModel::kMenuMet);
    mixer.showMixerSection(VolumeMixerModel::kMenuMet);  // the selected one again: every group
    EXPECT_FALSE(mixer.selectedMenuTag());
    EXPECT_FALSE(mixer.stackHidden(MixerStack::swing));

    // Rhythm 1 without letters hides its letters in every filter, and its sounds button.
    std::set<int> letters;
    // Hiding positions 4 to 11 leaves Rhythm 1 with no sounds, as met0hasNoSounds reports.
    for (int p = 4; p <= 11; ++p) letters.insert(p);
    mixer.updateMixerHidingFadersInArray(letters, {});
    EXPECT_TRUE(mixer.met0hasNoSounds());
    mixer.filterToSectionWithTag(VolumeMixerModel::kMenuRhy1);
    EXPECT_TRUE(mixer.stackHidden(MixerStack::met0Sounds));
    // Only the sounds part is hidden; the lines stack stays visible.
    EXPECT_FALSE(mixer.stackHidden(MixerStack::met0Lines));
    EXPECT_TRUE(mixer.buttonHidden(MixerButton::changeMet0Sounds));
}

TEST_F(VolumeMixerModelTest, TitlesBigNumbersAndTheGuideCaption) {
    // Titles are keyed by position, and position 31 is hidden in this update.
    mixer.updateMixerHidingFadersInArray({31}, {{1, "HANDS"}, {2, ""}, {4, "Kick"}});
    EXPECT_EQ(mixer.titleForPosition(1), "HANDS");
    EXPECT_EQ(mixer.titleForPosition(2), "Line 2");  // an empty title keeps the default
    EXPECT_EQ(mixer.titleForPosition(4), "Kick");
    // With these titles the second group reads "Guide" and its sounds button gets a spaced speaker
    // caption. After an update without them, the group reads "Rhy 2" again.
    EXPECT_EQ(mixer.met1GroupTitle(), "Guide");
    EXPECT_EQ(mixer.changeMet1SoundsTitleOverride(), std::string(22, ' ') + "\U0001F50A");
    EXPECT_TRUE(mixer.buttonHidden(MixerButton::bigNumberMode));  // goes with fader 31
    mixer.updateMixerHidingFadersInArray({}, {});
    EXPECT_EQ(mixer.met1GroupTitle(), "Rhy 2");
    EXPECT_FALSE(mixer.buttonHidden(MixerButton::bigNumberMode));
    // The haptic button stays hidden until haptic support is declared.
    EXPECT_TRUE(mixer.buttonHidden(MixerButton::haptic));  // no haptics on this machine
    mixer.setHapticsSupported(true);
    EXPECT_FALSE(mixer.buttonHidden(MixerButton::haptic));
}

TEST_F(VolumeMixerModelTest, AdjacentFadersClampAtBothEnds) {
    // Positions 1, 35 and 36 are hidden, so moves must skip them or stop at the ends.
    mixer.updateMixerHidingFadersInArray({1, 35, 36}, {});
    struct Case {
        int position;
        bool previous;
        int expected;
    } cases[] = {{0, false, 2}, {2, true, 0}, {0, true, 0}, {34, false, 34}, {1, false, 0}, {1, true, 34}};
    for (const Case& c : cases)
        EXPECT_EQ(mixer.adjacentFaderTo(c.position, c.previous), c.expected) << c.position << c.previous;
    std::set<int> all;
    for (int p = 0; p < 37; ++p) all.insert(p);
    mixer.updateMixerHidingFadersInArray(all, {});
    // With every position hidden there is no adjacent fader at all.
    EXPECT_FALSE(mixer.adjacentFaderTo(0, false));
}

TEST_F(VolumeMixerModelTest, LineLinksAreKeptInTheSettings) {
    EXPECT_FALSE(mixer.lineLinkState(1));
    EXPECT_TRUE(mixer.toggleLineLink(1));
    EXPECT_EQ(defaults->objectForKey("presetKey_lineLinkMet1"), Value(true));
    EXPECT_FALSE(mixer.lineLinkState(0));
}

TEST_F(VolumeMixerModelTest, GiantFaderTitleButtonsMovesAndLockNotice) {
    // Eleven button values, from 100 down to 0 in steps of 10.
    EXPECT_EQ(GiantFaderModel::volumeButtonValues(),
              (std::vector<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0}));
    GiantFaderModel giant;
    EXPECT_EQ(giant.titleText(), "??: 0%");
    // The fields are title, section, volume, sticking tag and position tag, so the title reads "K:
    // 80%".
    giant.copyChannel({"K", "Rhy 1", 80, 111, 11});
    EXPECT_EQ(giant.titleText(), "K: 80%");
    giant.setVolume(0);
    EXPECT_EQ(giant.titleText(), "K: 0%");

    // A failed next move disables Next.
    giant.moveFinished(false, false);
    EXPECT_FALSE(giant.nextEnabled());
    giant.moveFinished(false, true);  // the same end again does not enable it
    EXPECT_FALSE(giant.nextEnabled());
    // A successful previous move enables Next again.
    giant.moveFinished(true, true);
    EXPECT_TRUE(giant.nextEnabled());

    // The alert is shown only when the lock is switched on, and never again after
    // dontShowMixerLockAlertAgain.
    EXPECT_FALSE(GiantFaderModel::shouldShowMixerLockAlert(false));
    EXPECT_TRUE(GiantFaderModel::shouldShowMixerLockAlert(true));
    GiantFaderModel::dontShowMixerLockAlertAgain();
    EXPECT_FALSE(GiantFaderModel::shouldShowMixerLockAlert(true));
}

}  // namespace
}  // namespace tickora::sounds
