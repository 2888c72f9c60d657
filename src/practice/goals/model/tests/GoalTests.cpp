/*
 * Tests for the goal model: which of the coming days a goal is active on, how its settings choose
 * a type and title, how many active days fall in a period and how many minutes are due before a
 * deadline, the JSON round trip across time zones, and reading texts that are malformed or too
 * large. The fixture sends file writes to a temporary directory, starts from fresh user defaults
 * in the en_GB locale and the London time zone, and pins "now" with a ScopedCurrentDate. TearDown
 * drops the pinned clock first and then undoes each SetUp setting.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Locale.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "practice/goals/model/Goal.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/DateFormatter.h"

namespace tickora {
namespace {

using Days = std::vector<std::int64_t>;

class GoalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // File writes go under the temporary directory, so no test touches real files.
        Paths::setRootForTesting(dir.path());
        UserDefaults::resetForTesting();
        // Titles such as "Fri 5 Apr ’24" are built from this locale, so the expected texts only
        // hold for en_GB.
        Locale::setCurrentIdentifier("en_GB");
        Locale::setCurrentTimeZone("Europe/London");
    }
    void TearDown() override {
        // The pinned clock is dropped before the shared settings are reset.
        now.reset();
        UserDefaults::resetForTesting();
        Locale::setCurrentIdentifier("");
        Locale::setCurrentTimeZone("");
        Paths::setRootForTesting({});
    }
    // Reads wall-clock text with a fixed POSIX pattern. A text that fails to parse is reported
    // with the text itself, and a default Date is returned so the case still runs.
    static Date at(const std::string& text) {
        auto date = DateFormatter("yyyy-MM-dd HH:mm:ss", DateFormatter::kPosixLocale).dateFromString(text);
        EXPECT_TRUE(date) << text;
        return date.value_or(Date());
    }
    void setNow(const std::string& when) {
        // The old pin is released before the new one is made, so two pins never exist at once.
        now.reset();
        now = std::make_unique<ScopedCurrentDate>(at(when));
    }
    // Offsets from first up to last, inclusive. For example, everyFrom(2, 3, 31) gives 2, 5, …,
    // 29, because the next value, 32, is past 31.
    static Days everyFrom(std::int64_t first, std::int64_t step, std::int64_t last) {
        Days days;
        for (std::int64_t d = first; d <= last; d += step) days.push_back(d);
        return days;
    }

    TemporaryDirectory dir;
    std::unique_ptr<ScopedCurrentDate> now;
};

// 2024-03-04 is a Monday, 2024-03-07 a Thursday.
TEST_F(GoalTest, TheComingMonthHoldsTheActiveDays) {
    // offsets are days after today on which the goal is due. Weekday lists give four weeks (offset
    // 28, a Monday, is absent from the first case), while every-day and every-3-day lists run to
    // offset 31. Start 2024-02-29 is four days back: its active days fall at -4 and -1, so the
    // first one ahead is offset 2. With usingStartDate false, the same start date is ignored and
    // counting starts today. An empty list behaves like {0}, and 99 is dropped.
    struct Case {
        const char* name;
        const char* now;
        Days activeDays;
        bool usingStartDate;
        const char* start;
        Days offsets;
    } cases[] = {
        {"Mon, Wed on a Monday", "2024-03-04 10:00:00", {2, 4}, false, "", {0, 2, 7, 9, 14, 16, 21, 23}},
        {"Mon, Wed on a Thursday", "2024-03-07 10:00:00", {2, 4}, false, "", {4, 6, 11, 13, 18, 20, 25, 27}},
        {"every 3 days from in 2 days", "2024-03-04 10:00:00", {13}, true, "2024-03-06 00:00:00",
         everyFrom(2, 3, 31)},
        {"every 3 days from 3 days ago", "2024-03-04 10:00:00", {13}, true, "2024-03-01 00:00:00",
         everyFrom(0, 3, 31)},
        {"every 3 days from 4 days ago", "2024-03-04 10:00:00", {13}, true, "2024-02-29 00:00:00",
         everyFrom(2, 3, 31)},
        {"every 3 days, no start date", "2024-03-04 10:00:00", {13}, false, "2024-02-29 00:00:00",
         everyFrom(0, 3, 31)},
        {"every day", "2024-03-04 10:00:00", {0}, false, "", everyFrom(0, 1, 31)},
        {"every day, empty list", "2024-03-04 10:00:00", {}, false, "", everyFrom(0, 1, 31)},
        {"paused", "2024-03-04 10:00:00", {-1}, false, "", {}},
        {"numbers that are no weekday", "2024-03-04 10:00:00", {2, 99}, false, "", {0, 7, 14, 21}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setNow(c.now);
        Goal goal;
        // Minutes with period 1 and no target date make this an open goal, as the type test shows.
        goal.minsPerOpenGoalPeriod = 30;
        goal.openGoalPeriod = 1;
        goal.activeDays = c.activeDays;
        goal.usingStartDate = c.usingStartDate;
        // Cases without start text leave the goal's own start date in place.
        if (*c.start) goal.setStartDate(at(c.start));
        goal.calculateActivityForNextMonth();
        EXPECT_EQ(goal.nextMonthOfActiveDays, c.offsets);
    }
    // A day 31 days ahead is beyond the schedule even for an every-day goal; past days never count.
    setNow("2024-03-04 10:00:00");
    // A fresh goal's activeDays is {0}, every day (see the JSON test), so nothing else needs
    // setting.
    Goal daily;
    daily.minsPerOpenGoalPeriod = 30;
    daily.calculateActivityForNextMonth();
    // 2024-04-03 is offset 30. Offset 31 (2024-04-04) is in the every-day list, yet this check
    // rejects it.
    EXPECT_TRUE(daily.isScheduledForDate(at("2024-04-03 23:00:00")));
    EXPECT_FALSE(daily.isScheduledForDate(at("2024-04-04 09:00:00")));
    EXPECT_FALSE(daily.isScheduledForDate(at("2024-03-03 23:00:00")));
}

// The rows show which setting wins. With usingTargetDate set, open-goal minutes give no goal
// unless hours or a tempo are set. Without it, minutes make an open goal whatever the BPM. The
// title writes "hour" only for exactly 1, so 1.004 prints as "1 hours".
TEST_F(GoalTest, TypesFollowTheSettingsInTheirOrder) {
    struct Case {
        bool usingTargetDate;
        std::int64_t minsPerPeriod;
        float hours;
        std::int64_t bpm;
        std::int64_t type;
        const char* title;
    } cases[] = {
        {false, 0, 0, 0, Goal::kNoGoal, "No Goal Set"},
        {true, 30, 0, 0, Goal::kNoGoal, "No Goal Set"},  // a deadline ignores open-goal minutes
        {false, 30, 0, 140, Goal::kOpenGoal, "30m / day"},  // ... and minutes ignore the tempo
        {false, 30, 10, 0, Goal::kOpenGoalWithTarget, "30m / day, Target: 10 hours"},
        {false, 0, 1, 0, Goal::kHoursTarget, "1 hour"},
        {false, 0, 1.004f, 0, Goal::kHoursTarget, "1 hours"},
        {false, 0, 0.25f, 0, Goal::kHoursTarget, "0.25 hours"},
        {true, 0, 1.5f, 0, Goal::kHoursByDeadline, "1.5 hours by Fri 5 Apr \u201924"},
        {true, 0, 0, 160, Goal::kTempoGoal, "160 BPM"},
    };
    setNow("2024-03-04 10:00:00");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Goal goal;
        goal.usingTargetDate = c.usingTargetDate;
        goal.minsPerOpenGoalPeriod = c.minsPerPeriod;
        goal.openGoalPeriod = 1;
        goal.hoursForTarget = c.hours;
        goal.bpmGoal = c.bpm;
        // Every case gets the same deadline; only the hours-by-deadline title shows it.
        goal.deadlineDate = at("2024-04-05 00:00:00");
        EXPECT_EQ(goal.goalType(), c.type);
        EXPECT_EQ(goal.goalTitle(), c.title);
    }
}

// Every active day that falls in the period counts, the first one and a last one
// in a partial step included: dividing the days after the first active day by X
// would drop one of them (10 days from an active today, every 3 days: 4, not 3).
TEST_F(GoalTest, EveryXDaysCountsEachActiveDayOfThePeriod) {
    setNow("2024-03-04 10:00:00");
    struct Case {
        const char* startDate;  // the goal counts from here; none: from today
        const char* from;
        const char* to;
        std::int64_t days;
    } cases[] = {
        {nullptr, "2024-03-04 08:00:00", "2024-03-14 08:00:00", 4},  // 4, 7, 10, 13
        {nullptr, "2024-03-04 08:00:00", "2024-03-13 08:00:00", 3},  // 4, 7, 10
        {nullptr, "2024-03-04 08:00:00", "2024-03-05 08:00:00", 1},  // today alone
        {nullptr, "2024-03-05 08:00:00", "2024-03-14 08:00:00", 3},  // 7, 10, 13
        {"2024-03-10 00:00:00", "2024-03-04 08:00:00", "2024-03-14 08:00:00", 2},  // 10, 13
        {"2024-03-10 00:00:00", "2024-03-04 08:00:00", "2024-03-10 08:00:00", 0},  // the end's day is out
        {"2024-02-01 00:00:00", "2024-03-04 08:00:00", "2024-03-11 08:00:00", 2},  // 5, 8 (Feb 1 + 33, + 36)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        Goal goal;
        goal.minsPerOpenGoalPeriod = 30;
        goal.activeDays = {13};
        // Without a start date, the every-3-days count starts at today.
        if (c.startDate) {
            goal.usingStartDate = true;
            goal.setStartDate(at(c.startDate));
        }
        // Days run from the start's day up to, but not including, the end's day. Feb 1 plus 33
        // days is Mar 5 (2024 has Feb 29), a multiple of 3, so Mar 5 and Mar 8 count, and Mar 11
        // is the excluded end day.
        EXPECT_EQ(goal.numberOfActiveDaysInPeriodWithInputStartDate(at(c.from), at(c.to)), c.days);
    }
}

TEST_F(GoalTest, ActiveDaysInAPeriodAndTheMinutesDue) {
    setNow("2024-03-04 10:00:00");  // Monday
    Goal weekdays;
    weekdays.minsPerOpenGoalPeriod = 30;
    // 2 and 4 are Monday and Wednesday (tags 1 to 7 run Sunday to Saturday).
    weekdays.activeDays = {2, 4};
    // One whole week (2) and Monday to Wednesday of the rest (2).
    EXPECT_EQ(weekdays.numberOfActiveDaysInPeriodWithInputStartDate(at("2024-03-04 08:00:00"),
                                                                    at("2024-03-14 08:00:00")),
              4);
    // Start and end on the same day leave an empty period, so the count is 0.
    EXPECT_EQ(weekdays.numberOfActiveDaysInPeriodWithInputStartDate(at("2024-03-04 08:00:00"),
                                                                    at("2024-03-04 23:00:00")),
              0);
    // Every 3 days from today over 10 days: days 0, 3, 6 and 9.
    Goal everyThird;
    everyThird.minsPerOpenGoalPeriod = 30;
    everyThird.activeDays = {13};
    EXPECT_EQ(everyThird.numberOfActiveDaysInPeriodWithInputStartDate(at("2024-03-04 08:00:00"),
                                                                      at("2024-03-14 08:00:00")),
              4);

    // 10 hours by a deadline 10 days ahead, every day: 9 h done before today leave
    // 60 min over 10 days, 6 min a day, whatever today brought; a week owes 42.
    Goal byDeadline;
    byDeadline.usingTargetDate = true;
    byDeadline.hoursForTarget = 10;
    byDeadline.deadlineDate = at("2024-03-14 00:00:00");
    // Mar 4 to Mar 13 inclusive: the deadline's own day is not counted.
    EXPECT_EQ(byDeadline.numberOfActiveDaysTillDeadline(), 10);
    EXPECT_FLOAT_EQ(byDeadline.relevantMinsPerDayForProgressGoal(9 * 3600 + 600, 600, 600, 1), 6.0f);
    EXPECT_FLOAT_EQ(byDeadline.relevantMinsPerDayForProgressGoal(9 * 3600 + 600, 600, 600, 7), 42.0f);
    // A period longer than the days left owes only what is left.
    EXPECT_FLOAT_EQ(byDeadline.relevantMinsPerDayForProgressGoal(10 * 3600 - 120, 0, 0, 14), 2.0f);

    // With the deadline today, no days are left: the per-day figure is 0, and the variant that
    // takes completed minutes puts all of the rest on today, 600 − 60 = 540.
    byDeadline.deadlineDate = at("2024-03-04 00:00:00");  // today
    EXPECT_EQ(byDeadline.numberOfDaysUntilDeadline(), 0);
    EXPECT_FLOAT_EQ(byDeadline.minsPerDayToHitTarget(), 0.0f);
    EXPECT_FLOAT_EQ(byDeadline.minsPerDayToHitTargetWithCompletedMins(60), 540.0f);
    EXPECT_EQ(byDeadline.daysToUseForAverageTimePerDayCalculationWithPeriod(7), 0);

    Goal target;
    // At most 8 hours a day, rounded up to whole days: 0 h gives the start date itself, 8 h one
    // day later, 8.5 h two days later.
    for (const auto& [hours, days] : std::vector<std::pair<float, double>>{{0, 0}, {8, 1}, {8.5f, 2}}) {
        target.hoursForTarget = hours;
        EXPECT_EQ(target.earliestDateWithMax8HoursPerDay(), target.storedStartDate().addingTimeInterval(days * 86400));
    }
}

TEST_F(GoalTest, ANewGoalWritesElevenKeysAndReadsBackAcrossTimeZones) {
    setNow("2024-03-05 10:00:00");
    Goal fresh;
    EXPECT_EQ(fresh.goalTitle(), "No Goal Set");
    EXPECT_TRUE(fresh.nextMonthOfActiveDays.empty());
    // A fresh goal always serialises; value() would throw otherwise.
    const auto json = nlohmann::json::parse(fresh.goalAsJSONString().value());
    EXPECT_EQ(json.size(), 11u);
    EXPECT_EQ(json["Goal_sortIndex"], -1);
    EXPECT_EQ(json["Goal_activeDays"], nlohmann::json::array({0}));
    // The start date defaults to midnight of today.
    EXPECT_EQ(json["Goal_startDate"], "2024-03-05T00:00:00.000Z");

    Goal goal;
    goal.usingStartDate = true;
    goal.setStartDate(at("2024-03-01 00:00:00"));
    goal.usingTargetDate = true;
    goal.deadlineDate = at("2024-07-01 18:30:00");
    goal.hoursForTarget = 0.1f;
    goal.activeDays = {2, 4, 6};
    goal.sortIndex = 3;
    const std::string text = goal.goalAsJSONString().value();
    // 0.1f is written in its shortest form, not with fixed six decimals.
    EXPECT_NE(text.find("0.1"), std::string::npos);
    EXPECT_EQ(text.find("0.100000"), std::string::npos);

    // Read on a machine in New York: the same wall-clock times.
    Locale::setCurrentTimeZone("America/New_York");
    const GoalPtr read = Goal::initWithJSONString(text);
    const DateFormatter wall("yyyy-MM-dd HH:mm:ss", DateFormatter::kPosixLocale);
    EXPECT_EQ(wall.stringFromDate(read->storedStartDate()), "2024-03-01 00:00:00");
    EXPECT_EQ(wall.stringFromDate(read->deadlineDate), "2024-07-01 18:30:00");
    EXPECT_EQ(read->hoursForTarget, 0.1f);
    EXPECT_EQ(read->activeDays, (Days{2, 4, 6}));
    EXPECT_EQ(read->sortIndex, 3);
    EXPECT_TRUE(read->usingTargetDate);
    // The owner fields of a read goal take these values.
    EXPECT_EQ(read->ownerFilterType, PracticeFilterSettings::goalNotAttached);
    EXPECT_EQ(read->ownerLastModified, Goal::distantPast());
    // Reading a goal fills its schedule, unlike constructing a fresh one.
    EXPECT_FALSE(read->nextMonthOfActiveDays.empty());

    // A float that is not finite cannot be written.
    goal.hoursForTarget = std::numeric_limits<float>::infinity();
    // An infinite value makes the serialiser return an empty optional rather than a text.
    EXPECT_FALSE(goal.goalAsJSONString());
}

// Goal texts come from library files and synced stores.
TEST_F(GoalTest, TextsFromOutsideNeverBreakAGoal) {
    setNow("2024-03-04 10:00:00");
    std::string longList = "{\"Goal_activeDays\": [2";
    // A leading 2 and 70 threes make a list of 71 entries. Only the list is dropped; sortIndex 4
    // still applies.
    for (int i = 0; i < 70; ++i) longList += ",3";
    longList += "], \"Goal_sortIndex\": 4}";
    struct Case {
        const char* name;
        std::string text;
        Days activeDays;
        std::int64_t sortIndex;
        float hours;
        std::int64_t minutes;
        bool usingTargetDate;
    } cases[] = {
        {"empty", "", {0}, -1, 0, 0, false},
        {"an array", "[1, 2]", {0}, -1, 0, 0, false},
        {"no active days", R"({"Goal_sortIndex": 2})", {0}, 2, 0, 0, false},
        {"numbers of other kinds", R"({"Goal_minsPerOpenGoalPeriod": 45.9, "Goal_usingTargetDate": 1,
            "Goal_hoursForTarget": 3, "Goal_sortIndex": "7"})", {0}, -1, 3, 45, true},
        {"too large numbers", R"({"Goal_hoursForTarget": 1e300, "Goal_minsPerOpenGoalPeriod": 1e30,
            "Goal_sortIndex": 18446744073709551615})", {0}, -1, 0, 0, false},
        {"a list with text", R"({"Goal_activeDays": [2, "Monday"]})", {0}, -1, 0, 0, false},
        {"a list too long", longList, {0}, 4, 0, 0, false},
        {"too large", std::string("{\"Goal_sortIndex\": 5, \"pad\": \"") + std::string(70000, 'x') + "\"}", {0}, -1,
         0, 0, false},
        {"bad dates", R"({"Goal_startDate": "yesterday", "Goal_deadlineDate": 12})", {0}, -1, 0, 0, false},
        {"not UTF-8", "{\"Goal_sortIndex\": 5, \"x\": \"\xff\"}", {0}, -1, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GoalPtr goal = Goal::initWithJSONString(c.text);
        // Every text, even an empty one, yields a goal.
        ASSERT_TRUE(goal);
        EXPECT_EQ(goal->activeDays, c.activeDays);
        EXPECT_EQ(goal->sortIndex, c.sortIndex);
        EXPECT_EQ(goal->hoursForTarget, c.hours);
        EXPECT_EQ(goal->minsPerOpenGoalPeriod, c.minutes);
        EXPECT_EQ(goal->usingTargetDate, c.usingTargetDate);
        // With no readable deadline, the deadline is midnight of today.
        EXPECT_EQ(goal->deadlineDate, at("2024-03-04 00:00:00"));
    }
}

}  // namespace
}  // namespace tickora
