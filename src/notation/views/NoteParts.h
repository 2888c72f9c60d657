// The four leaf drawings one note or rest is made of: its head (or rest), its
// stem, its beams or flag, and its articulations. Each is a small record of the
// numbers its owner works out from one font size; items() gives what to draw,
// in the owning note box's coordinates (y = 0 on the top staff line, the
// middle line two head heights lower, y growing downwards, nothing clipped).
#pragma once

#include "notation/NoteOrRestElement.h"
#include "notation/views/DrawItem.h"

namespace tickora::notation {

// Image names of the marks that are not element symbols.
inline constexpr const char* kNoteBracketImage = "noteBracket";

// A note head or rest with an optional bracket and augmentation dots.
struct NoteHeadView {
    ElementSymbol noteHead;
    double xPos = 0;
    double yPos = 0;
    double noteHeadHeight = 0;
    bool isBracketed = false;
    int numberOfDots = 0;

    static constexpr double kDotSpacing = 2;  // points between neighbouring dots
    DrawItems items() const;
};

// Stems always point up: from the beam line down to just above the centre of
// the lowest head.
struct StemView {
    double stemXPos = 0;
    double yOffsetForTopOfBeams = 0;
    double staffCenter = 0;
    double lowestNoteOffset = 0;
    double halfNoteHeadHeight = 0;
    double stemWidth = 0;

    PointF bottom() const { return {stemXPos, staffCenter + (lowestNoteOffset - 0.9) * halfNoteHeadHeight}; }
    DrawItems items() const;
};

// The beams that meet an element's stem, stacked down from the beam line, or
// the flag of a lone short note.
struct BeamsView {
    NoteOrRestElement element;
    double width = 0;
    double stemX = 0;
    double noteHeight = 0;
    double yOffset = 0;
    double beamThickness = 0;
    double beamSpacing = 0;

    double stubLength() const { return noteHeight / 1.2; }
    DrawItems items() const;
};

// Accent, stroke mark, grace notes and tie; drawn in the surrounding colour.
struct ArticulationsView {
    NoteOrRestElement element;
    double stemXPos = 0;
    double yOffsetForTopOfBeams = 0;
    double staffCenter = 0;
    double lowestNoteOffset = 0;
    double noteHeadHeight = 0;
    double distanceToNextNote = 0;

    DrawItems items() const;
};

}  // namespace tickora::notation
