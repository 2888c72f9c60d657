// The volume wedge over a rhythm line and the scroll indicator under it.
#include <gtest/gtest.h>

#include "platform/ui/Animator.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/controls/ScrollIndicator.h"
#include "ui/controls/VolumeIndicatorView.h"
#include "ui/helpers/ScrollIndicatorModel.h"

namespace tickora {
namespace {

// With animations on, the first volume is placed without a flash and a repeat of it flashes
// nothing, but a new volume raises the mask to full alpha.
TEST(VolumeIndicatorTest, FirstVolumeIsPlacedSilentlyAndOnlyANewVolumeFlashes) {
    uitest::ensureApplication();
    Animator::setAnimationsEnabled(true);
    VolumeIndicatorView view;
    view.resize(200, 40);
    view.setVolume(0.5f);
    EXPECT_EQ(view.volumeMaskAlpha(), 0);
    view.setVolume(0.5f);
    EXPECT_EQ(view.volumeMaskAlpha(), 0);
    view.setVolume(0.6f);
    EXPECT_EQ(view.volumeMaskAlpha(), 1);
    // Animator's setting is process-wide, so it is turned back off for later tests.
    Animator::setAnimationsEnabled(false);
}

TEST(VolumeIndicatorTest, WedgeShowsUpToTheVolumeAndTheMutedLayerBelowOneHundredth) {
    uitest::ensureApplication();
    VolumeIndicatorView view;
    view.resize(200, 40);
    view.setMutedText("LINE 1 MUTED");
    struct Case {
        float volume;
        double maskX;
        bool mutedShown;
    };
    // In these cases the mask x is (volume − 1) × width: 0.25 gives −150 and 0.009 gives −198.2;
    // the muted layer shows below 0.01, so it shows at 0.009 and 0 and hides at 0.01.
    for (auto c : {Case{0.009f, -198.2, true}, Case{0.01f, -198, false}, Case{0.0f, -200, true},
                   Case{1.0f, 0, false}, Case{0.25f, -150, false}}) {
        view.setVolume(c.volume);
        EXPECT_NEAR(view.volumeMaskFrame().x(), c.maskX, 1e-3) << c.volume;
        // The wedge stays put on screen: mask offset plus its offset inside the mask is 0.
        EXPECT_NEAR(view.volumeMaskFrame().x() + view.volumeTriangleFrame().x(), 0, 1e-9);
        // The mask always keeps the view's full size; only its x moves.
        EXPECT_EQ(view.volumeMaskFrame().size(), QSizeF(200, 40));
        EXPECT_EQ(!view.isMutedViewHidden(), c.mutedShown) << c.volume;
    }
}

TEST(ScrollIndicatorModelTest, ContentScrollsOnlyWhenFifteenPointsWiderThanTheVisibleWidth) {
    // W 320, padding 10: visible width V = 300.
    EXPECT_FALSE(ScrollIndicatorModel::requiresScrollForDisplayWidth(314, 10, 320));
    // Scrolling starts at 15 points over the visible width of 300: 314 fits and 315 scrolls.
    EXPECT_TRUE(ScrollIndicatorModel::requiresScrollForDisplayWidth(315, 10, 320));
    ScrollIndicatorModel model;
    model.scrollOffset = -40;
    ScrollIndicatorModel::Bar bar;
    // Content that fits returns 0, resets an earlier offset of −40 to 0 and hides the bar.
    EXPECT_EQ(model.setScrollForDisplayWidth(314, 0.9, 10, true, 320, &bar), 0);
    EXPECT_EQ(model.scrollOffset, 0);
    EXPECT_FALSE(bar.shown);
}

TEST(ScrollIndicatorModelTest, WithoutCentringTheNoteIsKeptBetweenThePaddingAndTheRightLimit) {
    ScrollIndicatorModel model;  // D 1000, W 320, p 10: V 300, right limit V − p = 290
    ScrollIndicatorModel::Bar bar;
    // The note at 0.2 × 1000 = 200 already lies between 10 and 290, so there is no scroll.
    EXPECT_EQ(model.setScrollForDisplayWidth(1000, 0.2, 10, false, 320, &bar), 0);     // x 200 is on screen
    // The note at 350 is pulled back to the right limit of 290, an offset of −60.
    EXPECT_EQ(model.setScrollForDisplayWidth(1000, 0.35, 10, false, 320, &bar), -60);  // x 350 → 290
    EXPECT_FALSE(bar.shown);
    // At offset −60 the note at 50 would sit at −10, so it is pushed to the padding at 10, giving
    // an offset of −40.
    EXPECT_EQ(model.setScrollForDisplayWidth(1000, 0.05, 10, false, 320, &bar), -60 + 10 + 10);  // x −10 → 10
}

TEST(ScrollIndicatorModelTest, CentringPlacesTheBarAtTheEndsForTheFirstAndLastNote) {
    ScrollIndicatorModel model;
    model.scrollPointAsFractionOfViewWidth = 0.5;
    ScrollIndicatorModel::Bar bar;
    // D 1200, W 320, p 10: V 300, M 900, bar 300/1200 × 320 = 80 wide.
    EXPECT_EQ(model.setScrollForDisplayWidth(1200, 0, 10, true, 320, &bar), 0);
    EXPECT_TRUE(bar.shown);
    EXPECT_DOUBLE_EQ(bar.width, 80);
    EXPECT_DOUBLE_EQ(bar.x, 0);
    // With centring the offset is −fraction × M: fraction 1 gives −900, and the bar x is the
    // offset's share of the content times W, 900 / 1200 × 320 = 240.
    EXPECT_EQ(model.setScrollForDisplayWidth(1200, 1, 10, true, 320, &bar), -900);
    EXPECT_DOUBLE_EQ(bar.x, 240);
    EXPECT_EQ(model.setScrollForDisplayWidth(1200, 0.5, 10, true, 320, &bar), -450);
    // Fraction 0.5 gives −450, which puts the bar at 450 / 1200 × 320 = 120.
    EXPECT_DOUBLE_EQ(bar.x, 120);
}

TEST(ScrollIndicatorTest, WidgetPlacesTheBarAndHidesItWhenTheContentFits) {
    uitest::ensureApplication();
    ScrollIndicator indicator;
    indicator.resize(320, 3);
    indicator.setScrollPointAsFractionOfViewWidth(0.5);
    EXPECT_EQ(indicator.setScrollForDisplayWidth(1200, 1, 10, true), -900);
    // The widget gives the same numbers as the model, with the bar as tall as the 3-point widget.
    EXPECT_EQ(indicator.barFrame(), QRectF(240, 0, 80, 3));
    // 310 is under 300 + 15, so the content fits: the offset is 0 and the bar's alpha drops to 0.
    EXPECT_EQ(indicator.setScrollForDisplayWidth(310, 1, 10, true), 0);
    EXPECT_EQ(indicator.barAlpha(), 0);
}

}  // namespace
}  // namespace tickora
