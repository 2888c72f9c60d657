// The text units the name and string helpers count in: UTF-16 code units (what
// name limits and search positions were defined in), code points for character
// classes, and grapheme clusters for "one character as the user sees it".
// Kept here over ICU because the platform's Locale offers only the first grapheme.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tickora {

class TextUnits {
  public:
    static std::u16string utf16(const std::string& text);
    static std::string utf8(const std::u16string& text);
    static std::vector<std::string> graphemes(const std::string& text);

    // The platform's "whitespace and newline" set: Unicode White_Space.
    static bool isWhitespaceOrNewline(char32_t c);
    // Spaces and tabs, not line breaks.
    static bool isHorizontalBlank(char32_t c);
    static std::string trimmed(const std::string& text, bool (*trim)(char32_t));

    // The position (in UTF-16 units) of the last occurrence of `target` in
    // `source`, comparing by case folding; nullopt when absent or empty.
    static std::optional<std::size_t> lastIndexIgnoringCase(const std::u16string& source,
                                                            const std::u16string& target);
};

}  // namespace tickora
