// Times and speeds as the transcribe screen writes them.
#include "transcribe/screen/TranscribeTexts.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/DevLog.h"

namespace tickora {

namespace {

// Whole seconds, or none when the value has no whole-second form. The bound
// keeps hours × 3600 inside a 64-bit integer with room for the formatting.
std::optional<std::int64_t> wholeSeconds(double seconds) {
    // NaN, infinities and magnitudes from 9e15 up give none; the cast below truncates toward zero,
    // so 59.9 gives 59.
    if (!std::isfinite(seconds) || std::fabs(seconds) >= 9.0e15) {
        devlog("Error: The value provided is either NaN or infinite.");
        return std::nullopt;
    }
    return static_cast<std::int64_t>(seconds);
}

std::string minutesSeconds(std::int64_t minutes, std::int64_t seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(minutes),
                  static_cast<long long>(seconds));
    return text;
}

}  // namespace

std::optional<double> usableDuration(std::optional<double> duration) {
    // Rejects absence, NaN, infinities, zero and negatives.
    if (!duration || !std::isfinite(*duration) || *duration <= 0.0) return std::nullopt;
    return duration;
}

std::string formatMinutesSeconds(double seconds) {
    auto n = wholeSeconds(seconds);
    if (!n) return "NaN";
    // Minutes are not capped: 3725 seconds gives 62 and 5, so "62:05".
    return minutesSeconds(*n / 60, *n % 60);
}

std::string formatHoursMinutesSeconds(double seconds) {
    auto n = wholeSeconds(seconds);
    if (!n) return "NaN";
    // 3725 seconds reaches the hour branch: 3725/3600 = 1, 125/60 = 2, remainder 5, giving
    // "1:02:05".
    if (*n < 3600) return minutesSeconds((*n % 3600) / 60, *n % 60);
    char text[64];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(*n / 3600),
                  static_cast<long long>((*n % 3600) / 60), static_cast<long long>(*n % 60));
    return text;
}

std::string formatPlaybackSpeed(bool compact, float speed) {
    char text[64];
    // Compact 2.0 gives "2×"; compact 0.5 fails this whole-number test, but 0.5 × 10 is whole, so
    // it gives "0.5×"; 0.75 falls through to two decimals.
    if (compact && std::isfinite(speed) && speed == std::trunc(speed) && std::fabs(speed) < 1e9f) {
        std::snprintf(text, sizeof text, "%d×", static_cast<int>(speed));
    } else if (compact && std::isfinite(speed) && speed * 10.0f == std::trunc(speed * 10.0f)) {
        std::snprintf(text, sizeof text, "%.1f×", static_cast<double>(speed));
    } else {
        // Non-compact speeds always land here, as do compact ones that need more than one decimal.
        std::snprintf(text, sizeof text, "%.2f×", static_cast<double>(speed));
    }
    return text;
}

}  // namespace tickora
