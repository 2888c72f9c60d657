// The tempo the engine plays, combined from the loaded item's stored tempo, the
// playlist's tempo automation and percentage, and the tempo lock. The pure
// arithmetic lives here; AppData finds the underlying tempo (and repairs a stored
// tempo of 0) before it calls in.
#pragma once

#include <cstdint>

#include "platform/Value.h"

namespace tickora {

// Every tempo the system stores lies in this range of whole BPM.
inline constexpr std::int64_t kMinTempo = 1;
inline constexpr std::int64_t kMaxTempo = 2000;

inline constexpr const char* kTempoCalculation_underlyingTempo = "tempoCalculation_underlyingTempo";
inline constexpr const char* kTempoCalculation_newTempo = "tempoCalculation_newTempo";
inline constexpr const char* kTempoCalculation_newTempoWithPercentage =
    "tempoCalculation_newTempoWithPercentage";
inline constexpr const char* kTempoCalculation_overrideStatus = "tempoCalculation_overrideStatus";

// What the playlist's tempo bounds report.
enum class TempoBoundary : std::int64_t { notPassed = 0, lowerPassed = 1, upperPassed = 2 };

struct TempoCalculation {
    std::int64_t underlyingTempo = 0;
    std::int64_t newTempo = 0;
    std::int64_t newTempoWithPercentage = 0;
    std::int64_t overrideStatus = 0;

    // Combines an underlying tempo with an adjustment in BPM and a percentage.
    // Percentages below 10 (0 and negative ones included) count as 100. The
    // percentage is applied in whole numbers, (p x t) / 100 truncated toward zero,
    // so 105 % of 120 is exactly 126. Nothing is clamped to the tempo range.
    static TempoCalculation combine(std::int64_t underlyingTempo, std::int64_t adjustment,
                                    std::int64_t percentage, bool overridden);
    static std::int64_t applyPercentage(std::int64_t tempo, std::int64_t percentage);

    // The keyed form the playlist transport reads.
    Dictionary dictionary() const;
};

}  // namespace tickora
