/*
 * Turns second counts into short duration texts, optional dates into locale-formatted display
 * texts, and dates into the bounds of their day, month or year. A duration goes through split,
 * then applyRounding when seconds are hidden, then one of daysShape, fullShape or hoursAndMinutes.
 * Dates are written by Locale::formatDate with the patterns below, and calendar arithmetic goes to
 * CalendarMath. "Now" is read from CurrentDate at each call, and nothing is kept between calls.
 */
#include "ui/helpers/timeHelperFunctions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/Locale.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

namespace {

// Display patterns. They use the calendar year (y): the week-based year (Y) prints
// the following year on the last days of December and the previous one on the
// first days of January. ’ (U+2019) is a literal in these patterns.
constexpr const char* kShortWithYear = "E d MMM \u2019yy";
constexpr const char* kShort = "E d MMM";
constexpr const char* kWithSeconds = "E d MMM HH:mm:ssZ";
constexpr const char* kNicer = "E, d MMM yyyy";
constexpr const char* kMissing = "---";

// Days and hours are both totals (hours are not reduced modulo 24), while minutes and seconds run
// 0 to 59; 93,784 s splits into 1 d, 26 h, 3 min, 4 s.
struct Parts {
    std::int64_t days, hours, minutes, seconds;
};

std::string format(const char* fmt, auto... args) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, fmt, args...);
    return buffer;
}

Parts split(std::int64_t total) {
    return {total / 86400, total / 3600, (total / 60) % 60, total % 60};
}

// Only minutes and hours carry. With kRoundNearest, 3 min 31 s becomes 4 min and 59 min 45 s
// becomes 1 h 0 min; kRoundDown, or any code other than 0 and 2, leaves the parts as they are.
void applyRounding(Parts& p, std::uint64_t rounding) {
    const bool up = (rounding == timeHelperFunctions::kRoundNearest && p.seconds > 30) ||
                    (rounding == timeHelperFunctions::kRoundUp && p.seconds > 0);
    if (!up) return;
    p.seconds = 0;
    if (++p.minutes == 60) {
        p.minutes = 0;
        ++p.hours;
    }
}

// Total hours become days, with a remainder over 12 h counting as one more day: 36 h gives "1 day"
// and 37 h gives "2 days". From 365 days it reads in 365-day years, so 400 days is "1 year 35
// days" and 730 is "2 years".
std::string daysShape(const Parts& p) {
    const std::int64_t d = p.hours / 24 + (p.hours % 24 > 12 ? 1 : 0);
    if (d < 365) return format("%ld %s", static_cast<long>(d), d > 1 ? "days" : "day");
    const std::int64_t years = d / 365;
    const std::int64_t rest = d % 365;
    const char* yearWord = d > 729 ? "years" : "year";
    if (rest == 0) return format("%ld %s", static_cast<long>(years), yearWord);
    return format("%ld %s %ld %s", static_cast<long>(years), yearWord, static_cast<long>(rest),
                  rest == 1 ? "day" : "days");
}

// Below one day the full and hours shapes differ only in what follows lone minutes.
std::string hoursAndMinutes(const Parts& p, bool secondsAfterMinutes) {
    // Hours are the total, so with days hidden 93,784 s reads "26h3m". Lone minutes read "2m5s"
    // when secondsAfterMinutes is set and "2m" otherwise, and seconds alone read "4s".
    const long h = static_cast<long>(p.hours), m = static_cast<long>(p.minutes),
               s = static_cast<long>(p.seconds);
    if (h > 0 && m > 0) return format("%ldh%ldm", h, m);
    if (h > 0) return format("%ldh", h);
    if (m > 0) return secondsAfterMinutes ? format("%ldm%lds", m, s) : format("%ldm", m);
    return format("%lds", s);
}

// Hours are those left after whole days are taken out, so 93,784 s reads "1d2h3m"; once there is a
// day, seconds are not shown.
std::string fullShape(const Parts& p) {
    if (p.days > 0) {
        return format("%ldd%ldh%ldm", static_cast<long>(p.days), static_cast<long>(p.hours - 24 * p.days),
                      static_cast<long>(p.minutes));
    }
    return hoursAndMinutes(p, true);
}

// Clamping before narrowing to int keeps a huge 64-bit hour from wrapping into an ordinary-looking
// value.
int clampedHour(std::int64_t hour) {
    return static_cast<int>(std::clamp<std::int64_t>(hour, -1'000'000, 1'000'000));
}

std::string formatted(std::optional<Date> date, const char* pattern) {
    return date ? Locale::formatDate(*date, pattern) : std::string(kMissing);
}

}  // namespace

std::string timeHelperFunctions::timeFormattedFromSeconds(std::int64_t seconds, bool showingDays,
                                                          bool showingHours, bool showingMins,
                                                          bool showingSecs, std::uint64_t rounding) {
    // Zero and negative durations give an empty text, which timeFormattedWithClock relies on.
    if (seconds <= 0) return {};
    Parts p = split(seconds);
    if (!showingSecs) applyRounding(p, rounding);
    // With days hidden, the total-hours shape is used whatever the other flags say, and lone
    // minutes never show their seconds.
    if (!showingDays) return hoursAndMinutes(p, false);
    // Days with hours but with neither minutes nor seconds is not used; it reads as
    // the days shape, and days with hours and one of the two as the full shape.
    if (!showingHours || !(showingMins || showingSecs)) return daysShape(p);
    return fullShape(p);
}

std::string timeHelperFunctions::timeFormatted(std::int64_t seconds) {
    return timeFormattedFromSeconds(seconds, true, true, true, true, kRoundNearest);
}

