#include "engine/SixteenthGrid.h"

#include <cmath>

namespace tickora::engine {

namespace {

// Tempos outside these bounds play as the bound: below it the length would not
// fit the grid's 64 bits, above it a sixteenth would be shorter than a frame.
constexpr double kSlowestGridTempo = 0.01;
constexpr double kFastestGridTempo = double(kFramesPerSixteenthAtOneBpm);

}  // namespace

std::int64_t gridUnits(double frames) {
    const double units = std::floor(frames * double(kGridUnitsPerFrame));
    constexpr double kLimit = 0x1p62;
    if (!(units > -kLimit)) return -std::int64_t(kLimit);
    if (units > kLimit) return std::int64_t(kLimit);
    return static_cast<std::int64_t>(units);
}

SixteenthGrid SixteenthGrid::forTempo(double tempo) {
    if (!(tempo >= kSlowestGridTempo)) tempo = kSlowestGridTempo;  // NaN too
    if (tempo > kFastestGridTempo) tempo = kFastestGridTempo;
    // The tempo is m x 2^e exactly, with m odd; 661,500 x 2^32 / tempo is then
    // found in integers, rounded up, with nothing lost to floating point.
    int e = 0;
    auto m = static_cast<std::int64_t>(std::ldexp(std::frexp(tempo, &e), 53));
    e -= 53;
    while ((m & 1) == 0) {
        m >>= 1;
        ++e;
    }
    // With the bounds above, 0 <= 32 - e <= 92: the numerator stays below 2^112.
    const Wide numerator = Wide(kFramesPerSixteenthAtOneBpm) << (kGridFractionBits - e);
    return SixteenthGrid(static_cast<std::int64_t>((numerator + m - 1) / m));
}

}  // namespace tickora::engine
