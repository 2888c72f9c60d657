/*
 * Tests the statistics the practice log works out for the current filter: per-period totals and
 * daily averages, period labels, the note count, the highest tempo, the calendar's days and the
 * streaks. Each test logs events through the fixture, saves, chooses a filter type with
 * setUpFilter, then either calls recalculate() and reads the fields it publishes on db(), or calls
 * a stats method directly with the view context. The two helpers read from the published summary,
 * so they only work after a recalculation has filled it.
 */
#include "PracticeLogFixture.h"

namespace tickora::testing {
namespace {

class PracticeLogStatisticsTest : public PracticeLogFixture {
  protected:
    // Reads the period string of record `index` in the array stored under `key`; in these tests
    // index 0 is the current period and index 1 the earlier one.
    std::string label(const char* key, int index) {
        return db().summaryTimeStatsForCurrentFilterSettings->at(key).asArray()->at(static_cast<std::size_t>(index))
            .asDictionary()
            ->at(kStatsKey_periodString)
            .toString();
    }
    // Same path as label(), but returns the period's average seconds per day as an integer.
    std::int64_t average(const char* key, int index) {
        return db().summaryTimeStatsForCurrentFilterSettings->at(key).asArray()->at(static_cast<std::size_t>(index))
            .asDictionary()
            ->at(kStatsKey_periodAverageTimePerDay)
            .toInt();
    }
};

TEST_F(PracticeLogStatisticsTest, PeriodsAverageOverTheDaysTheLogExisted) {
    auto groove = preset("Groove");
    // The log begins three days ago (18 March); today is 20 March.
    log(groove, at("2024-03-18 10:00:00"), 600);
    // Totals: 600 on 18 March, then 300 + 60 + 30 = 390 today, so 990 in all; the save below adds
    // 60 seconds.
    log(groove, at("2024-03-20 10:00:00"), 300);
    PracticeEvent::savePracticeEventWithPreset(*groove, std::string("Set"), 100, 60, at("2024-03-20 11:00:00"))
        ->setNote("x");  // a one-character note is no note
    log(groove, at("2024-03-20 12:00:00"), 30, 180)->setNote("Steady");
    save();
    setUpFilter(0);
    db().chartFilterStartDate = at("2024-03-01 00:00:00");
    db().chartFilterEndDate = CurrentDate::now();
    recalculate();

    EXPECT_EQ(totalOf(kStatsKey_7days), 990);
    // The log has existed for three days (18, 19 and 20 March), so the average is 990 / 3 = 330 by
    // integer division.
    EXPECT_EQ(average(kStatsKey_7days, 0), 990 / 3);
    EXPECT_EQ(totalOf(kStatsKey_1day, 0), 390);
    // 19 March has no practice, so the earlier one-day record jumps back to 18 March.
    EXPECT_EQ(totalOf(kStatsKey_1day, 1), 600) << "the last earlier day with practice";
    EXPECT_EQ(totalOf(kStatsKey_7days, 1), 0);
    // The earlier seven-day period ends before 18 March, so both its total and its average are
    // zero.
    EXPECT_EQ(average(kStatsKey_7days, 1), 0) << "a period wholly before the log";
    EXPECT_EQ(totalOf(kStatsKey_TargetPeriod), 990);
    for (const char* key : {kStatsKey_7days, kStatsKey_30days, kStatsKey_365days}) {
        EXPECT_EQ(label(key, 0), "Previous");
        EXPECT_EQ(label(key, 1), "Previous");
    }
    EXPECT_EQ(label(kStatsKey_TargetPeriod, 0), "10000 days");
    EXPECT_EQ(label(kStatsKey_1day, 0), "Today");
    EXPECT_EQ(label(kStatsKey_1day, 1), "2 days ago");

    // "x" is too short to count as a note, so only "Steady" counts.
    EXPECT_EQ(db().numberOfPracticeEventsWithNotes, 1);
    EXPECT_EQ(db().maxLoggedTempoInEvents, 180);
    EXPECT_EQ(db().datesWithEventsForCalendarView, (std::vector<std::string>{"20240318", "20240320"}));
    // Only today is in the current run of days, because 19 March has no practice.
    EXPECT_EQ(db().dictionaryForFilterStreaks.at(kStreakKey_currentStreak).toInt(), 1);
    EXPECT_EQ(DatabaseManager::sharedInstance().blankStatsDictionary().at(kStatsKey_periodString).toString(),
              "NOT SET");
}

TEST_F(PracticeLogStatisticsTest, GoalAndFilterDatesBoundThePeriods) {
    auto groove = preset("Groove");
    log(groove, at("2024-03-01 10:00:00"), 100);
    log(groove, at("2024-03-10 10:00:00"), 200);
    log(groove, at("2024-03-15 10:00:00"), 400);
    save();
    setUpFilter(0);
    auto goal = Goal::make();
    goal->usingTargetDate = true;
    goal->deadlineDate = at("2024-03-12 18:00:00");
    goal->usingStartDate = true;
    goal->setStartDate(at("2024-03-05 08:00:00"));
    // The goal cuts the 30-day period to 5–12 March: the start moves to one second past midnight
    // and the end to the last second of the deadline's day, so only 10 March's 200 seconds count.
    const Dictionary bounded = db().statsForPeriod(30, false, std::nullopt, goal, false, *view);
    EXPECT_EQ(bounded.at(kStatsKey_periodTotalSeconds).toInt(), 200);
    EXPECT_EQ(bounded.at(kStatsKey_periodStartDate).toDate(), at("2024-03-05 00:00:01"));
    EXPECT_EQ(bounded.at(kStatsKey_periodEndDate).toDate(), at("2024-03-12 23:59:59"));

    // With the filter ending on 11 March, the period takes 1 March (100) and 10 March (200) but
    // not 15 March: 300.
    db().filterEndDate = at("2024-03-11 09:00:00");
    EXPECT_EQ(db().statsForPeriod(30, false, std::nullopt, nullptr, true, *view).at(kStatsKey_periodTotalSeconds).toInt(),
              300);
    // 100 + 200 + 400, all inside March.
    EXPECT_EQ(db().getTotalPracticeTimeBetweenStartDate(at("2024-03-01 00:00:00"), at("2024-03-31 00:00:00")), 700);
    // Explicit dates: a missing one gives the blank record.
    EXPECT_EQ(db().statsForPeriodWithStartDate(std::nullopt, at("2024-03-31 00:00:00"), "X", std::nullopt, 1, 999, *view)
                  .at(kStatsKey_periodString)
                  .toString(),
              "NOT SET");
    const Dictionary explicitDates = db().statsForPeriodWithStartDate(
        at("2024-02-20 00:00:01"), at("2024-03-10 23:59:59"), "Range", std::vector<ObjectID>{groove->objectID()}, 1,
        999, *view);
    // 1 March and 10 March are inside the range; the average divides 300 by the ten days from 1 to
    // 10 March, not by the days from 20 February.
    EXPECT_EQ(explicitDates.at(kStatsKey_periodTotalSeconds).toInt(), 300);
    EXPECT_EQ(explicitDates.at(kStatsKey_periodAverageTimePerDay).toInt(), 300 / 10) << "from 1 March, the first event";
}

TEST_F(PracticeLogStatisticsTest, AnEmptyPlaylistCountsNothingAndTheJournalLeavesStreaksAlone) {
    auto groove = preset("Groove");
    log(groove, at("2024-03-20 10:00:00"), 600);
    auto empty = playlist("Empty");
    save();
    GoalManager::shared().submittedPlaylistToFilterOn = empty;
    // Type 7 filters on the submitted playlist, which holds nothing, so no event counts, even
    // today's.
    setUpFilter(7);
    recalculate();
    EXPECT_EQ(totalOf(kStatsKey_1day), 0);
    EXPECT_EQ(totalOf(kStatsKey_TargetPeriod), 0);
    EXPECT_TRUE(db().datesWithEventsForCalendarView.empty());

    setUpFilter(0);
    recalculate();
    ASSERT_EQ(db().datesWithEventsForCalendarView.size(), 1u);
    // Type 8 clears the summary but leaves the calendar's days as type 0 left them.
    setUpFilter(8);
    recalculate();
    EXPECT_FALSE(db().summaryTimeStatsForCurrentFilterSettings.has_value());
    EXPECT_EQ(db().datesWithEventsForCalendarView.size(), 1u) << "the journal leaves the streaks as they were";
}

TEST_F(PracticeLogStatisticsTest, TodayAgainstThePreviousPracticeDay) {
    auto groove = preset("Groove");
    log(groove, at("2024-03-15 10:00:00"), 100);
    log(groove, at("2024-03-20 10:00:00"), 50);
    save();
    // setUpFilter is never called here, and the one-day records compare today with the last
    // earlier day that had practice.
    const Dictionary stats = db().timeStatsEverythingPreviousUsingContext(*view);
    const Array& days = *stats.at(kStatsKey_1day).asArray();
    EXPECT_EQ(days[0].asDictionary()->at(kStatsKey_periodTotalSeconds).toInt(), 50);
    EXPECT_EQ(days[1].asDictionary()->at(kStatsKey_periodTotalSeconds).toInt(), 100);
    EXPECT_EQ(days[1].asDictionary()->at(kStatsKey_periodString).toString(), "Previous");
    // In this test the target-period array holds an empty first record.
    EXPECT_TRUE(stats.at(kStatsKey_TargetPeriod).asArray()->at(0).asDictionary()->empty());
}

}  // namespace
}  // namespace tickora::testing
