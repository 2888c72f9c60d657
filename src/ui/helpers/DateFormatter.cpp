#include "ui/helpers/DateFormatter.h"

#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>

#include <map>
#include <memory>

#include "platform/Locale.h"

namespace tickora {

namespace {

// The locale's medium date pattern. ICU knows date styles; the platform's Locale
// formats by pattern only, so the style is turned into its pattern once per locale.
std::string mediumDatePattern(const std::string& locale) {
    thread_local std::map<std::string, std::string> cache;
    auto it = cache.find(locale);
    if (it != cache.end()) return it->second;
    std::string pattern = "d MMM y";
    std::unique_ptr<icu::DateFormat> fmt(
        icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, icu::Locale(locale.c_str())));
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(fmt.get())) {
        icu::UnicodeString out;
        simple->toPattern(out);
        pattern.clear();
        out.toUTF8String(pattern);
    }
    return cache.emplace(locale, pattern).first->second;
}

}  // namespace

DateFormatter::DateFormatter(std::string dateFormat, std::string locale, std::string timeZone)
    : pattern_(std::move(dateFormat)), locale_(std::move(locale)), timeZone_(std::move(timeZone)) {}

DateFormatter DateFormatter::mediumDateStyle() {
    return DateFormatter(std::string());
}

std::string DateFormatter::dateFormat() const {
    if (!pattern_.empty()) return pattern_;
    return mediumDatePattern(locale_.empty() ? Locale::currentIdentifier() : locale_);
}

std::string DateFormatter::stringFromDate(Date date) const {
    return Locale::formatDate(date, dateFormat(), locale_, timeZone_);
}

std::optional<Date> DateFormatter::dateFromString(const std::string& text) const {
    return Locale::parseDate(text, dateFormat(), locale_, timeZone_);
}

// Function-local statics: made once, on first use, safely from any thread.
#define TICKORA_SHARED_FORMATTER(name, ...)             \
    const DateFormatter& DateFormatter::name() {        \
        static const DateFormatter shared{__VA_ARGS__}; \
        return shared;                                  \
    }

const DateFormatter& DateFormatter::dateFormatterFacade() {
    static const DateFormatter shared = mediumDateStyle();
    return shared;
}

// Display formats use the calendar year (y): the week-based year (Y) shows the
// next year on 29-31 December of some years and the last one on 1-3 January.
TICKORA_SHARED_FORMATTER(dateFormatWithMSFacade, "ss:SSS")
TICKORA_SHARED_FORMATTER(dateFormatForPresetsPlaylistsSectionFacade, "E d MMMM yyyy")
TICKORA_SHARED_FORMATTER(dateFormatterMonthOnlyFacade, "MMM")
TICKORA_SHARED_FORMATTER(dateFormatterDateOnlyFacade, "d")
TICKORA_SHARED_FORMATTER(dateFormatterYearOnlyFacade, "yy")
TICKORA_SHARED_FORMATTER(dateFormatterWithDayAndYearFacade, "E d MMM yyyy")
TICKORA_SHARED_FORMATTER(dateFormatterWithDateAndTimeFacade, "d MMM HH:mm")
TICKORA_SHARED_FORMATTER(dateFormatterForPracticeEventFacade, "EEE, d MMM, HH:mm")
TICKORA_SHARED_FORMATTER(dateFormatterWithDateAndMonthFacade, "d MMM")
TICKORA_SHARED_FORMATTER(dateFormatterWithTimeFacade, "HH:mm")
TICKORA_SHARED_FORMATTER(monthFormatterFacade, "MMMM yyyy")
TICKORA_SHARED_FORMATTER(dateFormatterRawFacade, "yyyyMMdd", kPosixLocale)
TICKORA_SHARED_FORMATTER(dateFormatterISO, "yyyy-MM-dd'T'HH:mm:ss", kPosixLocale)
TICKORA_SHARED_FORMATTER(dateFormatterWithSeconds, "yyyy-MM-dd HH:mm:ss", kPosixLocale)
TICKORA_SHARED_FORMATTER(dateFormatterDay, "yyyy-MM-dd", kPosixLocale)
TICKORA_SHARED_FORMATTER(dateFormatterISOWithMS, "yyyy'-'MM'-'dd'T'HH':'mm':'ss.SSS'Z'", kPosixLocale)
TICKORA_SHARED_FORMATTER(dateFormatterFileStamp, "yyyy_MM_dd_HH_mm_ss", kPosixLocale)

#undef TICKORA_SHARED_FORMATTER

}  // namespace tickora
