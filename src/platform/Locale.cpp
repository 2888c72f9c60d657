/*
 * Wraps ICU for date formatting and parsing, collation, case mapping, folding and grapheme
 * breaking on UTF-8 strings. The current locale and zone are an override guarded by a mutex,
 * falling back to the environment's values, which are read once; an empty locale or zone argument
 * means the current one. Formatters and collators are built once per key and kept in per-thread
 * caches, so no ICU object is shared between threads. On failure the calls fall back to an empty
 * string, `nullopt`, a byte comparison or the unchanged text.
 */
#include "platform/Locale.h"

#include <algorithm>

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/translit.h>
#include <unicode/ucasemap.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace tickora {

namespace {

std::mutex gLocaleMutex;
std::string gLocaleOverride;
std::string gZoneOverride;

// Milliseconds since 1970 (ICU's UDate) from our reference-date seconds, and back.
UDate toUDate(Date d) { return d.timeIntervalSince1970() * 1000.0; }
Date fromUDate(UDate u) { return Date::fromTimeIntervalSince1970(u / 1000.0); }

// Takes the first non-empty of `LC_ALL`, `LC_TIME` and `LANG` and drops the codeset after the dot,
// so `de_DE.UTF-8` gives `de_DE`; `C`, `POSIX` or nothing set gives `en_US_POSIX`.
std::string systemLocale() {
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            std::string s(v);
            s = s.substr(0, s.find('.'));
            if (s == "C" || s == "POSIX") return "en_US_POSIX";
            return s;
        }
    }
    return "en_US_POSIX";
}

std::string systemZone() {
    // A leading colon in `TZ` is dropped, so `:UTC` gives `UTC`; without `TZ` the zone comes from
    // ICU's detection of the host zone.
    if (const char* tz = std::getenv("TZ"); tz && *tz) return *tz == ':' ? std::string(tz + 1) : std::string(tz);
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    zone->getID(id);
    std::string out;
    id.toUTF8String(out);
    return out;
}

// The current value is read under the mutex at each call, so an override set meanwhile is seen by
// the next call.
std::string resolveLocale(const std::string& locale) { return locale.empty() ? Locale::currentIdentifier() : locale; }
std::string resolveZone(const std::string& zone) { return zone.empty() ? Locale::currentTimeZone() : zone; }

icu::UnicodeString u(const std::string& s) { return icu::UnicodeString::fromUTF8(s); }
std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// The cache is keyed by pattern, locale and zone and lives per thread, as ICU formatters are not
// thread-safe. A construction that fails is not cached and is tried again on the next call.
icu::SimpleDateFormat* formatter(const std::string& pattern, const std::string& locale, const std::string& zone) {
    using Key = std::tuple<std::string, std::string, std::string>;
    thread_local std::map<Key, std::unique_ptr<icu::SimpleDateFormat>> cache;
    Key key{pattern, locale, zone};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    auto fmt = std::make_unique<icu::SimpleDateFormat>(u(pattern), icu::Locale(locale.c_str()), status);
    if (U_FAILURE(status)) return nullptr;
    // `adoptTimeZone` takes ownership of the new zone object.
    fmt->adoptTimeZone(icu::TimeZone::createTimeZone(u(zone)));
    // Strict parsing rejects out-of-range fields instead of rolling them over, such as a 13th
    // month.
    fmt->setLenient(false);
    return cache.emplace(key, std::move(fmt)).first->second.get();
}

// Standard is secondary strength with numeric digits, IgnoreCaseAndDiacritics is primary, and
// IgnoreCase is secondary.
enum class Strength { Standard, IgnoreCaseAndDiacritics, IgnoreCase };

icu::Collator* collator(const std::string& requested, Strength strength) {
    // The POSIX locale's collation orders by code point (case-sensitively at the
    // primary level), which defeats every insensitive comparison; use the root order.
    const std::string locale = requested.find("POSIX") != std::string::npos ? std::string("root") : requested;
    using Key = std::pair<std::string, int>;
    thread_local std::map<Key, std::unique_ptr<icu::Collator>> cache;
    Key key{locale, static_cast<int>(strength)};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale(locale.c_str()), status));
    if (U_FAILURE(status) || !c) return nullptr;
    // Primary makes "é" equal "E"; secondary still tells "é" from "e" but not "e" from "E".
    switch (strength) {
        case Strength::Standard:
            c->setStrength(icu::Collator::SECONDARY);
            // Digit runs compare by their number, so "Track 9" sorts before "Track 10".
            c->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
            break;
        case Strength::IgnoreCaseAndDiacritics: c->setStrength(icu::Collator::PRIMARY); break;
        case Strength::IgnoreCase:
            // Primary strength plus case level off and diacritics kept: SECONDARY.
            c->setStrength(icu::Collator::SECONDARY);
            break;
    }
    return cache.emplace(key, std::move(c)).first->second.get();
}

// Without a collator the strings compare by bytes; either way the result is reduced to -1, 0 or 1.
int compareWith(icu::Collator* c, const std::string& a, const std::string& b) {
    if (!c) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = c->compareUTF8(a, b, status);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

}  // namespace

// The system's locale and zone are read once: every formatted date asks for them,
// and asking the host for its zone costs far more than formatting.
static const std::string& cachedSystemLocale() {
    static const std::string locale = systemLocale();
    return locale;
}

static const std::string& cachedSystemZone() {
    static const std::string zone = systemZone();
    return zone;
}

// A non-empty override wins, and setting an empty string returns to the system value. The string
// is copied out while the lock is held.
std::string Locale::currentIdentifier() {
    std::lock_guard lock(gLocaleMutex);
    return gLocaleOverride.empty() ? cachedSystemLocale() : gLocaleOverride;
}

