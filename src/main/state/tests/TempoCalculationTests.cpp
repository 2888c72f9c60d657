/*
 * Tests TempoCalculation::combine, which adds an adjustment to a tempo and then applies a
 * percentage in whole numbers. The cases check rounding toward zero, percentages under 10 taken as
 * 100, and the absence of clamping. They also check the override status and the dictionary form of
 * the result.
 */
#include <gtest/gtest.h>

#include "main/state/TempoCalculation.h"

using namespace tickora;

TEST(TempoCalculation, PercentageIsAppliedInWholeNumbers) {
    struct Case {
        // Worked: 120 × 105 / 100 = 126 and 97 × 110 / 100 = 106; −7 × 50 / 100 gives −3; 60 − 70
        // = −10 passes through at 100%.
        std::int64_t tempo, adjustment, percentage, expected;
    } cases[] = {
        {120, 0, 105, 126},                    // a float 1.05 x 120 would give 125
        {97, 0, 110, 106},                     // 106.7 truncated
        {120, 0, 85, 102},  {120, 0, 9, 120},  // below 10 counts as 100
        {120, 0, 0, 120},   {120, 0, -50, 120}, {120, 0, 10, 12}, {60, -70, 100, -10},  // not clamped
        {-7, 0, 50, -3},  // truncated toward zero
    };
    for (const auto& c : cases) {
        const auto r = TempoCalculation::combine(c.tempo, c.adjustment, c.percentage, false);
        // The adjusted tempo never includes the percentage.
        EXPECT_EQ(r.newTempo, c.tempo + c.adjustment);
        EXPECT_EQ(r.newTempoWithPercentage, c.expected) << c.tempo << " at " << c.percentage << "%";
    }
}

TEST(TempoCalculation, OverrideStatusAndKeyedForm) {
    // The status is 1 when the adjustment is non-zero or the last argument is true, and 0
    // otherwise.
    EXPECT_EQ(TempoCalculation::combine(100, 0, 50, false).overrideStatus, 0);
    EXPECT_EQ(TempoCalculation::combine(100, 3, 50, false).overrideStatus, 1);
    EXPECT_EQ(TempoCalculation::combine(100, 0, 50, true).overrideStatus, 1);

    // Keys carry the underlying tempo, the adjusted tempo (90 + 5) and the percentage result,
    // unchanged at 100%.
    const Dictionary d = TempoCalculation::combine(90, 5, 100, true).dictionary();
    EXPECT_EQ(d.at("tempoCalculation_underlyingTempo").toInt(), 90);
    EXPECT_EQ(d.at("tempoCalculation_newTempo").toInt(), 95);
    EXPECT_EQ(d.at("tempoCalculation_newTempoWithPercentage").toInt(), 95);
    EXPECT_EQ(d.at("tempoCalculation_overrideStatus").toInt(), 1);
}
