/*
 * Checks the shared date formatters. Display formats follow the locale pinned at the moment of
 * each call, while storage formats (raw day keys, ISO texts, file stamps) stay Gregorian with
 * ASCII digits in any locale. Each test pins a zone and locale with PinnedLocale, whose destructor
 * clears both, so which locale a call sees depends on the nesting of scopes. The file also checks
 * that each accessor hands out one shared object, and that DateExtensions' day arithmetic keeps
 * the wall clock across daylight-saving changes.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/DateExtensions.h"
#include "ui/helpers/DateFormatter.h"

using namespace tickora;
using tickora::testing::at;
using tickora::testing::PinnedLocale;
using tickora::testing::wall;
using F = DateFormatter;

TEST(DateFormatter, SharedFormatsOnTheLastDaysOfTheYear) {
    const std::string z = "Europe/London";
    PinnedLocale pinned(z, "en_GB");
    // Monday 30 December 2024 lies in week 1 of 2025: the week-based year would print 2025.
    const Date d = at("2024-12-30 14:05:09.123", z);
    struct Case {
        const DateFormatter& formatter;
        const char* expected;
    } cases[] = {
        {F::dateFormatterFacade(), "30 Dec 2024"},
        {F::dateFormatWithMSFacade(), "09:123"},
        {F::dateFormatForPresetsPlaylistsSectionFacade(), "Mon 30 December 2024"},
        {F::dateFormatterMonthOnlyFacade(), "Dec"},
        {F::dateFormatterDateOnlyFacade(), "30"},
        {F::dateFormatterYearOnlyFacade(), "24"},
        {F::dateFormatterWithDayAndYearFacade(), "Mon 30 Dec 2024"},
        {F::dateFormatterWithDateAndTimeFacade(), "30 Dec 14:05"},
        {F::dateFormatterForPracticeEventFacade(), "Mon, 30 Dec, 14:05"},
        {F::dateFormatterWithDateAndMonthFacade(), "30 Dec"},
        {F::dateFormatterWithTimeFacade(), "14:05"},
        {F::monthFormatterFacade(), "December 2024"},
        {F::dateFormatterRawFacade(), "20241230"},
        {F::dateFormatterISO(), "2024-12-30T14:05:09"},
        {F::dateFormatterWithSeconds(), "2024-12-30 14:05:09"},
        {F::dateFormatterDay(), "2024-12-30"},
        {F::dateFormatterISOWithMS(), "2024-12-30T14:05:09.123Z"},
        {F::dateFormatterFileStamp(), "2024_12_30_14_05_09"},
    };
    // The failure message prints the format pattern, so a mismatch names its formatter. The
    // ISO-with-milliseconds text ends in a literal "Z" even though the zone is London.
    for (const auto& c : cases)
        EXPECT_EQ(c.formatter.stringFromDate(d), c.expected) << c.formatter.dateFormat();
    // A freshly built formatter with the same pattern gives the same text as the shared month
    // facade.
    EXPECT_EQ(DateFormatter("MMMM yyyy").stringFromDate(d), "December 2024");
    EXPECT_EQ(F::monthFormatterFacade().stringFromDate(at("2027-01-01 09:00:00", z)), "January 2027");
}

TEST(DateFormatter, DisplayFormatsFollowTheUsersLocaleAtEachCall) {
    const Date d = at("2024-03-05 12:00:00");
    {
        // This scope ends before the en_US pin begins. The same shared facades then give English
        // texts, which shows they read the locale at each call rather than keeping the first one.
        PinnedLocale pinned("UTC", "de_DE");
        EXPECT_EQ(F::monthFormatterFacade().stringFromDate(d), "März 2024");
        EXPECT_EQ(F::dateFormatterFacade().stringFromDate(d), "05.03.2024");
    }
    PinnedLocale pinned("UTC", "en_US");
    EXPECT_EQ(F::monthFormatterFacade().stringFromDate(d), "March 2024");
    EXPECT_EQ(F::dateFormatterFacade().stringFromDate(d), "Mar 5, 2024");
}

TEST(DateFormatter, DayKeysAreGregorianWithAsciiDigitsInEveryLocale) {
    const std::string z = "America/Los_Angeles";
    // 23:30 local is already 6 March in UTC; the key is the local day.
    const Date lateEvening = at("2024-03-05 23:30:00", z);
    for (const char* locale :
         {"en_GB", "th_TH", "ar_EG", "fa_IR", "ja_JP@calendar=japanese", "hi_IN@numbers=deva"}) {
        PinnedLocale pinned(z, locale);
        // The Thai calendar would give a different year, and the Arabic, Persian and
        // Devanagari-digit locales would give non-ASCII digits. The key must still come out
        // identical in every locale.
        EXPECT_EQ(DateExtensionsFacade::yyyymmddStringFrom(lateEvening), "20240305") << locale;
        const auto parsed = F::dateFormatterRawFacade().dateFromString("20240305");
        ASSERT_TRUE(parsed) << locale;
        EXPECT_EQ(wall(*parsed, z), "2024-03-05 00:00:00 -08:00") << locale;
        // The text keeps the local wall time 23:30 and only appends "Z"; the UTC instant would be
        // 07:30 on the following day.
        EXPECT_EQ(F::dateFormatterISOWithMS().stringFromDate(lateEvening), "2024-03-05T23:30:00.000Z")
            << locale;
    }
    PinnedLocale pinned(z, "en_GB");
    // Parsing is strict: hyphens and month 13 both give no date at all, rather than a shifted one.
    EXPECT_FALSE(F::dateFormatterRawFacade().dateFromString("2024-03-05"));
    EXPECT_FALSE(F::dateFormatterRawFacade().dateFromString("20241305"));
}

TEST(DateFormatter, GoalDatesAreLocalTimeWithALiteralZ) {
    // Stored goals keep the wall-clock time of the writer's zone; read elsewhere,
    // the instant shifts by the difference of the zones.
    std::string text;
    {
        PinnedLocale pinned("Europe/London", "en_GB");
        // at() without a zone reads UTC. 10:00 UTC is 11:00 in London summer time (+01:00), and
        // that wall time is what gets written before the "Z".
        text = F::dateFormatterISOWithMS().stringFromDate(at("2024-07-01 10:00:00.250"));
        EXPECT_EQ(text, "2024-07-01T11:00:00.250Z");
        EXPECT_EQ(F::dateFormatterISOWithMS().dateFromString(text), at("2024-07-01 10:00:00.250"));
    }
    PinnedLocale pinned("America/New_York", "en_US");
    // In New York (−04:00 in summer), 11:00 local is 15:00 UTC. The same text now names an instant
    // five hours later, the gap between the two zones.
    EXPECT_EQ(F::dateFormatterISOWithMS().dateFromString(text), at("2024-07-01 15:00:00.250"));
}

TEST(DateFormatter, AccessorsHandOutOneSharedObject) {
    // Comparing addresses proves that each accessor returns one shared object rather than a new
    // formatter per call.
    EXPECT_EQ(&F::monthFormatterFacade(), &F::monthFormatterFacade());
    EXPECT_EQ(&F::dateFormatterFacade(), &F::dateFormatterFacade());
    // The DateExtensions names hand out the very same objects as the DateFormatter accessors.
    EXPECT_EQ(&DateExtensionsFacade::standardT(), &F::dateFormatterISO());
    EXPECT_EQ(&DateExtensionsFacade::standard(), &F::dateFormatterWithSeconds());
    EXPECT_EQ(&DateExtensionsFacade::yearMonthDay(), &F::dateFormatterDay());
}

TEST(DateExtensions, EndOfDayAddingDaysAndDaysUntil) {
    struct EndCase {
        const char* zone;
        const char* date;
        const char* expected;
    } ends[] = {
        {"Europe/London", "2024-03-10 14:30:00", "2024-03-10 23:59:59 +00:00"},
        {"Europe/London", "2024-03-31 00:30:00", "2024-03-31 23:59:59 +01:00"},
        {"Europe/London", "2024-10-27 01:30:00", "2024-10-27 23:59:59 +00:00"},
        {"America/Santiago", "2024-09-07 22:00:00", "2024-09-07 23:59:59 -04:00"},
        {"America/Santiago", "2024-09-08 12:00:00", "2024-09-08 23:59:59 -03:00"},
    };
    for (const auto& c : ends) {
        PinnedLocale pinned(c.zone, "en_GB");
        // The offsets show that the result falls after a same-day change. In London, a 00:30 input
        // on the spring-forward day ends at 23:59:59 +01:00. In Santiago, the day after the change
        // ends at −03:00.
        EXPECT_EQ(wall(DateExtensions::endOfDay(at(c.date, c.zone)), c.zone), c.expected)
            << c.zone << " " << c.date;
    }

    const std::string z = "Europe/London";
    PinnedLocale pinned(z, "en_GB");
    // One day is added by the calendar, not as 86,400 s. 21:00 stays 21:00 across the
    // spring-forward night, so only 23 hours pass.
    EXPECT_EQ(wall(DateExtensions::addingDays(at("2024-03-30 21:00:00", z), 1), z),
              "2024-03-31 21:00:00 +01:00");
    EXPECT_EQ(wall(DateExtensions::addingDays(at("2024-04-02 06:00:00", z), -3), z),
              "2024-03-30 06:00:00 +00:00");
    // Adding zero days returns the same instant, half second included.
    EXPECT_EQ(DateExtensions::addingDays(at("2024-04-02 06:00:00.5", z), 0), at("2024-04-02 06:00:00.5", z));

    struct Until {
        const char* from;
        const char* to;
        std::int64_t days;
    } untils[] = {
        {"2024-03-10 23:59:00", "2024-03-11 00:01:00", 1},
        {"2024-03-10 08:00:00", "2024-03-10 08:00:00", 0},
        {"2024-03-11 08:00:00", "2024-03-04 23:00:00", -7},
        {"2024-03-30 00:00:00", "2024-04-01 00:00:00", 2},
    };
    // Days count calendar dates, not 24-hour spans. From 23:59 to 00:01 is 1 day, the reverse
    // order gives negative counts, and the span over the 23-hour day is 2 days.
    for (const auto& c : untils)
        EXPECT_EQ(DateExtensions::daysUntil(at(c.from, z), at(c.to, z)), c.days) << c.from;
}

TEST(DateExtensions, NextOccurrenceOfWeekdayCountsToday) {
    const std::string z = "Europe/London";
    PinnedLocale pinned(z, "en_GB");
    ScopedCurrentDate now(at("2024-03-26 15:45:00", z));  // a Tuesday; the clocks go forward that Sunday
    struct Case {
        int weekday;
        const char* expected;
    } cases[] = {
        {3, "2024-03-26 00:00:00 +00:00"},  // Tuesday: today
        {4, "2024-03-27 00:00:00 +00:00"},  // Wednesday
        {2, "2024-04-01 00:00:00 +01:00"},  // Monday: six days later
        {1, "2024-03-31 00:00:00 +00:00"},  // Sunday, the day the clocks go forward
    };
    // Weekdays are numbered 1 for Sunday to 7 for Saturday. The result is local midnight, and
    // today's own weekday gives today's midnight even though "now" is 15:45.
    for (const auto& c : cases) {
        const auto next = DateExtensions::nextOccurrenceOfWeekday(c.weekday);
        ASSERT_TRUE(next) << c.weekday;
        EXPECT_EQ(wall(*next, z), c.expected) << c.weekday;
    }
    // Numbers outside 1 to 7 give no date.
    EXPECT_FALSE(DateExtensions::nextOccurrenceOfWeekday(0));
    EXPECT_FALSE(DateExtensions::nextOccurrenceOfWeekday(8));
}
