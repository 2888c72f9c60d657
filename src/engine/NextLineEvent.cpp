#include "engine/NextLineEvent.h"

#include <algorithm>
#include <limits>

#include "engine/LinePosition.h"
#include "engine/PlaybackCallback.h"

namespace tickora::engine {

std::int64_t nextLineEventFrame(const EngineState& st) {
    if (!st.isPlaying) return kNoLineEvent;
    const std::int64_t counter = st.frameCounter;
    const auto h = static_cast<std::size_t>(st.currentHolder());
    const SixteenthGrid grid = st.sixteenthGrid(h);
    if (counter < 0 || grid.empty()) return counter;  // nothing to predict: step every frame
    const auto longest = static_cast<std::size_t>(st.longestLineSlot[h]);
    const bool muteLinked = st.metMuteLink[h] != 0;
    const GridPosition at = grid.at(counter);
    const std::int64_t pis = counter - at.start;
    // The next tick ends the current sixteenth; only what falls inside it needs
    // looking for (a cycle or bar starts on a tick too).
    const std::int64_t tick = pis == 0 ? 0 : grid.startOf(at.sixteenth + 1) - counter;
    auto inSixteenth = [&](std::int64_t offset) { return offset >= pis ? offset - pis : kNoLineEvent; };

    std::int64_t soonest = kNoLineEvent;
    for (std::size_t u = 0; u < kLinesPerHolder; ++u) {
        const std::size_t t = u + 2 * h;
        if (st.lineIsEmpty[t]) continue;
        const LinePosition p =
            linePosition(grid, at, counter, st.sixteenthsInPattern[t], st.sixteenthsPerBar[t]);
        // The frames left in a cycle are taken as a 32-bit number; beyond that, or
        // without a pattern, there is nothing to predict.
        if (p.cycleFrames <= 0 || p.cycleFrames > std::numeric_limits<std::int32_t>::max()) return counter;

        // A bar-wide random mute draws on every frame of the bar's first sixteenth.
        const std::size_t src = muteLinked ? 2 * h : t;
        if (st.randomType[src] == 3 && !(st.muteProbability[src] < 1.0) &&
            engineMod(st.sixteenthInPattern[t], st.sixteenthsPerBar[t]) == 0)
            return counter;

        std::int64_t d = tick;
        if (u == 0) d = std::min(d, inSixteenth(tripletInSixteenth(grid, p)));

        // The next note of the current group's grid.
        const auto& groups = st.groupNoteOffsets[t];
        const std::int64_t g = st.groupIndex[t];
        if (g >= 0 && std::size_t(g) < groups.size()) {
            const auto& offsets = groups[std::size_t(g)];
            const std::int64_t k = st.noteOffsetIndex[t];
            if (k >= 0 && std::size_t(k) < offsets.size())
                d = std::min(d, inSixteenth(framesInto(at.phase, offsets[std::size_t(k)])));
        }

        // Cues and the end-of-cycle notice, by frames left in the cycle.
        if (t == longest) {
            const std::int64_t bar = framesBeforeCycleEnd(grid, p, st.sixteenthsPerBar[t]);
            for (const std::int64_t left :
                 {bar - 1, framesBeforeCycleEnd(grid, p, 8), framesBeforeCycleEnd(grid, p, 4),
                  st.notifyFramesBeforeEnd[h].load()}) {
                if (left >= 1 && left <= p.cycleFrames && p.cycleFrames - left >= p.inPattern)
                    d = std::min(d, p.cycleFrames - left - p.inPattern);
            }
        }
        soonest = std::min(soonest, counter + d);
    }
    return soonest;
}

void storeLinePositions(EngineState& st, std::int64_t counter) {
    const auto h = static_cast<std::size_t>(st.currentHolder());
    const SixteenthGrid grid = st.sixteenthGrid(h);
    if (grid.empty()) return;
    const GridPosition at = grid.at(counter);
    for (std::size_t u = 0; u < kLinesPerHolder; ++u) {
        const std::size_t t = u + 2 * h;
        if (st.lineIsEmpty[t]) continue;
        const LinePosition p =
            linePosition(grid, at, counter, st.sixteenthsInPattern[t], st.sixteenthsPerBar[t]);
        st.positionInPattern[t] = p.inPattern;
        st.positionInBar[t] = p.inBar;
        st.positionInSixteenth = p.inSixteenth;
        st.sixteenthPhase = at.phase;
    }
}

}  // namespace tickora::engine
