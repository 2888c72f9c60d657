/*
 * Handles colours held as 0-1 channels: a darkness test, conversion to and from "#RRGGBB" text,
 * and a brightness shift. Reading hex text falls back to systemGray when the digit count is wrong.
 */
#include "ui/helpers/UIColor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/DevLog.h"
#include "ui/helpers/TextUnits.h"

namespace tickora {

namespace {

long component255(double value) {
    // 0.5 gives lround(127.5) = 128, hex 80; values outside 0-1 are clamped first.
    return std::lround(std::clamp(value, 0.0, 1.0) * 255.0);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

UIColor UIColor::systemGray() {
    return {142.0 / 255.0, 142.0 / 255.0, 147.0 / 255.0, 1.0};
}

bool UIColor::isDark() const {
    // Weighted luma; systemGray comes to about 0.558, so it counts as dark.
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue < 0.6;
}

std::string UIColor::hexString() const {
    // Exactly "#RRGGBB" plus the terminator, as each component is at most FF.
    char text[8];
    std::snprintf(text, sizeof text, "#%02lX%02lX%02lX", component255(red), component255(green),
                  component255(blue));
    // Each conversion is also written to DevLog.
    DevLog::write(text);
    return text;
}

std::optional<UIColor> UIColor::adjustedByPercentage(double percentage) const {
    // 10 adds 0.1 to each colour channel and −10 subtracts it; alpha is kept.
    const double d = percentage / 100.0;
    return UIColor{std::clamp(red + d, 0.0, 1.0), std::clamp(green + d, 0.0, 1.0),
                   std::clamp(blue + d, 0.0, 1.0), alpha};
}

UIColor UIColor::fromHexString(const std::string& text) {
    std::string digits = TextUnits::trimmed(text, TextUnits::isWhitespaceOrNewline);
    if (!digits.empty() && digits.front() == '#') digits.erase(0, 1);
    // Counted in UTF-16 units after trimming and dropping one '#', so "#abc" or a seven-digit text
    // gives systemGray.
    if (TextUnits::utf16(digits).size() != 6) return systemGray();
    // Reading stops at the first character that is not a hex digit; what was read
    // so far is the number.
    std::uint32_t rgb = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0) break;
        rgb = rgb * 16 + static_cast<std::uint32_t>(d);
    }
    // "#FF8000" gives red 1.0, green 128/255 and blue 0, with full alpha.
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1.0};
}

}  // namespace tickora
