/*
 * Checks how a tempo's fraction is stored as a single int and shown. Positive stored values are
 * the digits as written (5 is .5, 25 is .25, 10 is .10), and negative ones stand for hundredths
 * below ten (-5 is .05). The tests also split a double tempo into its integer part and that stored
 * value, rounding to hundredths and carrying into the whole tempo, then round-trip every hundredth
 * on three whole tempos.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "rhythm/tools/DecimalTempoHelper.h"

namespace tickora {
namespace {

TEST(DecimalTempoHelper, StoredPortionAsTextDigitsAndFraction) {
    struct Case {
        int stored;
        const char* text;
        int digits;
        float fraction;
    };
    const Case cases[] = {
        {0, "", 0, 0.0f},      {5, ".5", 1, 0.5f},    {1, ".1", 1, 0.1f},    {9, ".9", 1, 0.9f},
        {10, ".10", 2, 0.1f},  {25, ".25", 2, 0.25f}, {50, ".50", 2, 0.5f},  {99, ".99", 2, 0.99f},
        {-5, ".05", 2, 0.05f}, {-1, ".01", 2, 0.01f}, {-9, ".09", 2, 0.09f}, {-25, ".025", 2, 0.25f},
    };
    // Stored values from 1 to 9 take one digit; 10 to 99 and every negative value take two.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(DecimalTempoHelper::decimalStringFrom(c.stored), c.text);
        EXPECT_EQ(DecimalTempoHelper::numberOfDecimalDigitsWithTempoDecimalPortion(c.stored), c.digits);
        EXPECT_FLOAT_EQ(DecimalTempoHelper::decimalSuffixFrom(c.stored), c.fraction);
    }
}

TEST(DecimalTempoHelper, TempoSplitsIntoIntegerAndStoredPortion) {
    struct Case {
        double tempo;
        int integer, stored;
    };
    // The fraction is rounded to hundredths: 120.004 drops to 0, 120.096 becomes .10 and is stored
    // as 10, and 120.996 rounds to 121.00, so the integer part goes up and the stored part is 0.
    // -0.5 splits as -1 plus .50, the integer part being the floor.
    const Case cases[] = {
        {120.0, 120, 0},
        {120.25, 120, 25},
        {120.5, 120, 50},
        {120.05, 120, -5},
        {120.004, 120, 0},
        {120.01, 120, -1},
        {120.09, 120, -9},
        {120.1, 120, 10},
        {120.97, 120, 97},
        {120.99, 120, 99},
        // Fractions that single precision used to leave between the rules.
        {120.096, 120, 10},
        {120.099, 120, 10},
        {60.3, 60, 30},
        {2000.7, 2000, 70},
        // Rounding up to a whole tempo carries into the integer portion.
        {120.996, 121, 0},
        {120.999, 121, 0},
        {-0.5, -1, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tempo);
        EXPECT_EQ(DecimalTempoHelper::getIntegerPortionFromTempoWithValue(c.tempo), c.integer);
        EXPECT_EQ(DecimalTempoHelper::getDecimalPortionFromTempoWithValue(c.tempo), c.stored);
    }
    // 120.1 is ten hundredths, shown the way 120.5 shows ".50".
    EXPECT_EQ(
        DecimalTempoHelper::decimalStringFrom(DecimalTempoHelper::getDecimalPortionFromTempoWithValue(120.1)),
        ".10");
    // A tempo held in single precision reads the same.
    EXPECT_EQ(DecimalTempoHelper::getDecimalPortionFromTempoWithValue(120.1f), 10);
    EXPECT_FLOAT_EQ(
        DecimalTempoHelper::decimalSuffixFrom(DecimalTempoHelper::getDecimalPortionFromTempoWithValue(120.1)),
        0.1f);
    // NaN has no fraction and is stored as 0.
    EXPECT_EQ(DecimalTempoHelper::getDecimalPortionFromTempoWithValue(std::nan("")), 0);
}

// For each of the 100 hundredths on 1, 120 and 1999 the integer part is unchanged, the stored
// value reads back as the same fraction, and only .00 reports no digits.
TEST(DecimalTempoHelper, EveryHundredthRoundTrips) {
    for (int hundredths = 0; hundredths < 100; ++hundredths) {
        for (double whole : {1.0, 120.0, 1999.0}) {
            const double tempo = whole + hundredths / 100.0;
            SCOPED_TRACE(tempo);
            const int stored = DecimalTempoHelper::getDecimalPortionFromTempoWithValue(tempo);
            EXPECT_EQ(DecimalTempoHelper::getIntegerPortionFromTempoWithValue(tempo),
                      static_cast<int>(whole));
            EXPECT_FLOAT_EQ(DecimalTempoHelper::decimalSuffixFrom(stored), hundredths / 100.0f);
            EXPECT_EQ(DecimalTempoHelper::numberOfDecimalDigitsWithTempoDecimalPortion(stored),
                      hundredths ? 2 : 0);
        }
    }
}

}  // namespace
}  // namespace tickora
