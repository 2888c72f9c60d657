/*
 * Implements the text and value rules that predicates and sorts share: folding for the [c] and [d]
 * options, a glob matcher, prefix, suffix and substring tests, and a total order over Values. The
 * matchers compare bytes exactly as given, so case and diacritic insensitivity come only from
 * passing both strings through `fold` first. `fold` stays on plain byte work for ASCII text and
 * uses ICU normalisers and case folding for anything else.
 */
#include "platform/objectstore/TextMatch.h"

#include <algorithm>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstring>
#include <memory>

#include "platform/objectstore/Predicate.h"

namespace tickora {

namespace {

// Decodes one UTF-8 sequence leniently: a broken byte counts as one character.
std::size_t nextCharLength(const std::string& s, std::size_t i) {
    // The lead byte decides the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
    // 11110xxx four; a stray continuation byte or any other lead counts as one.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the string, or one whose following bytes are not 10xxxxxx
    // continuations, is one character, so `like` always advances by at least one byte.
    if (i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// Type class for `compare`: null 0, numbers (bool, integer, real, date) 1, strings 2, everything
// else 3.
int rank(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
            return 0;
        case Value::Type::Bool:
        case Value::Type::Integer:
        case Value::Type::Real:
        case Value::Type::Date:
            return 1;
        case Value::Type::String:
            return 2;
        default:
            return 3;
    }
}

// Dates compare as seconds since the reference date, so they share one order with plain numbers.
double number(const Value& v) {
    if (v.isDate()) return v.toDate()->timeIntervalSinceReferenceDate;
    return v.toDouble();
}

}  // namespace

std::string TextMatch::fold(const std::string& text, unsigned options) {
    // Neither option set: the text comes back unchanged.
    if (!(options & (Predicate::CaseInsensitive | Predicate::DiacriticInsensitive))) return text;
    // Plain ASCII has no marks to strip and folds as it lower-cases: the common
    // case of every row of a search, without ICU.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        // Diacritic-only folding leaves ASCII text as it is.
        if (!(options & Predicate::CaseInsensitive)) return text;
        std::string out = text;
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return out;
    }
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(text);
    if (options & Predicate::DiacriticInsensitive) {
        // Decomposed, without its non-spacing marks, composed again ("NFD;
        // [:Nonspacing Mark:] Remove; NFC"), with the normalisers themselves:
        // a search folds every name of the library on each keystroke.
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
        const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
        // If either normaliser cannot be had, the marks stay and only case folding (when asked)
        // applies; a failure in the final composition likewise keeps the original string.
        if (U_SUCCESS(status)) {
            icu::UnicodeString decomposed = nfd->normalize(s, status);
            icu::UnicodeString bare;
            for (int32_t i = 0; i < decomposed.length();) {
                const UChar32 ch = decomposed.char32At(i);
                if (u_charType(ch) != U_NON_SPACING_MARK) bare.append(ch);
                // Step by one or two UTF-16 units, depending on whether the code point needed a
                // surrogate pair.
                i += U16_LENGTH(ch);
            }
            icu::UnicodeString composed = nfc->normalize(bare, status);
            if (U_SUCCESS(status)) s = std::move(composed);
        }
    }
    // Case folding runs after mark removal, on the recomposed string.
    if (options & Predicate::CaseInsensitive) s.foldCase();
    std::string out;
    s.toUTF8String(out);
    return out;
}

bool TextMatch::like(const std::string& text, const std::string& pattern) {
    // Greedy matching with one backtrack point for the last `*`: linear for
    // ordinary patterns, and never recursive.
    std::size_t t = 0, p = 0, starP = std::string::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = ++p;
            starT = t;
            continue;
        }
        if (p < pattern.size()) {
            // `?` takes one whole character of text, however many bytes it has, while being one
            // pattern byte itself.
            const std::size_t tl = nextCharLength(text, t);
            if (pattern[p] == '?') {
                t += tl;
                ++p;
                continue;
            }
            const std::size_t pl = nextCharLength(pattern, p);
            // A literal matches only the same character byte for byte; characters of different
            // encoded lengths never match.
            if (pl == tl && text.compare(t, tl, pattern, p, pl) == 0) {
                t += tl;
                p += pl;
                continue;
            }
        }
        // A mismatch with no earlier `*` means no match; otherwise the star swallows one more text
        // character and the rest of the pattern is retried from just after it.
        if (starP == std::string::npos) return false;
        p = starP;
        starT += nextCharLength(text, starT);
        t = starT;
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool TextMatch::beginsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool TextMatch::endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// An empty `part` is found in every text, including empty text.
bool TextMatch::contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

int TextMatch::compare(const Value& a, const Value& b) {
    const int ra = rank(a), rb = rank(b);
    // Values of different classes order by class alone, so any string sorts after any number.
    if (ra != rb) return ra < rb ? -1 : 1;
    switch (ra) {
        case 0:
            return 0;
        case 1: {
            // Two integers or booleans compare as 64-bit integers, keeping precision a double
            // would lose above 2^53.
            if ((a.isInteger() || a.isBool()) && (b.isInteger() || b.isBool())) {
                const auto x = a.toInt(), y = b.toInt();
                return x < y ? -1 : x > y;
            }
            // A real or a date on either side sends both through `number`, as doubles.
            const double x = number(a), y = number(b);
            return x < y ? -1 : x > y;
        }
        case 2: {
            // Strings compare by bytes with no folding; the result is squeezed to -1, 0 or 1.
            const int c = a.asString()->compare(*b.asString());
            return c < 0 ? -1 : c > 0;
        }
        default: {
            const Data* x = a.asData();
            const Data* y = b.asData();
            // Rank 3 also covers arrays and dictionaries, for which `asData` gives null: two such
            // values compare equal, and any blob sorts after them.
            if (!x || !y) return x ? 1 : (y ? -1 : 0);
            const std::size_t n = std::min(x->size(), y->size());
            const int c = n ? std::memcmp(x->data(), y->data(), n) : 0;
            if (c) return c < 0 ? -1 : 1;
            // With an equal common prefix, the shorter blob sorts first.
            return x->size() < y->size() ? -1 : x->size() > y->size();
        }
    }
}

}  // namespace tickora
