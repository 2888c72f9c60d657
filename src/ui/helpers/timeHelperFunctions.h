// Duration texts ("1h25m", "3 days", "2 years 14 days"), short date texts
// ("Today", "Mon 3 Feb ’25") and the calendar bounds that the practice log,
// statistics, goals, reminders and archiving compare time stamps against.
//
// Stateless; dates are read in the user's current locale and time zone at the
// time of each call. "Now" comes from CurrentDate so tests can pin it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Date.h"

namespace tickora {

class timeHelperFunctions {
  public:
    // How leftover seconds act on the minutes when seconds are not shown.
    static constexpr std::uint64_t kRoundNearest = 0;  // 31 s and up round up
    static constexpr std::uint64_t kRoundDown = 1;     // any code but 0 and 2
    static constexpr std::uint64_t kRoundUp = 2;       // any second rounds up

    // The icon font's clock glyph (U+F017) that prefixes `timeFormattedWithClock`.
    static constexpr const char* kClockGlyph = "\uF017";

    static std::string timeFormattedFromSeconds(std::int64_t seconds, bool showingDays, bool showingHours,
                                                bool showingMins, bool showingSecs, std::uint64_t rounding);
    static std::string timeFormatted(std::int64_t seconds);
    static std::string timeFormattedDaysOnly(std::int64_t seconds);
    static std::string timeFormattedHoursAndMins(std::int64_t seconds);
    static std::string timeFormattedHoursAndMins(std::int64_t seconds, std::uint64_t rounding);
    static std::string timeFormattedWithClock(std::int64_t seconds);
    // Time practised, wherever goals, their daily summary and the practice charts
    // show it: whole minutes done, leftover seconds dropped (3m49s reads "3m";
    // under a minute the seconds, "45s"), so that the same practice reads the same
    // in every place and no text claims a minute not yet played. Empty for 0 or less.
    static std::string practisedTimeFormatted(std::int64_t seconds);

    static Date dateByAddingDays(std::int64_t days, Date date);
    static Date dateAtStartOfWeekAtTime(std::int64_t hour);
    static Date dateAtNextOccurenceOfHour(std::int64_t hour);
    static Date dateAtHour(std::int64_t hour, Date onDate);
    // Bounds: a day, month or year starts at 00:00:01 of its first day and ends at
    // 23:59:59 of its last, except that a year ends at 23:59:58 on 31 December.
    // Stored statistics were cut with these bounds, so they stay as they are.
    static Date dateAtStartOfDayForDate(Date date);
    static Date dateAtEndOfDayForDate(Date date);
    static Date dateAtStartOfMonthForDate(Date date);
    static Date dateAtEndOfMonthForDate(Date date);
    static Date dateAtStartOfYearForDate(Date date);
    static Date dateAtEndOfYearForDate(Date date);
    static std::int64_t daysBetweenDate(Date first, Date second);

    static std::string prettyDaysSinceDate(std::optional<Date> date);
    static std::string prettyDateFromDate(std::optional<Date> from, std::optional<Date> to);
    static std::string prettyDate(std::optional<Date> date);
    static std::string prettyDateWithSeconds(std::optional<Date> date);
    static std::string prettyDateNicer(std::optional<Date> date);
};

}  // namespace tickora
