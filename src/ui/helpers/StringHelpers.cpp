/*
 * Finds a trailing number in a name and removes the last case-insensitive occurrence of a text,
 * both working on UTF-16 units so positions agree with TextUnits' case-folding search. The number
 * search splits the name into digit runs by code point, keeps the last run that is plain 0-9 and
 * fits 64 bits, then removes that run to look at what precedes it.
 */
#include "ui/helpers/StringHelpers.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <charconv>
#include <optional>

#include "ui/helpers/TextUnits.h"

namespace tickora {

namespace {

std::u16string removingLast(const std::u16string& source, const std::u16string& target) {
    const auto at = TextUnits::lastIndexIgnoringCase(source, target);
    if (!at) return source;
    // No occurrence leaves the source as it was.
    return source.substr(0, *at) + source.substr(*at + target.size());
}

bool isAsciiDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// The value of a run of digits when it is plain 0-9 and fits 64 bits.
std::optional<std::int64_t> asciiNumber(const std::u16string& digits) {
    std::string ascii;
    for (char16_t unit : digits) {
        if (!isAsciiDigit(unit)) return std::nullopt;
        ascii.push_back(static_cast<char>(unit));
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // from_chars reports out of range for runs past 64 bits, which then count as no number.
    if (error != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
    return value;
}

}  // namespace

std::int64_t StringHelpers::lastNumberInStringNotATimeSignature(const std::string& text) {
    const std::u16string s = TextUnits::utf16(text);
    // A name not ending in an ASCII digit is settled at once.
    if (s.empty() || !isAsciiDigit(s.back())) return 0;

    // Runs of decimal digits of any script; only a plain 0-9 run that fits counts.
    std::u16string lastNumber;
    std::int64_t value = 0;
    bool found = false;
    std::u16string run;
    auto closeRun = [&] {
        // A run holding digits of another script fails here and is skipped, leaving an earlier
        // plain run as the candidate.
        if (auto v = run.empty() ? std::nullopt : asciiNumber(run)) {
            lastNumber = run;
            value = *v;
            found = true;
        }
        run.clear();
    };
    for (std::size_t i = 0; i < s.size();) {
        UChar32 c;
        const std::size_t start = i;
        // Steps a whole code point, so a digit written as a surrogate pair is appended as both
        // units.
        U16_NEXT(s.data(), i, s.size(), c);
        if (u_isdigit(c)) {
            run.append(s, start, i - start);
        } else {
            closeRun();
        }
    }
    closeRun();
    if (!found) return 0;

    // "Groove 7/8" keeps "8", leaving "Groove 7/", which ends in a slash and gives 0; "Song 12"
    // leaves "Song " and gives 12.
    const std::u16string rest = removingLast(s, lastNumber);
    if (rest.empty()) return 0;         // nothing but the number
    if (rest.back() == u'/') return 0;  // the number ends a time signature
    return value;
}

std::string StringHelpers::removeLastOccurenceOfString(const std::string& target, const std::string& source) {
    const std::string removed =
        TextUnits::utf8(removingLast(TextUnits::utf16(source), TextUnits::utf16(target)));
    // Target "copy" and source "Intro Copy" give "Intro " and then "Intro".
    return TextUnits::trimmed(removed, TextUnits::isHorizontalBlank);
}

}  // namespace tickora
