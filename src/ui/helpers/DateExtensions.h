// Date operations the newer screens use, in the user's calendar and time zone,
// and the facade that gives older classes the day key and the standard formatters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Date.h"
#include "ui/helpers/DateFormatter.h"

namespace tickora {

class DateExtensions {
  public:
    // The last second of the date's day: the next day's start less one second, so a
    // day on which the clocks change still ends at 23:59:59.
    static Date endOfDay(Date date);
    // The same wall-clock time that many calendar days later (negative: earlier).
    static Date addingDays(Date date, std::int64_t days);
    // The start (00:00) of the first day, today included, whose weekday is
    // `weekday` (1 = Sunday ... 7 = Saturday); nullopt for any other number.
    static std::optional<Date> nextOccurrenceOfWeekday(int weekday);
    // Whole calendar days from `date`'s day to `other`'s; 1 from 23:59 to 00:01.
    static std::int64_t daysUntil(Date date, Date other);
};

class DateExtensionsFacade {
  public:
    // The day key, e.g. "20240305" for 5 March 2024 in the user's time zone.
    static std::string yyyymmddStringFrom(Date date);
    static const DateFormatter& standardT();
    static const DateFormatter& standard();
    static const DateFormatter& yearMonthDay();
};

}  // namespace tickora
