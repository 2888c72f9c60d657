/*
 * Tidies typed names and fits text to a limit, working in UTF-8 while counting lengths in UTF-16
 * units and cutting on grapheme clusters through TextUnits. Trimming collapses spaces before
 * stripping the ends, capitalizing works word by word on the trimmed name, and the quick-access
 * check reuses the first-letter path. Both word truncations share one helper that walks back
 * through spaces until a caller-supplied test passes. The auto-capitalize reader and its mutex are
 * the file's shared state.
 */
#include "ui/helpers/PrettyName.h"

#include <unicode/uchar.h>

#include <mutex>
#include <vector>

#include "platform/Locale.h"
#include "ui/helpers/TextUnits.h"

namespace tickora {

namespace {

std::mutex gReaderMutex;
// Empty until the preferences store registers one; an empty function reads as the setting being
// off.
PrettyName::SettingReader gAutoCapitalizeReader;

std::string collapsingSpaces(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Only U+0020 is merged, and a leading run still keeps one space: "  a  b" becomes " a b".
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out.push_back(c);
    }
    return out;
}

// Always yields at least one word, and two adjacent spaces would give an empty word between them.
std::vector<std::string> splitAtSpaces(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t space; (space = text.find(' ', start)) != std::string::npos; start = space + 1) {
        words.push_back(text.substr(start, space - start));
    }
    words.push_back(text.substr(start));
    return words;
}

// A word whose first unit reads as a number ("3rd", "12-bar") keeps its case.
bool startsWithNumber(const std::string& word) {
    const std::u16string units = TextUnits::utf16(word);
    // u_isdigit accepts decimal digits of any script, not only 0-9.
    return !units.empty() && u_isdigit(units.front());
}

// Cuts the text at spaces, from the end, while the first `c` units are too long.
std::string truncatingAtSpaces(const std::string& text,
                               const std::function<bool(const std::u16string&)>& tooLong) {
    const std::u16string units = TextUnits::utf16(text);
    std::size_t c = units.size();
    // Each pass cuts just before the last space left of the current end, so the space itself is
    // dropped: "one two three" with a limit of 8 tries 13 units, then "one two" (7) and stops
    // there, giving "one two...".
    while (tooLong(units.substr(0, c))) {
        // With c at 0 there is nothing left to search, which also ends the loop.
        const std::size_t space = c == 0 ? std::u16string::npos : units.rfind(u' ', c - 1);
        if (space == std::u16string::npos) break;
        c = space;
    }
    // Nothing was cut, either because it fits or because there was no space to cut at, so no
    // ellipsis is added.
    if (c == units.size()) return text;
    return TextUnits::utf8(units.substr(0, c)) + PrettyName::kEllipsis;
}

// The emoji test of one grapheme, on its UTF-16 units.
bool isEmojiGrapheme(const std::u16string& g) {
    if (g.empty()) return false;
    const char16_t h = g[0];
    if (h >= 0xD800 && h <= 0xDBFF) {
        if (g.size() < 2) return false;
        // Rebuilds the code point from the surrogate pair before the range test.
        const char32_t c = 0x10000 + ((static_cast<char32_t>(h) - 0xD800) << 10) + (g[1] - 0xDC00);
        return c >= 0x1D000 && c <= 0x1F77F;
    }
    // A multi-unit grapheme outside the surrogate case is judged by its second unit alone; the
    // range list below applies only to single-unit graphemes.
    if (g.size() >= 2) return g[1] == 0x20E3;
    return (h >= 0x2100 && h <= 0x27FF) || (h >= 0x2B05 && h <= 0x2B07) || (h >= 0x2934 && h <= 0x2935) ||
           (h >= 0x3297 && h <= 0x3299) || h == 0x00A9 || h == 0x00AE || h == 0x303D || h == 0x3030 ||
           h == 0x2B55 || h == 0x2B1C || h == 0x2B1B || h == 0x2B50;
}

}  // namespace

void PrettyName::setAutoCapitalizeNamesReader(SettingReader reader) {
    std::lock_guard lock(gReaderMutex);
    gAutoCapitalizeReader = std::move(reader);
}

