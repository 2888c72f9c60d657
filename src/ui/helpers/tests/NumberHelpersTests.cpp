/*
 * Checks small pure helpers: inclusive index ranges taken in either order, minute-and-second
 * texts, flattening of nested vectors, percentage colour adjustment, and circled-number symbols.
 * None of these keeps state between calls.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ui/helpers/ArrayMerger.h"
#include "ui/helpers/NumberHelpers.h"
#include "ui/helpers/UIColor.h"

using namespace tickora;

TEST(NumberHelpers, IndexesBetweenEitherOrder) {
    // Both ends are included, and swapping the arguments gives the same set.
    EXPECT_EQ(NumberHelpers::indexesBetween(5, 2), (std::set<std::int64_t>{2, 3, 4, 5}));
    EXPECT_EQ(NumberHelpers::indexesBetween(3, 3), (std::set<std::int64_t>{3}));
    EXPECT_EQ(NumberHelpers::indexesBetween(-1, 1), (std::set<std::int64_t>{-1, 0, 1}));
}

TEST(NumberHelpers, MinutesSecondsHundredths) {
    struct Case {
        double seconds;
        bool hundredths;
        const char* text;
    } cases[] = {
        {83.456, true, "1:23.45"}, {83.456, false, "1:23"},
        {5, false, "0:05"},        {0, false, "0:00"},
        {0, true, "0:00.00"},      {3600, false, "60:00"},  // minutes stay minutes
        {9.84, true, "0:09.84"},   {65.257, true, "1:05.25"},
        {65.4, false, "1:05"},     {std::numeric_limits<double>::quiet_NaN(), true, "0:00.00"},
        {1e300, false, "0:00"},
    };
    // Both argument orders must give the same text. Hundredths are cut off, not rounded: 83.456 s
    // is 1 min 23 s with .45, and 65.257 s gives .25. NaN and 1e300 both come out as zero.
    for (const auto& c : cases) {
        EXPECT_EQ(formatMinutesSecondsHundredths(c.hundredths, c.seconds), c.text) << c.seconds;
        EXPECT_EQ(formatMinutesSecondsHundredths(c.seconds, c.hundredths), c.text) << c.seconds;
    }
}

TEST(NumberHelpers, MergedArraysKeepOrder) {
    // Empty inner vectors add nothing, and an empty outer vector gives an empty result.
    EXPECT_TRUE(ArrayMerger::mergeArraysWithArrays<int>({}).empty());
    EXPECT_EQ(ArrayMerger::mergeArraysWithArrays<int>({{1, 2}, {}, {3}}), (std::vector<int>{1, 2, 3}));
}

TEST(UIColorAdjusted, MovesComponentsWithinRangeAndKeepsAlpha) {
    // 1.0 + 0.2 is held at 1.0. 0.5 − 0.6 is held at 0, with alpha 0.4 kept. The purple case needs
    // 0.5 + 0.1 to compare exactly equal to 0.6, and its 0 green to become 0.1.
    EXPECT_EQ(UIColor::fromWhite(1.0).adjustedByPercentage(20), UIColor::fromWhite(1.0));
    EXPECT_EQ(UIColor::fromWhite(0.5, 0.4).adjustedByPercentage(-60), (UIColor{0, 0, 0, 0.4}));
    const UIColor purple{0.5, 0.0, 0.5, 1.0};
    EXPECT_EQ(purple.adjustedByPercentage(10), (UIColor{0.6, 0.1, 0.6, 1.0}));
}

TEST(NumberHelpers, CircledNumbersCoverOneToFiftyInThreeRuns) {
    const struct {
        std::int64_t number;
        std::optional<std::string> symbol;
    } cases[] = {{1, "①"},   {3, "③"},   {20, "⑳"},         {21, "㉑"},         {35, "㉟"},
                 {36, "㊱"}, {50, "㊿"}, {0, std::nullopt}, {51, std::nullopt}, {-4, std::nullopt}};
    // 20/21 and 35/36 sit at the joins between the three runs of symbols. 0, 51 and negative
    // numbers have no symbol.
    for (const auto& c : cases) EXPECT_EQ(tickora::circledNumberSymbol(c.number), c.symbol) << c.number;
}
