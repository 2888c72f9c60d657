/*
 * Holds one bar of note groups. The constructor runs pairBeats on the raw groups and then builds
 * bar-relative copies, each offset by the quarters before it. totals sums the raw groups, and
 * shifted and withDisplayBarNumber return altered copies.
 */
#include "notation/Bar.h"

#include "notation/BeatPairing.h"

namespace tickora::notation {

Bar::Bar(TimeSignature timeSignature_, std::vector<NoteGroup> noteGroups)
    : timeSignature(timeSignature_), rawNoteGroups(std::move(noteGroups)) {
    pairBeats(rawNoteGroups);
    barRelativeNoteGroups.reserve(rawNoteGroups.size());
    double quarters = 0;
    for (const auto& g : rawNoteGroups) {
        barRelativeNoteGroups.push_back(g.barRelative(quarters, g.isEvenlySubdivided()));
        // Sixteenths × 0.25 gives quarters: a group eight sixteenths long moves the next group 2
        // quarters on.
        quarters += g.noteGroupLengthIn16ths() * 0.25;
    }
}

NoteGroupTotals Bar::totals() const {
    NoteGroupTotals sum;
    for (const auto& g : rawNoteGroups) sum += NoteGroupTotals::of(g);
    return sum;
}

Bar Bar::shifted(double quarters) const {
    Bar copy = *this;
    // Only the bar-relative groups move; the raw groups and totals() stay unchanged.
    for (auto& g : copy.barRelativeNoteGroups) g.offsetPositions(quarters, false);
    return copy;
}

Bar Bar::withDisplayBarNumber(int number) const {
    Bar copy = *this;
    copy.displayBarNumber = number;
    return copy;
}

}  // namespace tickora::notation
