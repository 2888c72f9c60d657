// Reading chapter lists with the one pattern video descriptions follow.
#include "transcribe/screen/TranscribeTimestamps.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "ui/helpers/TextUnits.h"

namespace tickora {

namespace {

// Matches "m:ss" or "h:mm:ss" with one or two leading digits, then a dash and a label; the lazy
// label and the trailing \s*$ keep end whitespace out of group 3.
constexpr const char* kTimestampPattern = R"(^(\d{1,2}:\d{2})(:\d{2})?\s*-\s*(.*?)\s*$)";

std::string trimmed(const std::string& text) { return TextUnits::trimmed(text, TextUnits::isWhitespaceOrNewline); }

std::string group(icu::RegexMatcher& matcher, int n, UErrorCode& status) {
    std::string out;
    // An optional group that took no part in the match starts at -1, so it reads as empty.
    if (matcher.start(n, status) < 0) return out;
    matcher.group(n, status).toUTF8String(out);
    return out;
}

}  // namespace

// Splits on colons and parses each piece fully with strtod: "1:30" gives 90 and "1:02:03" gives
// 3723, while one piece, four pieces or a piece like "3a" gives none.
std::optional<double> secondsFromTimestamp(const std::string& time) {
    std::vector<double> pieces;
    std::size_t start = 0;
    while (start <= time.size()) {
        std::size_t end = time.find(':', start);
        if (end == std::string::npos) end = time.size();
        if (end > start) {
            const std::string piece = time.substr(start, end - start);
            char* stop = nullptr;
            errno = 0;
            const double value = std::strtod(piece.c_str(), &stop);
            if (stop != piece.c_str() + piece.size() || errno != 0 || !std::isfinite(value)) return std::nullopt;
            pieces.push_back(value);
        }
        start = end + 1;
    }
    if (pieces.size() == 2) return pieces[0] * 60 + pieces[1];
    if (pieces.size() == 3) return pieces[0] * 3600 + pieces[1] * 60 + pieces[2];
    return std::nullopt;
}

std::vector<TimestampLine> parseTimestampText(const std::string& text) {
    std::vector<TimestampLine> lines;
    UErrorCode status = U_ZERO_ERROR;
    // Compiled once; if compilation fails, the pointer stays null and every call returns an empty
    // list.
    static const std::unique_ptr<icu::RegexPattern> pattern(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(kTimestampPattern), 0, status));
    if (!pattern) return lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // Lines are split on newlines alone, and empty ones are skipped before matching.
        if (line.empty()) continue;
        status = U_ZERO_ERROR;
        const icu::UnicodeString input = icu::UnicodeString::fromUTF8(line);
        std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
        if (U_FAILURE(status) || !matcher->matches(status) || U_FAILURE(status)) continue;
        std::string time = group(*matcher, 1, status);
        // Group 2 keeps its colon, so the colon is dropped before rejoining: "1:02" and ":03"
        // become "1:02:03".
        if (const std::string seconds = group(*matcher, 2, status); !seconds.empty()) time += ":" + seconds.substr(1);
        std::string label = trimmed(group(*matcher, 3, status));
        // A second dash before the label is removed, so "0:30 - - Verse" yields "Verse".
        if (!label.empty() && label.front() == '-') label = trimmed(label.substr(1));
        auto seconds = secondsFromTimestamp(time);
        if (!seconds) continue;
        lines.push_back({*seconds, std::move(label)});
    }
    return lines;
}

bool isVideoID(const std::string& text) {
    // Accepts exactly 11 characters, each an ASCII letter, digit, underscore or hyphen.
    if (text.size() != 11) return false;
    for (unsigned char c : text) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                             c == '-';
        if (!allowed) return false;
    }
    return true;
}

}  // namespace tickora
