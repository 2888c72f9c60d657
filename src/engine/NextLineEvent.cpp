#include "engine/NextLineEvent.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/PlaybackCallback.h"

namespace tickora::engine {

namespace {

// Frames from `x` (>= 0) until engineMod(y, m) == r, for the first y >= x.
// engineMod of a non-negative number by m is its remainder by |m|.
std::int64_t framesUntilRemainder(std::int64_t x, std::int64_t m, std::int64_t r) {
    if (m == 0) return r >= x ? r - x : kNoLineEvent;
    m = std::llabs(m);
    if (r < 0 || r >= m) return kNoLineEvent;
    return (r - x % m + m) % m;
}

// Frames from pattern position `pip` until the count layer's triplet check
// (position in bar mod framesPerTriplet == 0) holds inside this cycle; past the
// cycle the cycle start, where it holds too.
std::int64_t framesUntilTriplet(std::int64_t pip, std::int64_t patternFrames, std::int64_t barFrames,
                                std::int64_t tripletFrames) {
    const std::int64_t bar = std::llabs(barFrames);
    const std::int64_t pib = bar ? pip % bar : pip;
    const std::int64_t inBar = framesUntilRemainder(pib, tripletFrames, 0);
    std::int64_t next = kNoLineEvent;
    if (inBar != kNoLineEvent && (bar == 0 || pib + inBar < bar))
        next = pip + inBar;
    else if (bar != 0)
        next = pip - pib + bar;  // the next bar starts at position 0
    return std::min(next, patternFrames) - pip;
}

}  // namespace

std::int64_t nextLineEventFrame(const EngineState& st) {
    if (!st.isPlaying) return kNoLineEvent;
    const std::int64_t counter = st.frameCounter;
    const auto h = static_cast<std::size_t>(st.currentHolder());
    const std::int64_t fps = st.framesPerSixteenth[h];
    if (counter < 0 || fps <= 0) return counter;  // nothing to predict: step every frame
    const auto longest = static_cast<std::size_t>(st.longestLineSlot[h]);
    const bool muteLinked = st.metMuteLink[h] != 0;
    const std::int64_t pis = counter % fps;

    std::int64_t soonest = kNoLineEvent;
    for (std::size_t u = 0; u < kLinesPerHolder; ++u) {
        const std::size_t t = u + 2 * h;
        if (st.lineIsEmpty[t]) continue;
        const std::int64_t patternFrames = st.patternFrames[t];
        // The frames left in a cycle are taken as a 32-bit number; beyond that, or
        // without a pattern, there is nothing to predict.
        if (patternFrames <= 0 || patternFrames > std::numeric_limits<std::int32_t>::max()) return counter;
        const std::int64_t pip = counter % patternFrames;

        // A bar-wide random mute draws on every frame of the bar's first sixteenth.
        const std::size_t src = muteLinked ? 2 * h : t;
        if (st.randomType[src] == 3 && !(st.muteProbability[src] < 1.0) &&
            engineMod(st.sixteenthInPattern[t], st.sixteenthsPerBar[t]) == 0)
            return counter;

        std::int64_t d = (patternFrames - pip) % patternFrames;  // cycle start
        d = std::min(d, (fps - pis) % fps);                      // sixteenth tick
        if (u == 0)
            d = std::min(d, framesUntilTriplet(pip, patternFrames, st.barFrames[t], st.framesPerTriplet[h]));

        // The next note of the current group's grid.
        const auto& groups = st.groupNoteOffsets[t];
        const std::int64_t g = st.groupIndex[t];
        if (g >= 0 && std::size_t(g) < groups.size()) {
            const auto& grid = groups[std::size_t(g)];
            const std::int64_t k = st.noteOffsetIndex[t];
            if (k >= 0 && std::size_t(k) < grid.size()) {
                const std::int64_t offset = grid[std::size_t(k)];
                if (offset >= 0 && offset < fps) d = std::min(d, (offset - pis + fps) % fps);
            }
        }

        // Cues and the end-of-cycle notice, by frames left in the cycle.
        if (t == longest) {
            for (const std::int64_t left :
                 {st.barFrames[t] - 1, 8 * fps, 4 * fps, st.notifyFramesBeforeEnd[h].load()}) {
                if (left >= 1 && left <= patternFrames)
                    d = std::min(d, (patternFrames - left - pip + patternFrames) % patternFrames);
            }
        }
        soonest = std::min(soonest, counter + d);
    }
    return soonest;
}

void storeLinePositions(EngineState& st, std::int64_t counter) {
    const auto h = static_cast<std::size_t>(st.currentHolder());
    for (std::size_t u = 0; u < kLinesPerHolder; ++u) {
        const std::size_t t = u + 2 * h;
        if (st.lineIsEmpty[t]) continue;
        const std::int64_t pip = engineMod(counter, st.patternFrames[t]);
        st.positionInPattern[t] = pip;
        st.positionInBar[t] = engineMod(pip, st.barFrames[t]);
        st.positionInSixteenth = engineMod(counter, st.framesPerSixteenth[h]);
    }
}

}  // namespace tickora::engine
