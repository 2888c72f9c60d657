// What the volume mixer reads of a preset, and the room the main screen's
// layouts give it.
#include <gtest/gtest.h>

#include "AppDataFixture.h"
#include "main/state/MainLayoutGeometry.h"
#include "main/state/MixerPlacement.h"
#include "main/state/MixerPresetValues.h"

namespace tickora::testing {
namespace {

using MixerValuesTest = AppDataFixture;

// Rhythm 1 plays letters 1 and 3 with accents; rhythm 2 is empty: only those
// letters' faders and rhythm 1's accent fader show, each at the slot's volume.
TEST_F(MixerValuesTest, OnlyTheLettersARhythmPlaysShowAtTheirVolumes) {
    auto p = preset("Mixed");
    auto met0 = p->met0();
    met0->setCustomRudimentA(Value(Array{Value(1), Value(3), Value(0)}));
    met0->changeVolForStickingLetter(1, 55);
    met0->changeVolForStickingLetter(3, 20);
    met0->setAccentVolumeLevelValue(70);
    met0->setContainsAccentsDiddlesTiesEtc(Value(1));
    met0->setCountMainVolumeLevelValue(90);

    const auto values = MixerPresetValues::read(*p, 0.456f, 0.5);
    ASSERT_EQ(values.volumes.size(), std::size_t(MixerPresetValues::kFaderCount));
    EXPECT_EQ(values.volumes[0], 45);  // the master, truncated
    EXPECT_EQ(values.volumes[1], 90);
    EXPECT_EQ(values.volumes[3], 70);
    EXPECT_EQ(values.volumes[7], 55);  // letter 1
    EXPECT_EQ(values.volumes[4], 20);  // letter 3
    EXPECT_EQ(values.volumes[31], 50);
    EXPECT_EQ(values.titles.at(7), met0->letterForStickingNum(1));
    for (int shown : {3, 4, 7}) EXPECT_EQ(values.hidden.count(shown), 0u) << shown;
    for (int hidden : {5, 8, 12, 13, 14, 15, 17}) EXPECT_EQ(values.hidden.count(hidden), 1u) << hidden;
    for (int never : {0, 1, 2, 23, 30, 36}) EXPECT_EQ(values.hidden.count(never), 0u) << never;
    // A master above 1 (not read yet) shows full.
    EXPECT_EQ(MixerPresetValues::read(*p, 1.01f, 0).volumes[0], 100);
}

// In every layout the mixer lies inside the rhythm area, under the rhythm
// panels and clear of the controls, and the panels keep their order.
TEST_F(MixerValuesTest, TheMixerTakesItsRoomFromTheRhythmPanelsInEveryLayout) {
    struct Case {
        bool tablet;
        double width, height;
    };
    for (const Case& c :
         std::vector<Case>{{true, 1280, 800}, {true, 800, 1280}, {false, 390, 844}, {false, 1280, 800}}) {
        MainLayoutInput in;
        in.tablet = c.tablet;
        in.width = c.width;
        in.height = c.height;
        in.screenLayout = kScreenLayoutMetronome;
        in.page = 1;
        const auto before = layoutMainScreen(in);
        LayoutRect mixer;
        const double height = MixerPlacement::heightFor(c.tablet);
        const auto f = MixerPlacement::withMixer(before, height, mixer);
        const std::string where = std::to_string(int(c.width)) + "x" + std::to_string(int(c.height));
        EXPECT_NEAR(mixer.height, height, 3.5) << where;
        EXPECT_TRUE(f.sequencer.contains(mixer)) << where;
        for (const LayoutRect& other : {f.metronomeParent, f.tempo, f.startStop, f.iconButtons, f.navBar})
            EXPECT_FALSE(mixer.intersects(other)) << where;
        EXPECT_TRUE(f.metronomeParent.contains(f.met0Guide)) << where;
        EXPECT_LT(f.metronomeParent.height, before.metronomeParent.height) << where;
    }
}

}  // namespace
}  // namespace tickora::testing
