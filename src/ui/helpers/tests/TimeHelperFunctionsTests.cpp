/*
 * Checks timeHelperFunctions: duration texts in several shapes with rounding codes, the bounds of
 * days, months and years, day arithmetic, the next occurrence of an hour, the start of the week,
 * and the pretty date texts. Zone and locale are pinned with PinnedLocale, and "now" is fixed with
 * ScopedCurrentDate where it matters. Both are scoped to each case, so no case sees another's
 * settings. Instants are compared as wall-clock text with offset, which shows on which side of a
 * daylight-saving change a result falls.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestSupport.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/timeHelperFunctions.h"

using namespace tickora;
using tickora::testing::at;
using tickora::testing::PinnedLocale;
using tickora::testing::wall;
using T = timeHelperFunctions;

namespace {

constexpr std::int64_t kDay = 86400;

struct DurationCase {
    const char* shape;
    std::int64_t seconds;
    const char* expected;
};

// Maps a shape name to its call. An unknown name records a failure, so a misspelt case cannot pass
// with an empty text.
std::string render(const std::string& shape, std::int64_t s) {
    if (shape == "full") return T::timeFormatted(s);
    if (shape == "days") return T::timeFormattedDaysOnly(s);
    if (shape == "hours") return T::timeFormattedHoursAndMins(s);
    if (shape == "hours/up") return T::timeFormattedHoursAndMins(s, T::kRoundUp);
    if (shape == "hours/down") return T::timeFormattedHoursAndMins(s, T::kRoundDown);
    if (shape == "hours/7") return T::timeFormattedHoursAndMins(s, 7);
    // The long form with explicit flags and round-down gives the same texts as "full" for these
    // inputs.
    if (shape == "log") return T::timeFormattedFromSeconds(s, false, true, true, true, T::kRoundDown);
    if (shape == "clock") return T::timeFormattedWithClock(s);
    ADD_FAILURE() << shape;
    return {};
}

}  // namespace

TEST(TimeHelperFunctions, DurationShapesAndRoundingCodes) {
    // "full" drops leftover seconds once there are days: 3 d 5 h 0 m 59 s shows as "3d5h0m". In
    // "hours", 30 s still shows as seconds, but 31 s rounds to "1m". 3599 s (59 m 59 s) rounds to
    // 60 minutes, which becomes "1h". 3630 s keeps "1h" because a half minute rounds down.
    // Round-up turns 61 s into "2m", and round-down turns 119 s into "1m".
    const DurationCase cases[] = {
        {"full", 0, ""},
        {"full", -5, ""},
        {"full", 59, "59s"},
        {"full", 61, "1m1s"},
        {"full", 3600, "1h"},
        {"full", 3661, "1h1m"},
        {"full", 86400, "1d0h0m"},
        {"full", 90061, "1d1h1m"},
        {"full", 3 * kDay + 5 * 3600 + 59, "3d5h0m"},  // seconds shown: nothing rounds
        {"hours", 0, ""},
        {"hours", -1, ""},
        {"hours", 20, "20s"},
        {"hours", 30, "30s"},
        {"hours", 31, "1m"},
        {"hours", 3599, "1h"},  // 59 min 59 s rounds to the next hour
        {"hours", 3630, "1h"},
        {"hours", 3631, "1h1m"},
        {"hours", 30 * 3600 + 5 * 60, "30h5m"},  // hours are not reduced to the day
        {"hours/up", 1, "1m"},
        {"hours/up", 61, "2m"},
        {"hours/up", 120, "2m"},
        {"hours/up", 3599, "1h"},
        {"hours/down", 59, "59s"},
        {"hours/down", 119, "1m"},
        {"hours/7", 119, "1m"},  // unknown codes round down
        {"log", 3661, "1h1m"},
        {"log", 59, "59s"},
        {"days", 0, ""},
        {"days", -kDay, ""},
        {"days", 3600, "0 day"},
        {"days", 46800, "1 day"},
        {"days", 46799, "1 day"},  // 12 h 59 m 59 s rounds to 13 h
        {"days", 86399, "1 day"},
        {"days", 129600, "1 day"},  // 12 leftover hours do not round up
        {"days", 133200, "2 days"},
        {"days", 365 * kDay, "1 year"},
        {"days", 366 * kDay, "1 year 1 day"},
        {"days", 729 * kDay, "1 year 364 days"},
        {"days", 730 * kDay, "2 years"},
        {"days", 744 * kDay, "2 years 14 days"},
        {"clock", 0, ""},
        {"clock", 5, "\uF017:5s"},  // the shortest text, "5s", already has two characters
        {"clock", 90061, "\uF017:1d1h1m"},
    };
    // "days" rounds leftover hours of 13 or more up to a day: 46799 s rounds to 13 h, which is 1
    // day, while 129600 s (1 d 12 h) stays "1 day". Years are 365 days, so 744 days is 2 years and
    // 14 days. "clock" puts its prefix and colon before the full text, and empty input stays
    // empty.
    for (const auto& c : cases) {
        EXPECT_EQ(render(c.shape, c.seconds), c.expected) << c.shape << " " << c.seconds;
    }
}

struct BoundsCase {
    const char* zone;
    const char* localDay;  // noon of the day asked about, in the zone
    // A std::function lets free functions and a lambda that binds an hour share one table.
    std::function<Date(Date)> bound;
    const char* expected;  // wall clock with offset
};

TEST(TimeHelperFunctions, CalendarBoundsAreTheRightInstantsAcrossDaylightSaving) {
    // Day starts are one second after midnight and day ends one second before the next day; the
    // end of the year is 23:59:58. Where midnight is skipped, as in Santiago, the day begins at
    // 01:00:01.
    const BoundsCase cases[] = {
        // London springs forward at 01:00 on 31 March 2024 and falls back on 27 October.
        {"Europe/London", "2024-03-31 12:00:00", T::dateAtStartOfDayForDate, "2024-03-31 00:00:01 +00:00"},
        {"Europe/London", "2024-03-31 12:00:00", T::dateAtEndOfDayForDate, "2024-03-31 23:59:59 +01:00"},
        {"Europe/London", "2024-10-27 12:00:00", T::dateAtStartOfDayForDate, "2024-10-27 00:00:01 +01:00"},
        {"Europe/London", "2024-10-27 12:00:00", T::dateAtEndOfDayForDate, "2024-10-27 23:59:59 +00:00"},
        // Santiago skips midnight itself (00:00 becomes 01:00 on 8 September 2024).
        {"America/Santiago", "2024-09-08 12:00:00", T::dateAtStartOfDayForDate, "2024-09-08 01:00:01 -03:00"},
        {"America/Santiago", "2024-09-08 12:00:00", T::dateAtEndOfDayForDate, "2024-09-08 23:59:59 -03:00"},
        {"Europe/London", "2024-02-10 12:00:00", T::dateAtStartOfMonthForDate, "2024-02-01 00:00:01 +00:00"},
        {"Europe/London", "2024-02-10 12:00:00", T::dateAtEndOfMonthForDate, "2024-02-29 23:59:59 +00:00"},
        {"Europe/London", "2023-02-10 12:00:00", T::dateAtEndOfMonthForDate, "2023-02-28 23:59:59 +00:00"},
        {"Europe/London", "2024-12-10 12:00:00", T::dateAtEndOfMonthForDate, "2024-12-31 23:59:59 +00:00"},
        {"Europe/London", "2024-03-10 12:00:00", T::dateAtEndOfMonthForDate, "2024-03-31 23:59:59 +01:00"},
        {"Europe/London", "2024-07-10 12:00:00", T::dateAtStartOfYearForDate, "2024-01-01 00:00:01 +00:00"},
        {"Europe/London", "2024-07-10 12:00:00", T::dateAtEndOfYearForDate, "2024-12-31 23:59:58 +00:00"},
        {"Asia/Tokyo", "2024-12-31 23:30:00", T::dateAtEndOfYearForDate, "2024-12-31 23:59:58 +09:00"},
        {"Europe/London", "2024-03-31 09:30:00", [](Date d) { return T::dateAtHour(18, d); },
         "2024-03-31 18:00:00 +01:00"},
    };
    // Each case pins its own zone, and the pin is released at the end of that pass.
    for (const auto& c : cases) {
        PinnedLocale pinned(c.zone, "en_GB");
        EXPECT_EQ(wall(c.bound(at(c.localDay, c.zone)), c.zone), c.expected) << c.zone << " " << c.localDay;
    }
}

TEST(TimeHelperFunctions, DayArithmeticGoesByTheCalendar) {
    PinnedLocale pinned("Europe/London", "en_GB");
    const std::string z = "Europe/London";
    // The same wall-clock time across both changes, not 86,400 s later.
    EXPECT_EQ(wall(T::dateByAddingDays(1, at("2024-03-30 12:00:00", z)), z), "2024-03-31 12:00:00 +01:00");
    EXPECT_EQ(wall(T::dateByAddingDays(-1, at("2024-10-28 07:15:00", z)), z), "2024-10-27 07:15:00 +00:00");
    EXPECT_EQ(wall(T::dateByAddingDays(366, at("2024-01-01 08:00:00", z)), z), "2025-01-01 08:00:00 +00:00");

    struct Between {
        const char* first;
        const char* second;
        std::int64_t days;
    } cases[] = {
        {"2024-03-10 23:59:00", "2024-03-11 00:01:00", 1},
        {"2024-03-11 00:01:00", "2024-03-10 23:59:00", -1},
        {"2024-03-10 08:00:00", "2024-03-10 23:00:00", 0},
        {"2024-03-30 12:00:00", "2024-04-01 12:00:00", 2},  // a 23-hour day in between
        {"2024-10-26 23:30:00", "2024-10-27 23:30:00", 1},  // a 25-hour day
        {"2024-12-31 23:00:00", "2025-01-01 01:00:00", 1},
    };
    // The count is of local calendar dates, signed by order. Two minutes across midnight is 1, 15
    // hours within one date is 0, and the 25-hour day still counts as 1.
    for (const auto& c : cases) {
        EXPECT_EQ(T::daysBetweenDate(at(c.first, z), at(c.second, z)), c.days)
            << c.first << " → " << c.second;
    }
}

TEST(TimeHelperFunctions, NextOccurrenceOfAnHourKeepsTheWallClockHour) {
    const std::string z = "Europe/London";
    PinnedLocale pinned(z, "en_GB");
    struct Case {
        const char* now;
        std::int64_t hour;
        const char* expected;
    } cases[] = {
        {"2024-06-12 14:30:00", 15, "2024-06-12 15:00:00 +01:00"},
        {"2024-06-12 14:30:00", 14, "2024-06-13 14:00:00 +01:00"},
        {"2024-06-12 14:00:00", 14, "2024-06-12 14:00:00 +01:00"},  // not strictly earlier: today
        // The day the clocks go forward: tomorrow's 14:00, not 15:00 BST.
        {"2024-03-30 14:30:00", 14, "2024-03-31 14:00:00 +01:00"},
        {"2024-10-26 20:00:00", 7, "2024-10-27 07:00:00 +00:00"},
    };
    // An hour equal to or after "now" today gives today's instance; an earlier hour gives
    // tomorrow's. Tomorrow's result keeps the wall-clock hour on the far side of a daylight-saving
    // change.
    for (const auto& c : cases) {
        ScopedCurrentDate now(at(c.now, z));
        EXPECT_EQ(wall(T::dateAtNextOccurenceOfHour(c.hour), z), c.expected) << c.now << " hour " << c.hour;
    }
}

TEST(TimeHelperFunctions, StartOfWeekIsTheMondayOfTheLocalesWeek) {
    const std::string z = "Europe/London";
    struct Case {
        const char* locale;
        const char* now;
        const char* expected;
    } cases[] = {
        {"en_GB", "2025-01-01 10:00:00", "2024-12-30 09:00:00 +00:00"},
        {"en_GB", "2024-12-30 10:00:00", "2024-12-30 09:00:00 +00:00"},
        // 31 December 2024 lies in the first week of 2025; week 1 of 2024 would be January 2024.
        {"en_GB", "2024-12-31 23:00:00", "2024-12-30 09:00:00 +00:00"},
        {"en_GB", "2025-01-05 10:00:00", "2024-12-30 09:00:00 +00:00"},  // weeks start on Monday
        {"en_US", "2025-01-05 10:00:00", "2025-01-06 09:00:00 +00:00"},  // weeks start on Sunday
        {"en_US", "2024-12-31 10:00:00", "2024-12-30 09:00:00 +00:00"},
        {"en_GB", "2024-04-03 10:00:00", "2024-04-01 09:00:00 +01:00"},
    };
    for (const auto& c : cases) {
        PinnedLocale pinned(z, c.locale);
        ScopedCurrentDate now(at(c.now, z));
        // The result is 09:00 on the Monday of the locale's week, even in the year's first week.
        // In en_US, a Sunday begins a new week, so its Monday falls after "now".
        EXPECT_EQ(wall(T::dateAtStartOfWeekAtTime(9), z), c.expected) << c.locale << " " << c.now;
    }
}

TEST(TimeHelperFunctions, PrettyDateTexts) {
    const std::string z = "Europe/London";
    PinnedLocale pinned(z, "en_GB");
    ScopedCurrentDate now(at("2025-01-02 12:00:00", z));
    const Date newYearsEve = at("2024-12-30 14:05:09", z);

    // No date gives "Never".
    EXPECT_EQ(T::prettyDaysSinceDate(std::nullopt), "Never");
    struct Since {
        const char* date;
        const char* expected;
    } since[] = {
        {"2025-01-02 00:00:01", "Today"},      {"2025-01-01 23:59:00", "Yesterday"},
        {"2025-01-03 09:00:00", "Yesterday"},  // the count is absolute: tomorrow reads "Yesterday"
        {"2024-12-28 12:00:00", "5 days ago"}, {"2025-01-07 12:00:00", "5 days ago"},
    };
    // The day count is absolute, so a date one day ahead reads "Yesterday" and five days ahead
    // reads "5 days ago", just like five days back.
    for (const auto& c : since) EXPECT_EQ(T::prettyDaysSinceDate(at(c.date, z)), c.expected) << c.date;

    // Calendar year, not week-based: 30 December 2024 is in week 1 of 2025.
    EXPECT_EQ(T::prettyDate(newYearsEve), "Mon 30 Dec \u201924");
    EXPECT_EQ(T::prettyDateNicer(newYearsEve), "Mon, 30 Dec 2024");
    EXPECT_EQ(T::prettyDateWithSeconds(newYearsEve), "Mon 30 Dec 14:05:09+0000");
    EXPECT_EQ(T::prettyDate(std::nullopt), "---");
    EXPECT_EQ(T::prettyDateNicer(std::nullopt), "---");
    EXPECT_EQ(T::prettyDateWithSeconds(std::nullopt), "---");

    struct Range {
        const char* from;
        const char* to;
        const char* expected;
    } ranges[] = {
        {"2024-12-30 10:00:00", "2025-01-01 10:00:00", "Mon 30 Dec \u201924 - Wed 1 Jan \u201925"},
        {"2025-01-01 10:00:00", "2025-01-02 10:00:00", "Wed 1 Jan - Thu 2 Jan"},
        {"2023-03-01 10:00:00", "2023-04-01 10:00:00", "Wed 1 Mar - Sat 1 Apr \u201923"},
    };
    // Different years are shown on both sides. Within one year, the year is left off the start,
    // and off both sides when it is the current year ("now" is set to 2025).
    for (const auto& c : ranges) EXPECT_EQ(T::prettyDateFromDate(at(c.from, z), at(c.to, z)), c.expected);
    EXPECT_EQ(T::prettyDateFromDate(std::nullopt, newYearsEve), "---");
    // A missing date on either side gives "---".
    EXPECT_EQ(T::prettyDateFromDate(newYearsEve, std::nullopt), "---");
}
