#include "engine/LinePosition.h"

namespace tickora::engine {

namespace {

// The multiple of d (> 0) at or below n. Sixteenths since a rewind fit 32
// bits for months, and a 32-bit division is the cheaper one.
std::int64_t floorToMultiple(std::int64_t n, std::int64_t d) {
    if (n >= 0 && n <= INT32_MAX && d <= INT32_MAX)
        return n - std::int64_t(std::uint32_t(n) % std::uint32_t(d));
    const std::int64_t r = n % d;
    return n - (r < 0 ? r + d : r);
}

}  // namespace

LinePosition linePosition(const SixteenthGrid& grid, const GridPosition& at, std::int64_t frame,
                          std::int64_t sixteenthsInPattern, std::int64_t sixteenthsPerBar) {
    LinePosition p;
    p.sixteenth = at;
    p.inSixteenth = frame - at.start;
    const std::int64_t j = at.sixteenth;
    std::int64_t cycleStart = 0;
    if (sixteenthsInPattern > 0) {
        cycleStart = floorToMultiple(j, sixteenthsInPattern);
        p.cycleEnd = cycleStart + sixteenthsInPattern;
    }
    // Cycles and bars often start on the current sixteenth, or together.
    const std::int64_t cycleStartFrame = cycleStart == j ? at.start : grid.startOf(cycleStart);
    p.inPattern = frame - cycleStartFrame;
    p.cycleFrames = sixteenthsInPattern > 0 ? grid.startOf(p.cycleEnd) - cycleStartFrame : 0;
    const std::int64_t barStart =
        sixteenthsPerBar > 0 ? cycleStart + floorToMultiple(j - cycleStart, sixteenthsPerBar) : cycleStart;
    p.inBar = frame - (barStart == cycleStart ? cycleStartFrame
                       : barStart == j        ? at.start
                                              : grid.startOf(barStart));
    p.sixteenthInBar = j - barStart;
    return p;
}

std::int64_t tripletInSixteenth(const SixteenthGrid& grid, const LinePosition& p) {
    // Triplet m lies at 4m/3 sixteenths into the bar: in sixteenth s when
    // 4m = 3s + r for r in 0..2, r / 3 of the way through it.
    const std::int64_t s = p.sixteenthInBar;
    const std::int64_t r = ((-3 * s) % 4 + 4) % 4;
    if (r == 3) return -1;
    return framesInto(p.sixteenth.phase, grid.share(r, 3));
}

}  // namespace tickora::engine
