// The trainer's bar sequence: bars picked from the pattern, repeated, swung
// and muted pass by pass, then placed one after another on one time line.
#include <algorithm>

#include "notation/RhythmPattern.h"

namespace tickora::notation {

namespace {

// Retimes every element of each group that passes the even-subdivision test; the flag picks eighth
// or sixteenth offbeat swing.
void swing(Bar& bar, bool swingEighths, double amount) {
    const SwingType type = swingEighths ? SwingType::offbeat8th : SwingType::offbeat16th;
    for (auto& group : bar.barRelativeNoteGroups) {
        // Eighth swing leaves groups alone that hold anything shorter than an eighth.
        if (!group.isEvenlySubdivided(swingEighths)) continue;
        group.updateEachElement(
            [&](NoteOrRestElement& e) { e.sequencerInfo = e.sequencerInfo.swung(type, amount); });
    }
}

}  // namespace

std::vector<Bar> RhythmPattern::playbackBars(const std::optional<std::vector<int>>& barNumbers,
                                             int repetitions, CyclePlaybackMode cycleMode,
                                             RepeatMutingMode mutingMode, bool swingEighths,
                                             double swingAmount) const {
    // Bar-based muting repeats each bar selection twice as often and mutes chosen passes;
    // pattern-based muting instead plays the finished sequence twice. In normal cycle mode neither
    // applies. For example, 3 repetitions with bar-based alternation give 6 passes, and zero or
    // negative repetitions give an empty sequence.
    const bool alternates = cycleMode != CyclePlaybackMode::normal;
    const bool barByBar = alternates && mutingMode == RepeatMutingMode::barBased;
    const bool wholePattern = alternates && mutingMode == RepeatMutingMode::patternBased;
    const int passes = std::max(0, repetitions) * (barByBar ? 2 : 1);

    std::vector<Bar> sequence;
    for (const auto& repeat : repeatGroups_) {
        std::vector<Bar> selected;
        for (const auto& bar : repeat.bars) {
            // Without a list every bar is taken; an empty list takes none.
            if (barNumbers && std::find(barNumbers->begin(), barNumbers->end(), bar.displayBarNumber) ==
                                  barNumbers->end()) {
                continue;
            }
            selected.push_back(bar);
            // Swing is applied once to the copied bar, before repetition, so every pass shares it
            // and the pattern's own bars stay unchanged.
            if (swingAmount != 0) swing(selected.back(), swingEighths, swingAmount);
        }
        for (int pass = 0; pass < passes; ++pass) {
            const bool silent = barByBar && isMutedPass(cycleMode, pass);
            for (const auto& bar : selected) {
                sequence.push_back(bar);
                // A bar already muted stays muted whatever the pass.
                sequence.back().isMuted = bar.isMuted || silent;
            }
        }
    }

    if (wholePattern) {
        std::vector<Bar> twice;
        twice.reserve(sequence.size() * 2);
        for (int pass = 0; pass < 2; ++pass) {
            const bool silent = isMutedPass(cycleMode, pass);
            for (const auto& bar : sequence) {
                twice.push_back(bar);
                twice.back().isMuted = bar.isMuted || silent;
            }
        }
        sequence = std::move(twice);
    }

    // Each bar is shifted by the summed quarter lengths of all bars before it, e.g. three bars of
    // 4 quarters each start at 0, 4 and 8.
    double offset = 0;
    for (auto& bar : sequence) {
        const double length = bar.totals().baseLengthInQuarters;
        for (auto& group : bar.barRelativeNoteGroups) group.offsetPositions(offset, false);
        offset += length;
    }
    return sequence;
}

}  // namespace tickora::notation
