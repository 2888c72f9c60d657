#include "ui/helpers/CalendarMath.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/Locale.h"

namespace tickora {

namespace {

UDate toUDate(Date d) {
    return d.timeIntervalSince1970() * 1000.0;
}

// A calendar of the kind asked for, in the current locale and zone, reset to `date`.
// The cached object is reused per thread; every caller sets its time first.
icu::Calendar& calendarAt(CalendarKind kind, Date date) {
    using Key = std::tuple<int, std::string, std::string>;
    thread_local std::map<Key, std::unique_ptr<icu::Calendar>> cache;
    const std::string locale = Locale::currentIdentifier();
    const std::string zone = Locale::currentTimeZone();
    Key key{static_cast<int>(kind), locale, zone};
    auto it = cache.find(key);
    if (it == cache.end()) {
        UErrorCode status = U_ZERO_ERROR;
        icu::TimeZone* tz = icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone));
        std::unique_ptr<icu::Calendar> cal;
        if (kind == CalendarKind::Gregorian) {
            cal = std::make_unique<icu::GregorianCalendar>(tz, icu::Locale(locale.c_str()), status);
        } else {
            cal.reset(icu::Calendar::createInstance(tz, icu::Locale(locale.c_str()), status));
        }
        if (U_FAILURE(status) || !cal) {
            // An unusable locale still gets a working calendar in the right zone.
            status = U_ZERO_ERROR;
            cal = std::make_unique<icu::GregorianCalendar>(
                icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)), status);
        }
        cal->setLenient(true);
        it = cache.emplace(key, std::move(cal)).first;
    }
    icu::Calendar& cal = *it->second;
    UErrorCode status = U_ZERO_ERROR;
    cal.setTime(toUDate(date), status);
    return cal;
}

int get(icu::Calendar& cal, UCalendarDateFields field) {
    UErrorCode status = U_ZERO_ERROR;
    return cal.get(field, status);
}

// Reads the calendar's time back, keeping the sub-millisecond part of `base`
// that ICU's millisecond clock would drop.
Date timeOf(icu::Calendar& cal, Date base, bool keepFraction) {
    UErrorCode status = U_ZERO_ERROR;
    const UDate result = cal.getTime(status);
    if (U_FAILURE(status)) return base;
    if (!keepFraction) return Date::fromTimeIntervalSince1970(result / 1000.0);
    return base.addingTimeInterval((result - toUDate(base)) / 1000.0);
}

}  // namespace

CalendarFields CalendarMath::fields(Date date, CalendarKind kind) {
    icu::Calendar& cal = calendarAt(kind, date);
    CalendarFields f;
    f.year = get(cal, UCAL_YEAR);
    f.month = get(cal, UCAL_MONTH) + 1;
    f.day = get(cal, UCAL_DATE);
    f.hour = get(cal, UCAL_HOUR_OF_DAY);
    f.minute = get(cal, UCAL_MINUTE);
    f.second = get(cal, UCAL_SECOND);
    f.weekday = get(cal, UCAL_DAY_OF_WEEK);
    return f;
}

Date CalendarMath::settingFields(Date base, const FieldChanges& changes, CalendarKind kind) {
    icu::Calendar& cal = calendarAt(kind, base);
    // Read every field first so that later sets resolve against the base date,
    // then set them all: the calendar resolves year, month and day together.
    const int year = changes.year.value_or(get(cal, UCAL_YEAR));
    const int month = changes.month ? *changes.month - 1 : get(cal, UCAL_MONTH);
    const int day = changes.day.value_or(get(cal, UCAL_DATE));
    const int hour = changes.hour.value_or(get(cal, UCAL_HOUR_OF_DAY));
    const int minute = changes.minute.value_or(get(cal, UCAL_MINUTE));
    const int second = changes.second.value_or(get(cal, UCAL_SECOND));
    cal.set(UCAL_YEAR, year);
    cal.set(UCAL_MONTH, month);
    cal.set(UCAL_DATE, day);
    cal.set(UCAL_HOUR_OF_DAY, hour);
    cal.set(UCAL_MINUTE, minute);
    cal.set(UCAL_SECOND, second);
    cal.set(UCAL_MILLISECOND, 0);
    return timeOf(cal, base, false);
}

Date CalendarMath::addingDays(Date date, std::int64_t days, CalendarKind kind) {
    icu::Calendar& cal = calendarAt(kind, date);
    UErrorCode status = U_ZERO_ERROR;
    // ICU adds an int32 at a time; counts beyond that are split.
    while (days != 0 && U_SUCCESS(status)) {
        const std::int64_t step = std::max<std::int64_t>(std::min<std::int64_t>(days, INT32_MAX), INT32_MIN);
        cal.add(UCAL_DATE, static_cast<int32_t>(step), status);
        days -= step;
    }
    return timeOf(cal, date, true);
}

Date CalendarMath::startOfDay(Date date, CalendarKind kind) {
    return settingFields(date, {.hour = 0, .minute = 0, .second = 0}, kind);
}

std::int64_t CalendarMath::daysBetween(Date from, Date to, CalendarKind kind) {
    // The Julian day number is the day's count in the calendar's own zone, so the
    // difference is the number of midnights crossed whatever the times of day.
    const std::int64_t a = get(calendarAt(kind, from), UCAL_JULIAN_DAY);
    const std::int64_t b = get(calendarAt(kind, to), UCAL_JULIAN_DAY);
    return b - a;
}

Date CalendarMath::weekdayOfSameWeek(Date date, int weekday, int hour, CalendarKind kind) {
    icu::Calendar& cal = calendarAt(kind, date);
    // The week's own year (not the calendar year) names the week: 30 December 2024
    // lies in week 1 of 2025, and week 1 of 2024 would be a year off.
    const int yearOfWeek = get(cal, UCAL_YEAR_WOY);
    const int week = get(cal, UCAL_WEEK_OF_YEAR);
    cal.clear();
    cal.set(UCAL_YEAR_WOY, yearOfWeek);
    cal.set(UCAL_WEEK_OF_YEAR, week);
    cal.set(UCAL_DAY_OF_WEEK, weekday);
    cal.set(UCAL_HOUR_OF_DAY, hour);
    cal.set(UCAL_MINUTE, 0);
    cal.set(UCAL_SECOND, 0);
    cal.set(UCAL_MILLISECOND, 0);
    return timeOf(cal, date, false);
}

}  // namespace tickora
