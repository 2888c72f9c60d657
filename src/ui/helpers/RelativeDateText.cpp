/*
 * Picks the largest unit, years down to minutes, whose length fits within the gap between the two
 * dates, truncates the count toward zero, and has ICU's relative date-time formatter word it in
 * the default locale. A positive gap reads as future, a negative one as past; months count 30 days
 * and years 365.
 */
#include "ui/helpers/RelativeDateText.h"

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace tickora {

std::string RelativeDateText::relativeText(Date date, Date now) {
    // Ten days ago gives -864000; that fails the year and month sizes but meets the week size, so
    // amount is trunc(-1.43) = -1 week, "1 week ago".
    const double seconds = date.timeIntervalSince(now);
    const double magnitude = std::fabs(seconds);
    struct Unit {
        double seconds;
        URelativeDateTimeUnit unit;
    };
    static constexpr Unit kUnits[] = {
        {365 * 86400.0, UDAT_REL_UNIT_YEAR}, {30 * 86400.0, UDAT_REL_UNIT_MONTH},
        {7 * 86400.0, UDAT_REL_UNIT_WEEK},   {86400.0, UDAT_REL_UNIT_DAY},
        {3600.0, UDAT_REL_UNIT_HOUR},        {60.0, UDAT_REL_UNIT_MINUTE},
    };
    // Below a minute, whole seconds are used.
    double amount = std::trunc(seconds);
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    for (const auto& candidate : kUnits) {
        if (magnitude >= candidate.seconds) {
            amount = std::trunc(seconds / candidate.seconds);
            unit = candidate.unit;
            break;
        }
    }
    // One formatter per thread and locale: a list draws many rows.
    thread_local std::unique_ptr<icu::RelativeDateTimeFormatter> formatter;
    thread_local std::string formatterLocale;
    const icu::Locale locale = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    // Rebuilt only when the default locale's name has changed since this thread last built it.
    if (!formatter || formatterLocale != locale.getName()) {
        formatter = std::make_unique<icu::RelativeDateTimeFormatter>(locale, nullptr, UDAT_STYLE_LONG,
                                                                     UDISPCTX_CAPITALIZATION_NONE, status);
        if (U_FAILURE(status)) {
            // Dropped on failure so the next call tries again instead of using a half-built
            // formatter.
            formatter.reset();
            return {};
        }
        formatterLocale = locale.getName();
    }
    icu::UnicodeString text;
    // formatNumeric always words the count as a number, never as a word such as "yesterday".
    formatter->formatNumeric(amount, unit, text, status);
    if (U_FAILURE(status)) return {};
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

}  // namespace tickora
