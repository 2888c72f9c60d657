// Per-group counts that bars and patterns add up: subdivisions, visible
// elements, notes and the length in quarter notes.
#pragma once

#include "notation/NoteGroup.h"

namespace tickora::notation {

struct NoteGroupTotals {
    int subdivisions = 0;
    int visibleElements = 0;
    int notes = 0;
    double baseLengthInQuarters = 0;

    static NoteGroupTotals of(const NoteGroup& group) {
        return {group.numberOfSubdivisions(), group.numberOfVisibleElements(), group.numberOfNotes(),
                group.noteGroupLengthIn16ths() * 0.25};
    }

    NoteGroupTotals& operator+=(const NoteGroupTotals& other) {
        subdivisions += other.subdivisions;
        visibleElements += other.visibleElements;
        notes += other.notes;
        baseLengthInQuarters += other.baseLengthInQuarters;
        return *this;
    }

    friend bool operator==(const NoteGroupTotals&, const NoteGroupTotals&) = default;
};

}  // namespace tickora::notation
