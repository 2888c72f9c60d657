// Where the frame counter stands in a line's cycle and bar, on the exact
// sixteenth grid of its holder. Cycles and bars are whole sixteenths, so they
// start where their first sixteenth does, and each lasts as many frames as the
// grid gives it (a frame more or less than the previous one).
#pragma once

#include <cstdint>

#include "engine/SixteenthGrid.h"

namespace tickora::engine {

struct LinePosition {
    GridPosition sixteenth;           // the sixteenth the frame falls in
    std::int64_t inSixteenth = 0;     // frames since that sixteenth's start
    std::int64_t inPattern = 0;       // frames since the cycle's start
    std::int64_t inBar = 0;           // frames since the bar's start
    std::int64_t cycleFrames = 0;     // this cycle's length; 0 without a pattern
    std::int64_t cycleEnd = 0;        // the sixteenth where the next cycle starts
    std::int64_t sixteenthInBar = 0;  // whole sixteenths since the bar's start
};

// Without a pattern the cycle is the whole run; without a bar length, the bar is the cycle.
LinePosition linePosition(const SixteenthGrid& grid, const GridPosition& at, std::int64_t frame,
                          std::int64_t sixteenthsInPattern, std::int64_t sixteenthsPerBar);

// Frames from the start of the sixteenth `sixteenths` before the cycle's end to
// that end: where the cues and the last bar of a cycle begin, counted back.
inline std::int64_t framesBeforeCycleEnd(const SixteenthGrid& grid, const LinePosition& p,
                                         std::int64_t sixteenths) {
    return grid.startOf(p.cycleEnd) - grid.startOf(p.cycleEnd - sixteenths);
}

// The count layer's triplets fall every 4/3 of a sixteenth from the bar's start,
// so at most one in a sixteenth. Its frames after the sixteenth's start, or -1
// when this sixteenth has none.
std::int64_t tripletInSixteenth(const SixteenthGrid& grid, const LinePosition& p);

}  // namespace tickora::engine
