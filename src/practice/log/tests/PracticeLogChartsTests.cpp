/*
 * Exercises the chart side of the shared practice-log engine: tempo buckets and their trim to the
 * filter's BPM range, month steps of the chart's date filter, range titles, the three chart series
 * for a date range, and each filter type's description and goal scope. Each test sets fields on
 * the engine reached through db(), calls one of its methods and reads the results back from its
 * public fields. "Now" is pinned by the fixture, or moved with setNow(), so the date results are
 * fixed. The series test fills the charts on a worker and waits for the completion callback by
 * pumping the main queue.
 */
#include "PracticeLogFixture.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/DateFormatter.h"

namespace tickora::testing {
namespace {

class PracticeLogChartsTest : public PracticeLogFixture {};

// The engine's fields are set directly, so putEventsIntoBuckets and the trim see exactly these
// values. Worked numbers: a bucket size of 5 over 0 to 999 gives 1000 / 5 = 200 buckets. The total
// counts only 30 + 20 + 5 = 55, because the rows at 0 and 1200 BPM are left out. Trimming to 62 to
// 118 keeps the buckets from 60 up to 115, which is 12 of them. The first of these, 60-64, holds
// 62 and 64, so it reads 30 + 20 = 50.
TEST_F(PracticeLogChartsTest, TempoBucketsTrimToTheFiltersRange) {
    const std::vector<Dictionary> rows = {
        {{"bpm", 0}, {"totalSeconds", 10}},      // no tempo: not counted
        {{"bpm", 62}, {"totalSeconds", 30}},
        {{"bpm", 64}, {"totalSeconds", 20}},
        {{"bpm", 118}, {"totalSeconds", 5}},
        {{"bpm", 1200}, {"totalSeconds", 7}},    // beyond the last bucket
    };
    db().bucketSize = 5;
    db().minBPM = 62;
    db().maxBPM = 118;
    const Array buckets = db().putEventsIntoBuckets(rows, 0, 999, 5, true);
    EXPECT_EQ(buckets.size(), 200u);
    EXPECT_EQ(db().totalSeconds, 55);
    const Array trimmed = db().trimToSelectedBpmRange(buckets);
    ASSERT_EQ(trimmed.size(), 12u);
    EXPECT_EQ(trimmed.front().asDictionary()->at("bpmLowerBoundInt").toInt(), 60);
    EXPECT_EQ(trimmed.front().asDictionary()->at("bpm").toString(), "60-64");
    EXPECT_EQ(trimmed.front().asDictionary()->at("totalSeconds").toInt(), 50);
    EXPECT_EQ(trimmed.back().asDictionary()->at("bpmLowerBoundInt").toInt(), 115);
    // A minimum of 0 counts as 1, and 1 falls in the 0-4 bucket, so the trim then starts at 0.
    db().minBPM = 0;  // treated as 1
    EXPECT_EQ(db().trimToSelectedBpmRange(buckets).front().asDictionary()->at("bpmLowerBoundInt").toInt(), 0);
}

// Case 0 steps back a month and case 2 steps forward. From 31 March, back gives the whole of
// February 2024, ending on the 29th because it is a leap year. From 31 January, forward still
// lands on 1 February and does not run on into March. The 2020 event and the June "now" leave log
// on both sides of February, so both flags are true.
TEST_F(PracticeLogChartsTest, AMonthStepsIntoTheMonthBeforeAndAfter) {
    log(preset("Old"), at("2020-01-01 10:00:00"), 60);
    save();
    setNow("2024-06-15 12:00:00");
    db().setEarliestDate(std::nullopt);
    db().dayChunkSize = 31;
    db().chartFilterEndDate = at("2024-03-31 12:00:00");
    db().setDateFilterForCase(0);
    EXPECT_EQ(db().chartFilterStartDate, at("2024-02-01 00:00:01"));
    EXPECT_EQ(db().chartFilterEndDate, at("2024-02-29 23:59:59"));
    db().chartFilterEndDate = at("2024-01-31 12:00:00");
    db().setDateFilterForCase(2);
    EXPECT_EQ(db().chartFilterStartDate, at("2024-02-01 00:00:01"));
    EXPECT_TRUE(db().previousEventsExist);
    EXPECT_TRUE(db().futureEventsExist);
    // With a chunk size of 0 the range covers the whole log. It starts at the earliest event,
    // 10:00 on 1 January 2020, and there is nothing before or after it.
    db().dayChunkSize = 0;
    db().setDateFilterForCase(0);
    EXPECT_EQ(db().chartFilterStartDate, at("2020-01-01 10:00:00"));
    EXPECT_FALSE(db().previousEventsExist);
    EXPECT_FALSE(db().futureEventsExist);
}

// "Back" and "forward" in the month view show the neighbouring calendar month
// from every day of a leap year, early and late in the day, across the year's
// ends as well.
TEST_F(PracticeLogChartsTest, AMonthStepFromEveryDayOfTheYearLandsInTheNeighbouringMonth) {
    log(preset("Old"), at("2020-01-01 10:00:00"), 60);
    save();
    setNow("2026-06-15 12:00:00");
    db().setEarliestDate(std::nullopt);
    db().dayChunkSize = 31;
    // Turns a date into one running month count, so that stepping across a year's end is plain
    // arithmetic. For example, December 2024 is 2024 * 12 + 11 = 24299, and adding 1 gives 24300,
    // which is January 2025.
    const auto monthOf = [](Date date) {
        const CalendarFields f = CalendarMath::fields(date);
        return f.year * 12 + f.month - 1;
    };
    int days = 0;
    for (Date day = at("2024-01-01 00:00:01"); CalendarMath::fields(day).year == 2024;
         day = CalendarMath::addingDays(day, 1), ++days) {
        // The two times tested on each day are 00:00:01 and 86397 seconds later, which is
        // 23:59:58.
        for (const Date shown : {day, day.addingTimeInterval(86400 - 3)}) {
            for (const auto& [direction, months] : {std::pair{0, -1}, std::pair{2, 1}}) {
                db().chartFilterEndDate = shown;
                db().setDateFilterForCase(direction);
                ASSERT_TRUE(db().chartFilterStartDate && db().chartFilterEndDate);
                const int want = monthOf(shown) + months;
                const CalendarFields start = CalendarMath::fields(*db().chartFilterStartDate);
                EXPECT_EQ(monthOf(*db().chartFilterStartDate), want)
                    << DateFormatter::dateFormatterFacade().stringFromDate(shown) << " " << direction;
                EXPECT_EQ(start.day, 1);
                EXPECT_EQ(monthOf(*db().chartFilterEndDate), want);
                // Adding one day to the range's end has to leave the month, so the end falls on
                // the month's last day.
                EXPECT_NE(monthOf(CalendarMath::addingDays(*db().chartFilterEndDate, 1)), want)
                    << "the month's last day";
            }
        }
    }
    EXPECT_EQ(days, 366);
}

TEST_F(PracticeLogChartsTest, RangeTitlesNameTheMonthsAndYearsThatDiffer) {
    struct Case {
        const char* start;
        const char* end;
        const char* text;
    } cases[] = {
        {"2024-03-01 10:00:00", "2024-03-05 10:00:00", "1-5 Mar 24"},
        {"2024-02-28 10:00:00", "2024-03-06 10:00:00", "28 Feb-6 Mar 24"},
        {"2024-03-01 10:00:00", "2025-03-05 10:00:00", "1 Mar 24-5 Mar 25"},
    };
    // Three title forms are checked. Within one month only the days differ ("1-5 Mar 24"). Across
    // months both months are named, and across years both full dates are given.
    for (const auto& c : cases)
        EXPECT_EQ(DatabaseManager::formattedDateStringForRangeWithStartDate(at(c.start), at(c.end)), c.text);
}

// The range holds Groove's 600 s and 300 s and the set event on 20 March, which adds 200 s. That
// makes 600 + 300 + 200 = 1100 s in total and 300 + 200 = 500 s on the last day. The 1000 s on 1
// February lies before the range.
TEST_F(PracticeLogChartsTest, SeriesOfTheChartRange) {
    auto groove = preset("Groove");
    auto ballad = preset("Ballad");
    log(groove, at("2024-03-18 10:00:00"), 600, 100);
    log(groove, at("2024-03-20 10:00:00"), 300, 101);
    PracticeEvent::savePracticeEventWithPreset(*ballad, std::string("Set"), 60, 200, at("2024-03-20 11:00:00"));
    log(ballad, at("2024-02-01 10:00:00"), 1000, 60);  // before the range
    save();
    setUpFilter(0);
    db().bucketSize = 10;
    db().dayChunkSize = 7;
    db().chartFilterStartDate = at("2024-03-14 10:00:00");
    db().chartFilterEndDate = at("2024-03-20 10:00:00");
    // refreshTotalSecondsUsingFilters answers through its callback, so the main queue is pumped
    // until that callback has run.
    bool done = false;
    db().refreshTotalSecondsUsingFilters([&] { done = true; });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_EQ(db().totalSeconds, 1100);
    // A chunk of 7 days from the 14th to the 20th gives one entry per day. The entries are titled
    // with compact dates such as "20240314".
    EXPECT_EQ(db().graph1ViewContents.size(), 7u);
    EXPECT_EQ(db().graph1ViewContents.front().asDictionary()->at("dateCreatedSectionTitle").toString(), "20240314");
    EXPECT_EQ(db().graph1ViewContents.back().asDictionary()->at("totalSeconds").toInt(), 500);
    ASSERT_EQ(db().graph2ViewContents.size(), 2u);
    EXPECT_EQ(db().graph2ViewContents.front().asDictionary()->at("presetName").toString(), "Groove");
    ASSERT_EQ(db().graph3ViewContents.size(), 1u);
    EXPECT_EQ(db().graph3ViewContents.front().asDictionary()->at("setlistName").toString(), "Set");
    EXPECT_EQ(db().titleForCurrentResultsChart, "14-20 Mar 24");
}

TEST_F(PracticeLogChartsTest, DescriptionsAndGoalScopeOfTheFilter) {
    auto groove = preset("Groove");
    save();
    AppData::data().setCurrentlyLoadedPreset(groove);
    struct Case {
        std::int32_t type;
        std::optional<std::string> description;
        std::string goalScope;
        bool goalAllowed;
    } cases[] = {
        {0, "Everything", "EVERYTHING", true},
        {1, "#Groove", "Preset: Groove", true},
        {3, "Presets named Groove", "Presets Named: Groove", false},
        {6, "No Presets Selected", "Preset: ?\?\?!", false},
        {8, "Daily Log", "", false},
        {9, "Archived Events", "", false},
        {10, std::nullopt, "", false},
    };
    // The hand-over is emptied before each case, so type 6 reads "No Presets Selected". The
    // description is only read after the main queue's pending work has run. In "?\?\?!" the
    // backslashes stop the question marks being read as a trigraph.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        GoalManager::shared().submittedPresetsToFilterOn = Preset::List{};
        db().presetFilterType = c.type;
        db().updateFilteredPresetString();
        mainQueue->runPending();
        EXPECT_EQ(db().filteredPresetString, c.description);
        EXPECT_EQ(db().stringForGoalWithType(c.type), c.goalScope);
        EXPECT_EQ(db().goalAllowedForCurrentFilterType(), c.goalAllowed);
    }
    // The loaded preset's goal moves between the filter and the preset.
    db().presetFilterType = 1;
    // The goal is created for the loaded preset's filter (type 1) and given a BPM goal of 140,
    // then stored. After the filter's goal is cleared, updateCurrentFilterGoal finds it again with
    // 140 still set.
    db().turnOnCurrentFilterGoal();
    ASSERT_TRUE(Goal::goalForFilter());
    Goal::goalForFilter()->bpmGoal = 140;
    db().storeUpdatedGoal();
    Goal::setGoalForFilter(nullptr);
    db().updateCurrentFilterGoal();
    ASSERT_TRUE(Goal::goalForFilter());
    EXPECT_EQ(Goal::goalForFilter()->bpmGoal, 140);
}

}  // namespace
}  // namespace tickora::testing
