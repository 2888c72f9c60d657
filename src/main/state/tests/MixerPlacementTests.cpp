// The room the main screen's layouts give the volume mixer.
#include <gtest/gtest.h>

#include "AppDataFixture.h"
#include "main/state/MainLayoutGeometry.h"
#include "main/state/MixerPlacement.h"

namespace tickora::testing {
namespace {

using MixerPlacementTest = AppDataFixture;

// In every layout the mixer lies inside the rhythm area, under the rhythm
// panels and clear of the controls, and the panels keep their order.
TEST_F(MixerPlacementTest, TheMixerTakesItsRoomFromTheRhythmPanelsInEveryLayout) {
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
