/*
 * Divides the byte count by 1,000 until the number, rounded to its unit's decimals, is below 1,000
 * or the unit is TB. It then trims trailing zeros.
 */
#include "exchange/files/ByteCountFormatter.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace tickora {

std::string ByteCountFormatter::stringFromByteCount(std::int64_t bytes) {
    if (bytes == 0) return "Zero KB";
    const bool negative = bytes < 0;
    const double magnitude = std::fabs(static_cast<double>(bytes));
    const std::string sign = negative ? "-" : "";
    // Below 1,000 the count is exact, with "byte" only for a magnitude of one.
    if (magnitude < 1000)
        return sign + std::to_string(static_cast<std::int64_t>(magnitude)) +
               (magnitude == 1 ? " byte" : " bytes");

    struct Unit {
        const char* name;
        int decimals;
    };
    static constexpr std::array<Unit, 4> kUnits{{{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}}};
    // For 1,234,567 bytes, 1234.567 KB rounds to 1235, so it moves on to 1.234567 MB, which rounds
    // to 1.2 and gives "1.2 MB".
    double value = magnitude / 1000;
    std::size_t unit = 0;
    for (;;) {
        const double scale = std::pow(10.0, kUnits[unit].decimals);
        const double rounded = std::round(value * scale) / scale;
        // 999,999 bytes round to 1,000 KB: that is 1 MB.
        if (rounded >= 1000 && unit + 1 < kUnits.size()) {
            value /= 1000;
            ++unit;
            continue;
        }
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", kUnits[unit].decimals, rounded);
        std::string number = text;
        // Only text with a decimal point is trimmed, so "100 KB" keeps its zeros while "2.0"
        // becomes "2".
        if (number.find('.') != std::string::npos) {
            while (number.back() == '0') number.pop_back();
            if (number.back() == '.') number.pop_back();
        }
        return sign + number + " " + kUnits[unit].name;
    }
}

}  // namespace tickora