std::string Locale::currentTimeZone() {
    std::lock_guard lock(gLocaleMutex);
    return gZoneOverride.empty() ? cachedSystemZone() : gZoneOverride;
}

void Locale::setCurrentIdentifier(const std::string& id) {
    std::lock_guard lock(gLocaleMutex);
    gLocaleOverride = id;
}

void Locale::setCurrentTimeZone(const std::string& zone) {
    std::lock_guard lock(gLocaleMutex);
    gZoneOverride = zone;
}

std::string Locale::formatDate(Date date, const std::string& pattern, const std::string& locale,
                               const std::string& zone) {
    // A null formatter, from a bad pattern or locale, gives an empty string; the formatter stays
    // owned by this thread's cache.
    auto* fmt = formatter(pattern, resolveLocale(locale), resolveZone(zone));
    if (!fmt) return {};
    icu::UnicodeString out;
    fmt->format(toUDate(date), out);
    return utf8(out);
}

std::optional<Date> Locale::parseDate(const std::string& text, const std::string& pattern, const std::string& locale,
                                      const std::string& zone) {
    auto* fmt = formatter(pattern, resolveLocale(locale), resolveZone(zone));
    if (!fmt) return std::nullopt;
    const icu::UnicodeString input = u(text);
    icu::ParsePosition pos(0);
    const UDate parsed = fmt->parse(input, pos);
    // The parse must consume the whole text: "12:30x" against `HH:mm` fails rather than ignoring
    // the tail.
    if (pos.getErrorIndex() >= 0 || pos.getIndex() != input.length()) return std::nullopt;
    return fromUDate(parsed);
}

int Locale::localizedStandardCompare(const std::string& a, const std::string& b, const std::string& locale) {
    return compareWith(collator(resolveLocale(locale), Strength::Standard), a, b);
}

int Locale::compareIgnoringCaseAndDiacritics(const std::string& a, const std::string& b, const std::string& locale) {
    return compareWith(collator(resolveLocale(locale), Strength::IgnoreCaseAndDiacritics), a, b);
}

int Locale::compareIgnoringCase(const std::string& a, const std::string& b) {
    // Two plain ASCII texts compare byte by byte after lower-casing, as ICU would
    // lower-case them: the common case of a sort, without building two strings.
    const auto ascii = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    if (ascii(a) && ascii(b)) {
        // Only A to Z change, matching what ICU's lower-casing does to ASCII.
        const auto lower = [](char c) { return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char x = lower(a[i]), y = lower(b[i]);
            if (x != y) return x < y ? -1 : 1;
        }
        // When one text is a prefix of the other, the shorter one sorts first, so "ab" comes
        // before "abc".
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    // Texts with any non-ASCII byte are lower-cased and then compared by UTF-8 bytes, not in a
    // locale's order, so "ä" sorts after "z".
    const std::string fa = lowercased(a, "en_US_POSIX");
    const std::string fb = lowercased(b, "en_US_POSIX");
    return fa < fb ? -1 : (fa > fb ? 1 : 0);
}

// Returns the first user-perceived character whole, such as "e" with a combining accent. If no
// break iterator can be made, it returns the first byte.
std::string Locale::firstGrapheme(const std::string& text) {
    if (text.empty()) return {};
    const icu::UnicodeString s = u(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return text.substr(0, 1);
    it->setText(s);
    const int32_t end = it->next();
    // The break offset is in UTF-16 units, the same units `tempSubString` takes.
    return utf8(s.tempSubString(0, end == icu::BreakIterator::DONE ? s.length() : end));
}

// Counts one per boundary after the start, so an empty text gives 0. Without a break iterator it
// counts UTF-16 units, where an emoji outside the basic plane counts 2.
std::size_t Locale::graphemeCount(const std::string& text) {
    const icu::UnicodeString s = u(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return static_cast<std::size_t>(s.length());
    it->setText(s);
    std::size_t n = 0;
    while (it->next() != icu::BreakIterator::DONE) ++n;
    return n;
}

std::string Locale::uppercased(const std::string& text, const std::string& locale) {
    icu::UnicodeString s = u(text);
    // Case mapping follows the locale: under `tr`, "i" becomes a dotted capital I.
    s.toUpper(icu::Locale(resolveLocale(locale).c_str()));
    return utf8(s);
}

std::string Locale::lowercased(const std::string& text, const std::string& locale) {
    icu::UnicodeString s = u(text);
    s.toLower(icu::Locale(resolveLocale(locale).c_str()));
    return utf8(s);
}

std::string Locale::capitalized(const std::string& text, const std::string& locale) {
    icu::UnicodeString s = u(text);
    // A null break iterator makes ICU title-case each word and lower-case the rest of it, so
    // "hELLO world" gives "Hello World".
    s.toTitle(nullptr, icu::Locale(resolveLocale(locale).c_str()));
    return utf8(s);
}

// Strips nonspacing marks and then case-folds, so "Café" and "CAFE" both give "cafe". The
// transliterator is built once per thread; if it cannot be built, only case folding is done.
std::string Locale::folded(const std::string& text) {
    thread_local std::unique_ptr<icu::Transliterator> strip = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(
            icu::Transliterator::createInstance("NFD; [:Nonspacing Mark:] Remove; NFC", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(t) : nullptr;
    }();
    icu::UnicodeString s = u(text);
    if (strip) strip->transliterate(s);
    s.foldCase();
    return utf8(s);
}

// Normalizes to NFC, so "e" plus a combining acute becomes a single "é". On any failure the text
// comes back unchanged.
std::string Locale::precomposed(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || !nfc) return text;
    const icu::UnicodeString out = nfc->normalize(u(text), status);
    if (U_FAILURE(status)) return text;
    return utf8(out);
}

}  // namespace tickora
