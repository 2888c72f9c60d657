/*
 * Checks YearlyStats' derived figures and the YearlyStatsCalculator against a fixture store, with
 * the current date pinned to 1 March 2025 12:00. `calculate` starts calculateStats and runs the
 * main queue until the completion arrives or 30 seconds pass. AYearOfTheLog checks the sums,
 * rankings, streak and day counts of a small log, and AnEmptyLog checks the all-zero record.
 */
#include <thread>

#include "practice/goals/stats/YearlyStatsCalculator.h"
#include "practice/log/DatabaseManager.h"
#include "store/tests/EntitiesFixture.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora::testing {
namespace {

class YearlyStatsTest : public EntitiesFixture {
  protected:
    void SetUp() override {
        EntitiesFixture::SetUp();
        // With this date 2025 has 31 + 28 + 1 = 60 days so far, today included.
        now_ = std::make_unique<ScopedCurrentDate>(at("2025-03-01 12:00:00"));
    }
    void TearDown() override {
        now_.reset();
        EntitiesFixture::TearDown();
    }
    YearlyStats calculate(std::int64_t year) {
        std::optional<YearlyStats> result;
        YearlyStatsCalculator(year, DatabaseManager::sharedInstance()).calculateStats([&](YearlyStats s) {
            result = std::move(s);
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The completion is posted to the main queue, so the test has to run it; yielding when
        // nothing is pending lets the background task progress.
        while (!result && std::chrono::steady_clock::now() < deadline)
            if (mainQueue->runPending() == 0) std::this_thread::yield();
        EXPECT_TRUE(result);
        // On a timeout a default record comes back, so the remaining expectations still run and
        // report.
        return result.value_or(YearlyStats{});
    }
    std::unique_ptr<ScopedCurrentDate> now_;
};

TEST_F(YearlyStatsTest, DerivedValuesOfTheWrapUp) {
    YearlyStats s;
    // With 100 days, minutes per day times 60 times 100 is the year's seconds: 27 minutes a day is
    // 162,000 s.
    s.numberOfDaysInYear = 100;
    struct Level {
        double minutesPerDay;
        std::int64_t level;
    } levels[] = {{0, 0}, {26.9, 0}, {27, 1}, {43.9, 1}, {44, 2}, {180, 10}, {900, 10}};
    for (const auto& l : levels) {
        s.totalPracticeTime = l.minutesPerDay * 60 * 100;
        EXPECT_EQ(s.practiceLevel(), l.level) << l.minutesPerDay;
    }
    struct Tier {
        std::int64_t days, tier;
    } tiers[] = {{0, 0}, {1, 0}, {2, 1}, {6, 1}, {7, 2}, {29, 3}, {30, 4}, {179, 8}, {209, 9}, {210, 10}, {900, 10}};
    for (const auto& t : tiers) {
        s.longestStreak = t.days;
        EXPECT_EQ(s.streakTier(), t.tier) << t.days;
    }
    struct Text {
        double seconds;
        const char* text;
    } texts[] = {{59, "0 min"}, {2700, "45 min"}, {3600, "1 hr"}, {3660, "1 hr 1 min"}, {5400, "1 hr 30 min"}, {7200, "2 hr"}};
    for (const auto& t : texts) EXPECT_EQ(YearlyStats::formattedTime(t.seconds), t.text);
    const auto& top = YearlyStats::titlesForScore(20);
    EXPECT_NE(std::find(top.begin(), top.end(), YearlyStats::titleForScore(20)), top.end());
    EXPECT_EQ(YearlyStats::titlesForScore(0).front(), "Beginner Explorer");
    YearlyStats empty;
    // A record with 0 days gives an average of 0 rather than a division by zero.
    EXPECT_EQ(empty.averagePracticePerDay(), 0);
    EXPECT_EQ(empty.practiceLevel(), 0);
}

TEST_F(YearlyStatsTest, AYearOfTheLog) {
    auto a = preset("A");
    auto b = preset("B");
    auto c = preset("C");
    auto trash = Preset::getOrCreateTrashPresetInMoc(*view);
    log(a, at("2024-07-01 10:00:00"), 4000, 120);  // the log's first event
    log(a, at("2024-07-02 10:00:00"), 1000, 120);
    // The deleted presets' 3000 s would rank second, but three named presets fill the list, so it
    // stays out; its tempo 90 still ranks.
    log(trash, at("2024-07-03 10:00:00"), 3000, 90);
    log(b, at("2024-07-04 10:00:00"), 2000, 60);
    log(c, at("2024-07-05 10:00:00"), 1000, 100);
    log(c, at("2025-01-02 10:00:00"), 500, 100);
    ASSERT_TRUE(view->save());

    const YearlyStats y2024 = calculate(2024);
    EXPECT_EQ(y2024.year, 2024);
    // 4000 + 1000 + 3000 + 2000 + 1000; the January 2025 event lies outside 2024.
    EXPECT_EQ(y2024.totalPracticeTime, 11000);
    // Events on 1 to 5 July are five days in a row.
    EXPECT_EQ(y2024.longestStreak, 5);
    EXPECT_EQ(y2024.topPresets, (std::vector<YearlyStats::PresetTime>{{"A", 5000}, {"B", 2000}, {"C", 1000}}));
    // Tempo 120 sums 4000 + 1000; tempo 100's 1000 s in 2024 ranks fourth and is dropped.
    EXPECT_EQ(y2024.topTempos,
              (std::vector<YearlyStats::TempoTime>{{120, 5000}, {90, 3000}, {60, 2000}}));
    // 1 July to 31 December, both included.
    EXPECT_EQ(y2024.numberOfDaysInYear, 184);

    // The current year counts its days so far, today included.
    EXPECT_EQ(calculate(2025).numberOfDaysInYear, 60);
    // A whole past year counts every calendar day.
    log(a, at("2020-05-05 10:00:00"), 60);
    ASSERT_TRUE(view->save());
    // The 2020 event is now the log's first, so 2023 counts from its 1 January.
    const YearlyStats y2023 = calculate(2023);
    EXPECT_EQ(y2023.numberOfDaysInYear, 365);
    EXPECT_EQ(y2023.longestStreak, 0);
    // The same event makes 2024 count from 1 January too, a leap year of 366 days.
    EXPECT_EQ(calculate(2024).numberOfDaysInYear, 366);
    // Each computation gets a new identifier, even for the same year.
    EXPECT_NE(calculate(2023).id, y2023.id);
}

TEST_F(YearlyStatsTest, AnEmptyLog) {
    const YearlyStats s = calculate(2024);
    EXPECT_EQ(s.totalPracticeTime, 0);
    EXPECT_TRUE(s.topTempos.empty());
    EXPECT_TRUE(s.topPresets.empty());
    EXPECT_EQ(s.numberOfDaysInYear, 0);
    EXPECT_EQ(s.longestStreak, 0);
}

}  // namespace
}  // namespace tickora::testing
