#include "ui/helpers/DateExtensions.h"

#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

Date DateExtensions::endOfDay(Date date) {
    // The next day's start, found from the date itself: where midnight is skipped,
    // a day starts at 01:00, and "start plus one day" would run an hour into the next.
    return CalendarMath::startOfDay(CalendarMath::addingDays(date, 1)).addingTimeInterval(-1);
}

Date DateExtensions::addingDays(Date date, std::int64_t days) {
    return CalendarMath::addingDays(date, days);
}

std::optional<Date> DateExtensions::nextOccurrenceOfWeekday(int weekday) {
    if (weekday < 1 || weekday > 7) return std::nullopt;
    const Date today = CalendarMath::startOfDay(CurrentDate::now());
    for (int ahead = 0; ahead < 7; ++ahead) {
        const Date day = CalendarMath::startOfDay(CalendarMath::addingDays(today, ahead));
        if (CalendarMath::fields(day).weekday == weekday) return day;
    }
    return std::nullopt;
}

std::int64_t DateExtensions::daysUntil(Date date, Date other) {
    return CalendarMath::daysBetween(date, other);
}

std::string DateExtensionsFacade::yyyymmddStringFrom(Date date) {
    return DateFormatter::dateFormatterRawFacade().stringFromDate(date);
}

const DateFormatter& DateExtensionsFacade::standardT() {
    return DateFormatter::dateFormatterISO();
}
const DateFormatter& DateExtensionsFacade::standard() {
    return DateFormatter::dateFormatterWithSeconds();
}
const DateFormatter& DateExtensionsFacade::yearMonthDay() {
    return DateFormatter::dateFormatterDay();
}

}  // namespace tickora
