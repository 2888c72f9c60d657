/*
 * Checks the offset ScrollIndicatorModel returns for a content width, a position given as a
 * fraction of it, a padding and a centring flag; offsets are negative x shifts, and one indicator
 * keeps its offset between calls.
 */
#include <gtest/gtest.h>

#include "rhythm/lines/ScrollIndicatorModel.h"

namespace tickora {
namespace {

TEST(ScrollIndicatorModel, ContentThatNearlyFitsDoesNotScroll) {
    ScrollIndicatorModel indicator;
    indicator.width = 300;
    EXPECT_FALSE(indicator.requiresScrollForDisplayWidth(314, 0));
    EXPECT_EQ(indicator.setScrollForDisplayWidth(314, 1.0, 0, true), 0);
    EXPECT_TRUE(indicator.requiresScrollForDisplayWidth(315, 0));
    // With width 300, content of 314 stays put while 315 scrolls, shifting by the full 15 overhang
    // to reach position 1.0.
    EXPECT_EQ(indicator.setScrollForDisplayWidth(315, 1.0, 0, true), -15);
}

TEST(ScrollIndicatorModel, CentredPositionsStayAtTheScrollPoint) {
    ScrollIndicatorModel indicator;
    indicator.width = 200;
    indicator.scrollPointAsFractionOfViewWidth = 0.5;
    EXPECT_EQ(indicator.setScrollForDisplayWidth(1000, 0, 0, true), 0);
    // Position 500 minus the scroll point at 100 gives -400; at 1.0, 1000 - 100 would overshoot,
    // so it stops at 1000 - 200.
    EXPECT_EQ(indicator.setScrollForDisplayWidth(1000, 0.5, 0, true), -400);
    EXPECT_EQ(indicator.setScrollForDisplayWidth(1000, 1.0, 0, true), -800);  // no further than the end
}

TEST(ScrollIndicatorModel, WithoutCentringTheContentMovesOnlyToKeepThePositionInView) {
    ScrollIndicatorModel indicator;
    indicator.width = 220;  // visible 200 with a padding of 10
    EXPECT_EQ(indicator.setScrollForDisplayWidth(1000, 0.1, 10, false), 0);     // at 100: in view
    EXPECT_EQ(indicator.setScrollForDisplayWidth(1000, 0.25, 10, false), -60);  // held at 190
    EXPECT_EQ(indicator.setScrollForDisplayWidth(1000, 0.2, 10, false), -60);   // back inside: stays
    EXPECT_EQ(indicator.setScrollForDisplayWidth(1000, 0.05, 10, false), -40);  // 50 - 60 < 0: brought to 10
}

}  // namespace
}  // namespace tickora
