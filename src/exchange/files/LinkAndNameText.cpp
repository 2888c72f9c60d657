#include "exchange/files/LinkAndNameText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstring>

#include "platform/DevLog.h"
#include "platform/Locale.h"
#include "store/CoreDataCleanUp.h"

namespace tickora {

namespace {

bool allowedInLink(unsigned char c) {
    static constexpr const char* kPunctuation = "-._~:/?[]@!$&'()*+,;=%";
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           (c != 0 && std::strchr(kPunctuation, c) != nullptr);
}

}  // namespace

std::string urlSafeString(const std::string& text) {
    std::string result;
    std::string rest = text;
    // Whole user-perceived characters: an ASCII letter with a combining mark is
    // one character, not single ASCII, and goes with its mark.
    while (!rest.empty()) {
        const std::string character = Locale::firstGrapheme(rest);
        if (character.empty()) break;
        rest.erase(0, character.size());
        if (character.size() != 1 || character == "#") continue;
        const auto c = static_cast<unsigned char>(character[0]);
        if (c == ' ')
            result += "%20";
        else if (allowedInLink(c))
            result += character;
    }
    return result;
}

std::string trimmingLeadingWhitespace(const std::string& text) {
    // Blanks are tabs and the space separators (U+0020, U+00A0, U+2009, ...).
    // A combining mark after a blank makes a character that is not one, so
    // the text is cut before that blank.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t at = 0, lastBlankStart = 0;
    while (at < length) {
        const std::int32_t start = at;
        UChar32 c;
        U8_NEXT(bytes, at, length, c);
        if (c == '\t' || (c >= 0 && u_charType(c) == U_SPACE_SEPARATOR)) {
            lastBlankStart = start;
            continue;
        }
        if (c >= 0 && start > 0 &&
            (u_getCombiningClass(c) > 0 || u_charType(c) == U_NON_SPACING_MARK ||
             u_charType(c) == U_ENCLOSING_MARK))
            return text.substr(static_cast<std::size_t>(lastBlankStart));
        return text.substr(static_cast<std::size_t>(start));
    }
    return text;  // empty, or blanks only
}

std::string sortLetter(const std::string& text) {
    // One rule for the library's index letters and this: the store's.
    const std::string letter = CoreDataCleanUp::indexLetterForName(text).value_or("");
    DevLog::write(letter + " : " + text);
    return letter;
}

}  // namespace tickora
