/*
 * Checks how `updateData` turns a summary row's seconds into what the row shows. It compares
 * current with previous seconds as a percentage, and the current daily average with the previous
 * one as an on-target percentage. That result picks the ring colour and a check mark label. The
 * texts depend on the row's kind: plain time, streak in days, or tempo. Ring values are clamped,
 * and a lighter tint is derived for the ring's outside.
 */
#include "practice/log/PLSummaryCellModel.h"

#include <gtest/gtest.h>

namespace tickora {
namespace {

TEST(PLSummaryCellModelTest, PercentagesCompareTotalsAndAverages) {
    struct Case {
        std::int64_t current, previous, currentAverage, previousAverage;
        float percentage, onTarget;
    };
    // Traced cases: 45 of 60 minutes gives 75. 10 minutes against nothing gives 100. 100 against
    // 300 seconds gives 33, while averages of 30 against 20 give 150 on target. All zeros give 0.
    // An average of 10 against none gives 100.
    const Case cases[] = {
        {45 * 60, 60 * 60, 0, 0, 75, 0},
        {0, 0, 0, 0, 0, 0},
        {10 * 60, 0, 0, 0, 100, 0},
        {100, 300, 30, 20, 33, 150},
        {0, 0, 10, 0, 0, 100},
    };
    for (const Case& c : cases) {
        PLSummaryCellModel row;
        row.mainLabel = "7 days";
        row.currentSeconds = c.current;
        row.previousSeconds = c.previous;
        row.currentAverageSeconds = c.currentAverage;
        row.previousAverageSeconds = c.previousAverage;
        row.updateData();
        EXPECT_EQ(row.percentageComplete, c.percentage) << c.current << " vs " << c.previous;
        EXPECT_EQ(row.onTargetPercentage, c.onTarget);
    }
}

// An average of 30 against 20 is on target, giving the done colour and a check on a new line.
// Against 40 it is not, giving the plain ring colour and an empty label. Ring values are clamped
// to 0…500.
TEST(PLSummaryCellModelTest, AverageOnTargetTurnsTheRingDoneWithACheck) {
    PLSummaryCellModel row;
    row.currentAverageSeconds = 30;
    row.previousAverageSeconds = 20;
    row.updateData();
    EXPECT_TRUE(row.onTarget());
    EXPECT_EQ(row.ringColor(), PLSummaryCellModel::kDoneColor);
    EXPECT_EQ(row.progressLabel(), "\n\u2713");
    row.previousAverageSeconds = 40;
    row.updateData();
    EXPECT_EQ(row.ringColor(), PLSummaryCellModel::kRingColor);
    EXPECT_EQ(row.progressLabel(), "");
    EXPECT_EQ(PLSummaryCellModel::clampedRingValue(900), 500);
    EXPECT_EQ(PLSummaryCellModel::clampedRingValue(-3), 0);
}

// 4850 s reads "1h20m", and the 650 s comparison reads "10m" with its seconds dropped. The week
// row has no current seconds, so it shows "--", and 600 s per day reads "(10m /day)". On streak
// and tempo rows the seconds fields hold days and beats per minute.
TEST(PLSummaryCellModelTest, TextsFollowTheKindOfRow) {
    PLSummaryCellModel today;
    today.mainLabel = "Today";
    today.currentSeconds = 3600 + 20 * 60 + 50;
    today.previousSeconds = 10 * 60 + 50;
    today.goalDescription = "Yesterday";
    today.updateData();
    EXPECT_EQ(today.timeCurrent, "1h20m");
    EXPECT_EQ(today.goalLabel, "Yesterday: 10m") << "today's comparison drops the seconds";
    EXPECT_EQ(today.averageTimeCurrent, "");

    PLSummaryCellModel week;
    week.mainLabel = "7 days";
    week.previousSeconds = 10 * 60 + 50;
    week.currentAverageSeconds = 600;
    week.goalDescription = "Previous";
    week.updateData();
    // Time practised reads in whole minutes on every row, as the goals read it;
    // only the average per day is rounded to the nearest minute.
    EXPECT_EQ(week.goalLabel, "Previous: 10m");
    EXPECT_EQ(week.averageTimeCurrent, "(10m /day)");
    EXPECT_EQ(week.timeCurrent, "--");

    PLSummaryCellModel streak;
    streak.isStreakCell = true;
    streak.currentSeconds = 1;
    streak.previousSeconds = 5;
    streak.updateData();
    // One day is singular; the longest streak of 5 is plural.
    EXPECT_EQ(streak.timeCurrent, "1 day");
    EXPECT_EQ(streak.goalLabel, "Longest Streak: 5 days");

    PLSummaryCellModel tempo;
    tempo.isBPMCell = true;
    tempo.currentSeconds = 96;
    tempo.updateData();
    EXPECT_EQ(tempo.timeCurrent, "96 BPM");
    EXPECT_EQ(tempo.goalLabel, "");
}

// Black comes out at about 0.148 in each channel. Alpha 1 stays 1, while alpha 0.1 comes out as
// 0.9, with red and blue both raised.
TEST(PLSummaryCellModelTest, TintTopIsFifteenLightnessUnitsLighter) {
    const UIColor black = PLSummaryCellModel::outsideColorForColor({0, 0, 0, 1});
    EXPECT_NEAR(black.red, 0.148, 0.002);
    EXPECT_NEAR(black.green, 0.148, 0.002);
    EXPECT_NEAR(black.blue, 0.148, 0.002);
    EXPECT_EQ(black.alpha, 1.0) << "an opaque colour stays opaque";
    const UIColor clear = PLSummaryCellModel::outsideColorForColor({0.5, 0.2, 0.8, 0.1});
    EXPECT_NEAR(clear.alpha, 0.9, 1e-9);
    EXPECT_GT(clear.red, 0.5);
    EXPECT_GT(clear.blue, 0.8);
}

}  // namespace
}  // namespace tickora
