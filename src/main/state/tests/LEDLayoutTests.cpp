// Where the LEDs of the circular and the linear rate displays go, and when
// they are placed again.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "main/state/LEDCircleLayout.h"
#include "main/state/LEDRowLayout.h"

using namespace tickora;

namespace {

// The clock position of a circle's LED, in degrees clockwise from twelve.
double clockDegreesOf(int index, std::int64_t rate) {
    const ViewPoint p = LEDCircleLayout::offsetOfLed(index, rate, 100);
    double degrees = std::atan2(p.x, -p.y) * 180 / std::numbers::pi;
    return degrees < -1e-9 ? degrees + 360 : std::abs(degrees);
}

}  // namespace

TEST(LEDCircleLayout, RatesPlaceTheirLedsClockwiseFromTwelve) {
    struct Case {
        std::int64_t rate;
        int shown;
        std::vector<double> degrees;  // of the first LEDs
    };
    const Case cases[] = {
        {0, 0, {}},
        {-3, 0, {}},
        {1, 1, {0}},
        {3, 3, {0, 120, 240}},
        {4, 4, {0, 90, 180, 270}},
        // 40 LEDs on a circle of 41 steps: one step's gap before the top.
        {41, 40, {0, 360.0 / 41, 720.0 / 41}},
    };
    for (const Case& c : cases) {
        LEDCircleLayout layout;
        layout.updateRatesWithRateCount(c.rate, 4);
        EXPECT_EQ(layout.visibleCount(), c.shown) << c.rate;
        for (std::size_t i = 0; i < c.degrees.size(); ++i)
            EXPECT_NEAR(clockDegreesOf(int(i), c.rate), c.degrees[i], 1e-9) << c.rate << " LED " << i;
    }
    EXPECT_NEAR(clockDegreesOf(39, 41), 39 * 360.0 / 41, 1e-9);
    EXPECT_GT(360 - clockDegreesOf(39, 41), 360.0 / 41 * 1.99);

    // Twelve, three, six and nine o'clock on a 200-point face with the ring 40 wide.
    LEDCircleLayout four;
    four.updateRatesWithRateCount(4, 4);
    four.fitTo(200, 300);
    EXPECT_DOUBLE_EQ(LEDCircleLayout::ringRadius(200), 80);
    const ViewRect expected[] = {{80, 0, 40, 40}, {160, 80, 40, 40}, {80, 160, 40, 40}, {0, 80, 40, 40}};
    for (int i = 0; i < 4; ++i) {
        const ViewRect r = four.frameOfLed(i, 40);
        EXPECT_NEAR(r.x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(r.y, expected[i].y, 1e-9) << i;
    }
}

TEST(LEDCircleLayout, OnlyAChangedRateOrShorterSidePlacesTheLedsAgain) {
    LEDCircleLayout layout;
    EXPECT_TRUE(layout.updateRatesWithRateCount(5, 4));
    EXPECT_FALSE(layout.updateRatesWithRateCount(5, 4));
    EXPECT_TRUE(layout.updateRatesWithRateCount(5, 3));
    EXPECT_TRUE(layout.fitTo(300, 200));
    EXPECT_FALSE(layout.fitTo(200, 250));  // the same shorter side
    EXPECT_TRUE(layout.fitTo(220, 250));
    EXPECT_FALSE(layout.fitTo(0, 250));
    EXPECT_DOUBLE_EQ(layout.side(), 220);
}

TEST(LEDRowLayout, TheRowShowsAsManyLedsAsTheTopSays) {
    LEDRowLayout row;
    EXPECT_EQ(row.visibleCount(), 4);
    EXPECT_TRUE(row.updateTimeSigTop(7, 8));
    EXPECT_EQ(row.visibleCount(), 7);
    EXPECT_FALSE(row.updateTimeSigTop(7, 8));
    EXPECT_TRUE(row.updateTimeSigTop(7, 4));  // the bottom alone rebuilds, still 7 LEDs
    EXPECT_EQ(row.visibleCount(), 7);

    // The visible LEDs and their gaps fill the row; the next one starts outside it.
    const double width = 700;
    for (std::int64_t top : {1, 2, 7, 13, 40}) {
        row.updateTimeSigTop(top, 4);
        const ViewRect last = row.frameOfLed(row.visibleCount() - 1, width, 15);
        EXPECT_LE(last.x + last.width, width + 1e-9) << top;
        EXPECT_GT(last.x + last.width, width - 4) << top;
        EXPECT_NEAR(row.ledWidth(width), width / double(top) - 3.9, 1e-9) << top;
        if (top < 40) {
            EXPECT_GE(row.frameOfLed(row.visibleCount(), width, 15).x, width) << top;
        }
    }
    // 0 and 1 are one LED across the row.
    for (std::int64_t top : {0, 1, -2}) {
        LEDRowLayout one;
        one.updateTimeSigTop(top, 4);
        EXPECT_EQ(one.visibleCount(), 1);
        EXPECT_NEAR(one.ledWidth(300), 300 - 3.9, 1e-9);
    }
    // Above 40, all 40 LEDs show, packed into the left part of the row.
    row.updateTimeSigTop(80, 4);
    EXPECT_EQ(row.visibleCount(), 40);
    const ViewRect last = row.frameOfLed(39, 1000, 15);
    EXPECT_LT(last.x + last.width, 1000 / 2.0 + 1);
}
