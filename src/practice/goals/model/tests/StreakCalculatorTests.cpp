/*
 * Tests the streak calculator: working out the current and longest runs of practice days, the full
 * sync from the practice log into user defaults, the skip key, reading day titles, per-year data
 * and the daily step that grows or restarts the current streak. Now is pinned to 2024-03-20 15:00,
 * and days are given as offsets before today, turned into day starts and ends by the helpers.
 * Asynchronous calls are followed by settle() before their results are read.
 */
#include "GoalsFixture.h"
#include "practice/goals/model/StreakCalculator.h"
#include "ui/helpers/CalendarMath.h"

namespace tickora::testing {
namespace {

class StreakTest : public GoalsFixture {
  protected:
    void SetUp() override {
        GoalsFixture::SetUp();
        setNow("2024-03-20 15:00:00");
    }
    // 00:00 of the day `days` before today.
    Date dayStart(std::int64_t days) {
        return CalendarMath::startOfDay(CalendarMath::addingDays(CurrentDate::now(), -days));
    }
    // The last second of that day: the start of the following day minus one second. For example,
    // dayEnd(0) is 2024-03-20 23:59:59.
    Date dayEnd(std::int64_t days) { return dayStart(days - 1).addingTimeInterval(-1); }
    static UserDefaults& defaults() { return UserDefaults::standardUserDefaults(); }
    // Writes both counts. When a date is given, it marks both the last update and the current
    // streak's end, and puts the longest streak's end nine days earlier.
    void store(std::int64_t current, std::int64_t longest, std::optional<Date> lastUpdated) {
        defaults().setInteger(current, kStreakKey_currentStreak);
        defaults().setInteger(longest, kStreakKey_longestStreak);
        if (lastUpdated) {
            defaults().setObject(Value(*lastUpdated), kDefault_dateStreakDataLastUpated);
            defaults().setObject(Value(*lastUpdated), kStreakKey_currentStreakEndDate);
            defaults().setObject(Value(lastUpdated->addingTimeInterval(-86400 * 9)), kStreakKey_longestStreakEndDate);
        }
    }
};

TEST_F(StreakTest, RunsOfDaysGiveTheLongestAndTheCurrentStreak) {
    struct Case {
        std::vector<std::int64_t> days;  // days before today, any order
        std::int64_t longest;
        std::int64_t longestEnd;  // days before today
        std::int64_t current;
        std::int64_t currentEnd;
    } cases[] = {
        {{0, 1, 2}, 3, 0, 3, 0},
        {{1, 2, 3}, 3, 1, 3, 1},
        {{2, 3}, 2, 2, 0, 2},
        {{0, 5, 6, 7, 8}, 4, 5, 1, 0},
        {{0, 1, 2, 10, 11, 12}, 3, 10, 3, 0},  // of two equal runs the older keeps the record
        {{12, 2, 11, 0, 10, 1, 1}, 3, 10, 3, 0},  // titles out of order and twice
        {{0, 2, 4}, 1, 2, 1, 0},
        {{0}, 1, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.days));
        const Streak s = StreakCalculator::streakFromDayOffsets(c.days);
        EXPECT_EQ(s.longest, c.longest);
        EXPECT_EQ(s.current, c.current);
        EXPECT_EQ(s.longestEndDate, dayEnd(c.longestEnd));
        // The start is the end offset plus the length minus one. For the run 10, 11, 12, that is
        // dayStart(12).
        EXPECT_EQ(s.longestStartDate, dayStart(c.longestEnd + c.longest - 1));
        EXPECT_EQ(s.currentEndDate, dayEnd(c.currentEnd));
        if (c.current > 0) {
            EXPECT_EQ(s.currentStartDate, dayStart(c.currentEnd + c.current - 1));
        }
    }
    // No days give zeros, with all four dates at the current moment rather than at midnight.
    const Streak none = StreakCalculator::streakFromDayOffsets({});
    EXPECT_EQ(none, (Streak{0, 0, CurrentDate::now(), CurrentDate::now(), CurrentDate::now(), CurrentDate::now()}));
}

TEST_F(StreakTest, TheFullSyncReadsTheDaysOfTheLog) {
    auto scales = preset("Scales");
    // Day 12 is logged twice; it still counts once.
    for (const std::int64_t day : {0, 1, 2, 10, 11, 12, 12}) log(scales, dayStart(day).addingTimeInterval(3600 * 9), 60);
    ASSERT_TRUE(view->save());

    StreakCalculator::syncFromPracticeLogIfNeeded();
    // The sync finishes its work asynchronously, so the results are read only after settling.
    settle();
    EXPECT_EQ(defaults().integerForKey(kStreakKey_currentStreak), 3);
    EXPECT_EQ(defaults().integerForKey(kStreakKey_longestStreak), 3);
    EXPECT_EQ(defaults().objectForKey(kStreakKey_longestStreakEndDate).toDate(), dayEnd(10));
    EXPECT_EQ(defaults().objectForKey(kDefault_dateStreakDataLastUpated).toDate(), dayEnd(0));
    // Today's run of 3 only ties the older run of 3, so it is no new record.
    EXPECT_FALSE(StreakCalculator::isTodayNewStreakRecord());

    // With the skip key present (any value) nothing is recomputed.
    defaults().setObject(Value("yes"), kDefault_dateLastSyncedStreakDataWithPracticeLog);
    defaults().setInteger(99, kStreakKey_currentStreak);
    StreakCalculator::syncFromPracticeLogIfNeeded();
    settle();
    EXPECT_EQ(defaults().integerForKey(kStreakKey_currentStreak), 99);

    // Titles that name no day are passed over.
    EXPECT_EQ(StreakCalculator::streakFromDateStrings({"20240320", "junk", "20240230", "2024031", "20240319"}).current,
              2);

    std::optional<Dictionary> lastYear;
    // The callback may run later, hence settle() before the check. A year with no log gives zeros.
    StreakCalculator::streakDataForYear(2023, [&](std::optional<Dictionary> d) { lastYear = std::move(d); });
    settle();
    ASSERT_TRUE(lastYear);
    EXPECT_EQ((*lastYear)[kStreakKey_currentStreak], Value(0));
    EXPECT_EQ((*lastYear)[kStreakKey_longestStreak], Value(0));
}

TEST_F(StreakTest, TheDailyStepGrowsRestartsOrWaits) {
    struct Case {
        const char* name;
        std::int64_t lastUpdatedDaysAgo;
        std::int64_t current;
        std::int64_t longest;
        std::int64_t wantCurrent;
        std::int64_t wantLongest;
        bool record;
    } cases[] = {
        {"after yesterday", 1, 4, 4, 5, 5, true},
        {"after a 3-day gap", 3, 4, 6, 1, 6, false},  // today is a practice day: 1, not 0
        {"again today", 0, 4, 4, 4, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last update is at 20:00 on that day, so only the day, not the hour, decides the
        // case.
        const Date lastUpdated = dayStart(c.lastUpdatedDaysAgo).addingTimeInterval(3600 * 20);
        store(c.current, c.longest, lastUpdated);
        StreakCalculator::updateStreakDataForToday();
        EXPECT_EQ(defaults().integerForKey(kStreakKey_currentStreak), c.wantCurrent);
        EXPECT_EQ(defaults().integerForKey(kStreakKey_longestStreak), c.wantLongest);
        EXPECT_EQ(StreakCalculator::isTodayNewStreakRecord(), c.record);
        // A second update on the same day leaves the last-update date as it was.
        if (c.lastUpdatedDaysAgo == 0) {
            EXPECT_EQ(defaults().objectForKey(kDefault_dateStreakDataLastUpated).toDate(), lastUpdated);
        }
    }
    // A last-update value that is no date leaves the count from the previous case, 4.
    defaults().setObject(Value("not a date"), kDefault_dateStreakDataLastUpated);
    StreakCalculator::updateStreakDataForToday();
    EXPECT_EQ(defaults().integerForKey(kStreakKey_currentStreak), 4);
}

}  // namespace
}  // namespace tickora::testing
