// Calendar arithmetic in the user's time zone and locale, over ICU calendars.
// Day, month and year bounds, "plus n days" and day counts go by the calendar's
// fields, never by multiples of 86,400 s, so a daylight-saving change moves
// nothing on the wall clock.
//
// Two calendars serve the helpers: the user's own (whatever the locale names, e.g.
// Buddhist for th_TH) and a Gregorian one with the user's locale, which decides
// the first day of the week. Both use the current time zone at the time of the call;
// they are cached per thread, keyed by kind, locale and zone.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Date.h"

namespace tickora {

enum class CalendarKind { Current, Gregorian };

// The wall-clock fields of a date. Month and day count from 1; weekday 1 is Sunday.
struct CalendarFields {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;
};

// Fields to replace; unset ones keep the base date's value. Out-of-range values
// roll over as calendars do: month 13 is January of the next year, day 0 the last
// day of the month before. Milliseconds are always cleared.
struct FieldChanges {
    std::optional<int> year{};
    std::optional<int> month{};
    std::optional<int> day{};
    std::optional<int> hour{};
    std::optional<int> minute{};
    std::optional<int> second{};
};

class CalendarMath {
  public:
    static CalendarFields fields(Date date, CalendarKind kind = CalendarKind::Current);
    static Date settingFields(Date base, const FieldChanges& changes,
                              CalendarKind kind = CalendarKind::Current);
    // The same wall-clock time that many calendar days later (negative: earlier).
    static Date addingDays(Date date, std::int64_t days, CalendarKind kind = CalendarKind::Current);
    // The first instant of the date's day (midnight, or the end of a gap that swallows it).
    static Date startOfDay(Date date, CalendarKind kind = CalendarKind::Current);
    // Calendar days from the first date's day to the second's.
    static std::int64_t daysBetween(Date from, Date to, CalendarKind kind = CalendarKind::Current);
    // The given weekday (1 = Sunday) of the week that holds `date`, as the locale
    // counts weeks, at hour:00:00.
    static Date weekdayOfSameWeek(Date date, int weekday, int hour,
                                  CalendarKind kind = CalendarKind::Gregorian);
};

}  // namespace tickora
