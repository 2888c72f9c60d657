// Locale-aware text and dates on ICU: Unicode date patterns with an explicit
// locale and time zone, the "localized standard" (Finder-like, numeric) ordering,
// case- and diacritic-insensitive comparison, and grapheme clusters.
//
// An empty locale or zone argument means the user's current one. Formatters and
// collators are cached per thread, keyed by pattern, locale and zone, since
// building an ICU formatter costs far more than using one.
#pragma once

#include <optional>
#include <string>

#include "platform/Date.h"

namespace tickora {

class Locale {
public:
    // The user's locale (e.g. "en_GB") and time zone (e.g. "Europe/London").
    static std::string currentIdentifier();
    static std::string currentTimeZone();
    // For tests and for the settings that pin them; empty restores the system's.
    static void setCurrentIdentifier(const std::string& id);
    static void setCurrentTimeZone(const std::string& zone);

    static std::string formatDate(Date date, const std::string& pattern, const std::string& locale = {},
                                  const std::string& zone = {});
    // Strict parse of the whole text; nullopt when it does not match the pattern.
    static std::optional<Date> parseDate(const std::string& text, const std::string& pattern,
                                         const std::string& locale = {}, const std::string& zone = {});

    // <0, 0, >0. Case-insensitive, digits compared as numbers ("Song 2" < "Song 10").
    static int localizedStandardCompare(const std::string& a, const std::string& b, const std::string& locale = {});
    // <0, 0, >0 ignoring case and diacritics ("Etude" == "étude").
    static int compareIgnoringCaseAndDiacritics(const std::string& a, const std::string& b,
                                                const std::string& locale = {});
    static bool equalsIgnoringCaseAndDiacritics(const std::string& a, const std::string& b) {
        return compareIgnoringCaseAndDiacritics(a, b) == 0;
    }
    // <0, 0, >0 ignoring case only.
    static int compareIgnoringCase(const std::string& a, const std::string& b);

    // The first user-perceived character (an emoji with modifiers stays whole).
    static std::string firstGrapheme(const std::string& text);
    static std::size_t graphemeCount(const std::string& text);
    static std::string uppercased(const std::string& text, const std::string& locale = {});
    static std::string lowercased(const std::string& text, const std::string& locale = {});
    // Upper-cases the first letter of every word, lower-cases the rest.
    static std::string capitalized(const std::string& text, const std::string& locale = {});
    // Removes diacritics and folds case, for search keys.
    static std::string folded(const std::string& text);
    // The canonical composed form (NFC), so canonically equal texts are equal byte
    // for byte; the text unchanged when ICU cannot normalise it.
    static std::string precomposed(const std::string& text);
};

}  // namespace tickora
