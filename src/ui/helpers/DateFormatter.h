// Every fixed date format of the application, each a shared formatter made once
// on first use and handed to every caller afterwards (the same object each time).
//
// A formatter is a pattern (or the locale's medium date style) plus an optional
// fixed locale and zone; where none is fixed it follows the user's current one at
// the time of each call. The ICU formatters behind it are cached per thread by
// pattern, locale and zone.
//
// Two formats are stored rather than shown, and are pinned to the Gregorian
// calendar with ASCII digits whatever the user's locale: the day key "yyyyMMdd"
// kept with practice events and goal records, and the date inside goal JSON.
// The file-name stamp is pinned the same way, so file names sort and parse alike
// on every machine.
#pragma once

#include <optional>
#include <string>

#include "platform/Date.h"

namespace tickora {

class DateFormatter {
  public:
    // Locale that every machine reads the same: Gregorian, ASCII digits, English names.
    static constexpr const char* kPosixLocale = "en_US_POSIX";

    explicit DateFormatter(std::string dateFormat, std::string locale = {}, std::string timeZone = {});
    // The locale's medium date style with no time ("5 Mar 2024" in en_GB).
    static DateFormatter mediumDateStyle();

    std::string stringFromDate(Date date) const;
    // Strict: nullopt unless the whole text matches.
    std::optional<Date> dateFromString(const std::string& text) const;
    // The pattern in use now (for the medium style: the current locale's).
    std::string dateFormat() const;

    // Shown in the device's locale and zone.
    static const DateFormatter& dateFormatterFacade();
    static const DateFormatter& dateFormatWithMSFacade();
    static const DateFormatter& dateFormatForPresetsPlaylistsSectionFacade();
    static const DateFormatter& dateFormatterMonthOnlyFacade();
    static const DateFormatter& dateFormatterDateOnlyFacade();
    static const DateFormatter& dateFormatterYearOnlyFacade();
    static const DateFormatter& dateFormatterWithDayAndYearFacade();
    static const DateFormatter& dateFormatterWithDateAndTimeFacade();
    static const DateFormatter& dateFormatterForPracticeEventFacade();
    static const DateFormatter& dateFormatterWithDateAndMonthFacade();
    static const DateFormatter& dateFormatterWithTimeFacade();
    static const DateFormatter& monthFormatterFacade();
    // The day key.
    static const DateFormatter& dateFormatterRawFacade();
    // Fixed POSIX locale, device zone.
    static const DateFormatter& dateFormatterISO();
    static const DateFormatter& dateFormatterWithSeconds();
    static const DateFormatter& dateFormatterDay();
    // The date inside goal JSON: local wall-clock time followed by a literal "Z"
    // (not UTC). Stored goals rely on that form, so it stays.
    static const DateFormatter& dateFormatterISOWithMS();
    static const DateFormatter& dateFormatterFileStamp();

  private:
    std::string pattern_;  // empty: the locale's medium date style
    std::string locale_;
    std::string timeZone_;
};

}  // namespace tickora
