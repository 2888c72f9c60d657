// Tidying of the names users type for presets, playlists and labels, their index
// letter, the quick-access mark, and small text utilities (emoji test, truncation
// by word count or by drawn width, escaping curly brackets).
//
// "None" results are nullopt. Lengths and limits count UTF-16 units, as stored
// name limits do. Widths come from the caller's measurer, so screens measure with
// their own font while this code stays free of any toolkit.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tickora {

class PrettyName {
  public:
    // U+26A1 HIGH VOLTAGE SIGN + U+FE0F: marks quick-access playlist names.
    static constexpr const char* kQuickAccessMark = "\u26A1\uFE0F";
    static constexpr const char* kEllipsis = "...";

    // Where the "autoCapitalizeNames" setting is read, each time a name is tidied.
    // The preferences store registers its reader at start-up; without one the
    // setting counts as off, as an absent setting does.
    using SettingReader = std::function<bool()>;
    static void setAutoCapitalizeNamesReader(SettingReader reader);
    static bool autoCapitalizeNames();

    // Drawn width of a text in points, in the font the caller draws with.
    using WidthOfText = std::function<double(const std::string&)>;

    static std::optional<std::string> trimWhiteSpaceFromStartAndEnd(const std::string& text);
    // Runs of spaces (U+0020 only) become one, then blanks go from both ends.
    static std::optional<std::string> trimmedName(const std::string& text);
    static std::optional<std::string> getCapitalFirstLetter(const std::string& text);
    static std::optional<std::string> trimmedAndCapitalizedName(const std::string& text);
    static std::optional<std::string> trimmedAndCapitalizedName(const std::string& text, bool autoCapitalize);
    static std::string prefixedWithFlash(const std::string& text);
    static bool stringContainsEmoji(const std::string& text);
    // Cuts at the last space that brings the length within the limit and adds
    // "..." (not counted); unchanged when it fits or has no space to cut at.
    static std::string truncateByWordWithLimit(const std::string& text, std::int64_t limit);
    static std::string stringByTruncatingAtWordBoundaryToWidth(const std::string& text, double width,
                                                               const WidthOfText& widthOf);
    // Drops characters from the end until the rest and "..." fit the width.
    static std::string stringByTruncatingString(const std::string& text, double width,
                                                const WidthOfText& widthOf);
    static std::string escapeCurlyBrackets(const std::string& text);
};

}  // namespace tickora
