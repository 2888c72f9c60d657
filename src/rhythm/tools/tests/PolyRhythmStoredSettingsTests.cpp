#include <gtest/gtest.h>

#include "rhythm/tools/PolyRhythmStoredSettings.h"

using namespace tickora;

TEST(PolyRhythmStoredSettings, DictionaryFormKeepsDefaultsForMissingKeysAndIgnoresOthers) {
    const PolyRhythmStoredSettings defaults;
    EXPECT_EQ(PolyRhythmStoredSettings(Dictionary{}), defaults);

    const PolyRhythmStoredSettings full(true, true, 5, 7, 6, 8, true);
    EXPECT_EQ(PolyRhythmStoredSettings(full.dictOfValues()), full);
    EXPECT_EQ(full.dictOfValues().size(), 7u);

    // Stored by another version or damaged: unknown keys and values that are not
    // numbers leave the defaults in place.
    const PolyRhythmStoredSettings read(
        Dictionary{{"baseRate", 2}, {"polyRate", "five"}, {"ratesDisplayOn", 1}, {"colour", 3}});
    EXPECT_EQ(read.baseRate, 2);
    EXPECT_EQ(read.polyRate, 3);
    EXPECT_TRUE(read.ratesDisplayOn);
}

TEST(PolyRhythmStoredSettings, GridArithmeticAndTheThirdVoice) {
    struct Case {
        std::int64_t base, poly, lcm, polyLCM, baseLCM;
    } cases[] = {{4, 3, 12, 3, 4}, {3, 2, 6, 2, 3}, {4, 6, 12, 3, 2}, {5, 5, 5, 1, 1}, {0, 3, 0, 0, 0}};
    for (const auto& c : cases) {
        PolyRhythmStoredSettings s;
        s.baseRate = c.base;
        s.polyRate = c.poly;
        EXPECT_EQ(s.lcmGrid(), c.lcm) << c.base << ":" << c.poly;
        EXPECT_EQ(s.polyRateLCM(), c.polyLCM) << c.base << ":" << c.poly;
        EXPECT_EQ(s.baseRateLCM(), c.baseLCM) << c.base << ":" << c.poly;
    }
    EXPECT_EQ(PolyRhythmStoredSettings::lcm(0, 0), 0);  // no division by a zero divisor

    PolyRhythmStoredSettings grid(true, true, 4, 3, 4, 4, true);
    EXPECT_FALSE(grid.customTimeSig());
    EXPECT_FALSE(grid.showVisualisation());  // grid mode draws no rates display
    grid.checkGrid();
    EXPECT_TRUE(grid.gridOnBaseMet);
    grid.timesigTop = 7;  // a third voice: the grid no longer fits
    EXPECT_TRUE(grid.customTimeSig());
    grid.checkGrid();
    EXPECT_FALSE(grid.gridOnBaseMet);
    EXPECT_FALSE(grid.gridOnPolyMet);
    EXPECT_TRUE(grid.showVisualisation());
}
