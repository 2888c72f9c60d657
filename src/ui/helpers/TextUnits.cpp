/*
 * Converts between UTF-8 and UTF-16, splits text into grapheme clusters, trims by a code-point
 * test and finds a text's last case-insensitive position, all through ICU. The name and string
 * helpers call these so that lengths, cuts and searches agree on the same units.
 */
#include "ui/helpers/TextUnits.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <memory>

namespace tickora {

std::u16string TextUnits::utf16(const std::string& text) {
    const icu::UnicodeString s = icu::UnicodeString::fromUTF8(text);
    return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

std::string TextUnits::utf8(const std::u16string& text) {
    std::string out;
    icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())).toUTF8String(out);
    return out;
}

std::vector<std::string> TextUnits::graphemes(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    const icu::UnicodeString s = icu::UnicodeString::fromUTF8(text);
    UErrorCode status = U_ZERO_ERROR;
    // Built once per thread with the root locale's rules and reused for each call.
    thread_local std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // If ICU cannot create the iterator, the whole text counts as one grapheme.
    if (!it) return {text};
    it->setText(s);
    int32_t start = it->first();
    // Each pair of neighbouring boundaries, starting from the text's start, bounds one cluster.
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
        std::string cluster;
        s.tempSubString(start, end - start).toUTF8String(cluster);
        out.push_back(std::move(cluster));
    }
    return out;
}

bool TextUnits::isWhitespaceOrNewline(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

bool TextUnits::isHorizontalBlank(char32_t c) {
    return u_isblank(static_cast<UChar32>(c));
}

std::string TextUnits::trimmed(const std::string& text, bool (*trim)(char32_t)) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t begin = 0;
    while (begin < length) {
        int32_t next = begin;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        // A negative code point marks an ill-formed sequence, where trimming stops rather than
        // skipping it.
        if (c < 0 || !trim(static_cast<char32_t>(c))) break;
        begin = next;
    }
    int32_t end = length;
    // Stops at begin, so a text that is all trimmable comes out empty instead of crossing over.
    while (end > begin) {
        int32_t previous = end;
        UChar32 c;
        U8_PREV(bytes, 0, previous, c);
        if (c < 0 || !trim(static_cast<char32_t>(c))) break;
        end = previous;
    }
    // " \tab\n" trimmed with isHorizontalBlank gives "ab\n".
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

std::optional<std::size_t> TextUnits::lastIndexIgnoringCase(const std::u16string& source,
                                                            const std::u16string& target) {
    if (target.empty() || target.size() > source.size()) return std::nullopt;
    // Begins one past the last possible start and decrements before use, so the first place tried
    // is source.size() − target.size() and the last is 0; "Song song" with "SONG" returns 5.
    for (std::size_t start = source.size() - target.size() + 1; start-- > 0;) {
        UErrorCode status = U_ZERO_ERROR;
        // Compares exactly target.size() units of source, so a fold that changes length, such as
        // "ß" against "ss", never matches.
        const int32_t order =
            u_strCaseCompare(source.data() + start, static_cast<int32_t>(target.size()), target.data(),
                             static_cast<int32_t>(target.size()), U_FOLD_CASE_DEFAULT, &status);
        if (U_SUCCESS(status) && order == 0) return start;
    }
    return std::nullopt;
}

}  // namespace tickora
