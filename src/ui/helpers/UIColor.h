// A colour as plain components (0 to 1, RGBA) and its stored text: "#" and six
// upper-case hexadecimal digits, no alpha. Section labels and song-marker labels
// keep their colours as such texts. Screens convert to their toolkit's colour.
#pragma once

#include <optional>
#include <string>

namespace tickora {

struct UIColor {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 1.0;

    // The platform's system grey (142, 142, 147), given for unreadable texts.
    static UIColor systemGray();
    static UIColor fromWhite(double white, double alpha = 1.0) { return {white, white, white, alpha}; }

    // Relative luminance below 0.6.
    bool isDark() const;
    // "#RRGGBB", each component × 255 rounded half away from zero; also written to
    // the developer log. Components outside 0 to 1 are clamped so the text always
    // has six digits.
    std::string hexString() const;
    // Accepts blanks around, an optional "#", then exactly six characters read as
    // hexadecimal up to the first non-hex one; any other length gives system grey.
    static UIColor fromHexString(const std::string& text);
    // Red, green and blue each moved by percentage ÷ 100 and held within 0 to 1,
    // alpha kept; a negative percentage darkens. (Always a value here: the
    // components of these colours can always be read.)
    std::optional<UIColor> adjustedByPercentage(double percentage) const;

    friend bool operator==(const UIColor&, const UIColor&) = default;
};

}  // namespace tickora
