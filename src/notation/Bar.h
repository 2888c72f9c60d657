// One bar of a laid-out rhythm and the repeat groups that bars are gathered
// into. A bar keeps its groups twice: as they were collected (positions within
// each group) and measured from the start of the bar, where off-beats are
// marked for swing and later shifts place the bar on a longer time line.
#pragma once

#include <vector>

#include "notation/NoteGroup.h"
#include "notation/NoteGroupTotals.h"
#include "notation/TimeSignature.h"

namespace tickora::notation {

struct Bar {
    TimeSignature timeSignature;
    std::vector<NoteGroup> rawNoteGroups;
    std::vector<NoteGroup> barRelativeNoteGroups;
    bool isMuted = false;
    int displayBarNumber = 0;

    Bar() = default;
    // Joins the beams of half-beat pairs, then measures every group from the
    // start of the bar.
    Bar(TimeSignature timeSignature, std::vector<NoteGroup> noteGroups);

    NoteGroupTotals totals() const;
    // A copy whose bar-relative elements sit `quarters` later.
    Bar shifted(double quarters) const;
    Bar withDisplayBarNumber(int number) const;
    void mute() { isMuted = true; }

    friend bool operator==(const Bar&, const Bar&) = default;
};

struct RepeatGroup {
    int repeatCount = 1;
    std::vector<Bar> bars;

    friend bool operator==(const RepeatGroup&, const RepeatGroup&) = default;
};

}  // namespace tickora::notation