std::string timeHelperFunctions::timeFormattedDaysOnly(std::int64_t seconds) {
    return timeFormattedFromSeconds(seconds, true, false, false, false, kRoundNearest);
}

std::string timeHelperFunctions::timeFormattedHoursAndMins(std::int64_t seconds) {
    return timeFormattedHoursAndMins(seconds, kRoundNearest);
}

std::string timeHelperFunctions::timeFormattedHoursAndMins(std::int64_t seconds, std::uint64_t rounding) {
    return timeFormattedFromSeconds(seconds, false, true, true, false, rounding);
}

std::string timeHelperFunctions::practisedTimeFormatted(std::int64_t seconds) {
    return timeFormattedHoursAndMins(seconds, kRoundDown);
}

std::string timeHelperFunctions::timeFormattedWithClock(std::int64_t seconds) {
    const std::string text = timeFormatted(seconds);
    // Every nonempty duration text has at least two characters ("5s"), so this is empty exactly
    // when the duration is 0 seconds or less.
    if (text.size() < 2) return {};
    return std::string(kClockGlyph) + ":" + text;
}

Date timeHelperFunctions::dateByAddingDays(std::int64_t days, Date date) {
    return CalendarMath::addingDays(date, days, CalendarKind::Gregorian);
}

Date timeHelperFunctions::dateAtStartOfWeekAtTime(std::int64_t hour) {
    return CalendarMath::weekdayOfSameWeek(CurrentDate::now(), 2, clampedHour(hour), CalendarKind::Gregorian);
}

Date timeHelperFunctions::dateAtNextOccurenceOfHour(std::int64_t hour) {
    const Date now = CurrentDate::now();
    const Date today = dateAtHour(hour, now);
    // An hour equal to now counts as the next occurrence and gives today.
    if (!(today < now)) return today;
    // Tomorrow at the same wall-clock hour; adding 86,400 s would land an hour
    // off on the days the clocks change.
    return dateAtHour(hour, CalendarMath::addingDays(now, 1));
}

Date timeHelperFunctions::dateAtHour(std::int64_t hour, Date onDate) {
    return CalendarMath::settingFields(onDate, {.hour = clampedHour(hour), .minute = 0, .second = 0});
}

Date timeHelperFunctions::dateAtStartOfDayForDate(Date date) {
    return CalendarMath::settingFields(date, {.hour = 0, .minute = 0, .second = 1});
}

Date timeHelperFunctions::dateAtEndOfDayForDate(Date date) {
    return CalendarMath::settingFields(date, {.hour = 23, .minute = 59, .second = 59});
}

Date timeHelperFunctions::dateAtStartOfMonthForDate(Date date) {
    return CalendarMath::settingFields(date, {.day = 1, .hour = 0, .minute = 0, .second = 1});
}

Date timeHelperFunctions::dateAtEndOfMonthForDate(Date date) {
    // Day 0 of the next month is the last day of this one.
    const int month = CalendarMath::fields(date).month;
    return CalendarMath::settingFields(
        date, {.month = month + 1, .day = 0, .hour = 23, .minute = 59, .second = 59});
}

Date timeHelperFunctions::dateAtStartOfYearForDate(Date date) {
    return CalendarMath::settingFields(date, {.month = 1, .day = 1, .hour = 0, .minute = 0, .second = 1});
}

Date timeHelperFunctions::dateAtEndOfYearForDate(Date date) {
    const int year = CalendarMath::fields(date).year;
    const Date nextStart = CalendarMath::settingFields(
        date, {.year = year + 1, .month = 1, .day = 1, .hour = 0, .minute = 0, .second = 1});
    // Going back 3 s from 00:00:01 on 1 January of the next year lands on 23:59:58 of 31 December.
    return nextStart.addingTimeInterval(-3);
}

std::int64_t timeHelperFunctions::daysBetweenDate(Date first, Date second) {
    return CalendarMath::daysBetween(first, second);
}

std::string timeHelperFunctions::prettyDaysSinceDate(std::optional<Date> date) {
    if (!date) return "Never";
    // The absolute count ignores whether the date lies before or after now: 0 reads "Today", 1
    // reads "Yesterday" and 5 reads "5 days ago".
    const std::int64_t n = std::llabs(daysBetweenDate(*date, CurrentDate::now()));
    if (n == 0) return "Today";
    if (n == 1) return "Yesterday";
    return format("%ld days ago", static_cast<long>(n));
}

std::string timeHelperFunctions::prettyDateFromDate(std::optional<Date> from, std::optional<Date> to) {
    if (!from || !to) return kMissing;
    const int fromYear = CalendarMath::fields(*from, CalendarKind::Gregorian).year;
    const int toYear = CalendarMath::fields(*to, CalendarKind::Gregorian).year;
    const int thisYear = CalendarMath::fields(CurrentDate::now(), CalendarKind::Gregorian).year;
    const char* first = kShortWithYear;
    const char* second = kShortWithYear;
    // Years show on both ends when the two years differ, only on the second end when both share a
    // year other than this one, and on neither end within the current year.
    if (fromYear == toYear) {
        first = kShort;
        second = fromYear == thisYear ? kShort : kShortWithYear;
    }
    return Locale::formatDate(*from, first) + " - " + Locale::formatDate(*to, second);
}

std::string timeHelperFunctions::prettyDate(std::optional<Date> date) {
    return formatted(date, kShortWithYear);
}

std::string timeHelperFunctions::prettyDateWithSeconds(std::optional<Date> date) {
    return formatted(date, kWithSeconds);
}

std::string timeHelperFunctions::prettyDateNicer(std::optional<Date> date) {
    return formatted(date, kNicer);
}

}  // namespace tickora