bool PrettyName::autoCapitalizeNames() {
    SettingReader reader;
    {
        std::lock_guard lock(gReaderMutex);
        // Copied under the lock and called outside it, so a reader that itself registers a reader
        // cannot deadlock on this mutex.
        reader = gAutoCapitalizeReader;
    }
    return reader ? reader() : false;
}

std::optional<std::string> PrettyName::trimWhiteSpaceFromStartAndEnd(const std::string& text) {
    // Only an empty input is nullopt; a text of blanks alone comes back as an empty string.
    if (text.empty()) return std::nullopt;
    return TextUnits::trimmed(text, TextUnits::isWhitespaceOrNewline);
}

std::optional<std::string> PrettyName::trimmedName(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return TextUnits::trimmed(collapsingSpaces(text), TextUnits::isWhitespaceOrNewline);
}

std::optional<std::string> PrettyName::getCapitalFirstLetter(const std::string& text) {
    const auto name = trimmedName(text);
    if (!name) return std::nullopt;
    return Locale::uppercased(Locale::firstGrapheme(*name));
}

std::optional<std::string> PrettyName::trimmedAndCapitalizedName(const std::string& text) {
    return trimmedAndCapitalizedName(text, autoCapitalizeNames());
}

std::optional<std::string> PrettyName::trimmedAndCapitalizedName(const std::string& text,
                                                                 bool autoCapitalize) {
    auto name = trimmedName(text);
    if (!name || !autoCapitalize) return name;
    std::string out;
    for (const std::string& word : splitAtSpaces(*name)) {
        if (!out.empty()) out.push_back(' ');
        // Words led by a digit pass through untouched ("3rd" stays "3rd"), and words are rejoined
        // with single spaces.
        out += startsWithNumber(word) ? word : Locale::capitalized(word);
    }
    return out;
}

std::string PrettyName::prefixedWithFlash(const std::string& text) {
    // Goes through the trimmed first grapheme, so a name already led by the mark, even after
    // blanks, is returned unchanged; an empty name becomes the mark alone.
    if (getCapitalFirstLetter(text) == kQuickAccessMark) return text;
    return kQuickAccessMark + text;
}

bool PrettyName::stringContainsEmoji(const std::string& text) {
    for (const std::string& g : TextUnits::graphemes(text)) {
        if (isEmojiGrapheme(TextUnits::utf16(g))) return true;
    }
    return false;
}

std::string PrettyName::truncateByWordWithLimit(const std::string& text, std::int64_t limit) {
    return truncatingAtSpaces(
        text, [limit](const std::u16string& head) { return static_cast<std::int64_t>(head.size()) > limit; });
}

std::string PrettyName::stringByTruncatingAtWordBoundaryToWidth(const std::string& text, double width,
                                                                const WidthOfText& widthOf) {
    // Each candidate head goes back to UTF-8 for the measurer; the ellipsis width is not part of
    // this test.
    return truncatingAtSpaces(
        text, [&](const std::u16string& head) { return widthOf(TextUnits::utf8(head)) > width; });
}

std::string PrettyName::stringByTruncatingString(const std::string& text, double width,
                                                 const WidthOfText& widthOf) {
    if (widthOf(text) <= width) return text;
    const double room = width - widthOf(kEllipsis);
    // Whole graphemes go, so an emoji or an accented letter is never split.
    std::vector<std::string> characters = TextUnits::graphemes(text);
    std::string head;
    for (const std::string& c : characters) head += c;
    // Each step drops the last grapheme's bytes, so the head stays valid UTF-8.
    while (!characters.empty() && widthOf(head) > room) {
        head.resize(head.size() - characters.back().size());
        characters.pop_back();
    }
    // No room even for one character and "...": "..." alone.
    if (characters.empty()) return kEllipsis;
    head.resize(head.size() - characters.back().size());
    return head + kEllipsis;
}

std::string PrettyName::escapeCurlyBrackets(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Braces are ASCII and never occur inside a multi-byte UTF-8 sequence, so a byte walk is
        // enough.
        if (c == '{') {
            out += "%7b";
        } else if (c == '}') {
            out += "%7d";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace tickora
