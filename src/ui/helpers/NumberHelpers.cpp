#include "ui/helpers/NumberHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tickora {

std::set<std::int64_t> NumberHelpers::indexesBetween(std::int64_t a, std::int64_t b) {
    std::set<std::int64_t> indexes;
    for (std::int64_t i = std::min(a, b);; ++i) {
        indexes.insert(i);
        if (i == std::max(a, b)) break;
    }
    return indexes;
}

std::string formatMinutesSecondsHundredths(bool showHundredths, double seconds) {
    // Callers pass finite times that fit; anything else would overflow the cast,
    // so it reads as zero rather than as garbage.
    const double millis = seconds * 1000.0;
    const std::int64_t ms =
        std::isfinite(millis) && std::fabs(millis) < 9.2e18 ? static_cast<std::int64_t>(millis) : 0;
    const std::int64_t minutes = ms / 60000;
    const int secs = int((ms / 1000) % 60);
    const int hundredths = int((ms % 1000) / 10);
    char tail[16];
    if (showHundredths)
        std::snprintf(tail, sizeof tail, "%02d.%02d", secs, hundredths);
    else
        std::snprintf(tail, sizeof tail, "%02d", secs);
    return std::to_string(minutes) + ":" + tail;
}

std::optional<std::string> circledNumberSymbol(std::int64_t number) {
    char32_t code = 0;
    if (number >= 1 && number <= 20)
        code = U'\u2460' + static_cast<char32_t>(number - 1);
    else if (number >= 21 && number <= 35)
        code = U'\u3251' + static_cast<char32_t>(number - 21);
    else if (number >= 36 && number <= 50)
        code = U'\u32B1' + static_cast<char32_t>(number - 36);
    else
        return std::nullopt;
    // Every one of them lies in the three-byte range of UTF-8.
    std::string text;
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
    return text;
}

}  // namespace tickora
