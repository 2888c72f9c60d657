// One element of a note group inside its own box, and the row of boxes a
// whole group makes, with the beam line and tuplet bracket they share.
//
// A box is W wide and four head heights high (the staff), W growing with the
// element's length from half a font size (a sixteenth) to two (a quarter or
// longer). The note colour is chosen by the painter, so a box only says which
// of its items take it.
#pragma once

#include <memory>
#include <vector>

#include "notation/NoteGroup.h"
#include "notation/TupletUI.h"
#include "notation/views/DrawItem.h"

namespace tickora::notation {

struct NoteView {
    NoteOrRestElement element;
    double fontSize = 0;
    double yOffsetForTopOfBeams = 0;

    static double boxWidth(const NoteOrRestElement& element, double fontSize);
    double width() const { return boxWidth(element, fontSize); }
    double height() const;
    // Heads (or the rest), stem, articulations, then the beams on top.
    DrawItems items() const;
};

// The group's layout: where each element's box sits in the row, the beam line
// common to all of them and the bracket's frame over the row.
struct DisplayNoteGroupLayout {
    struct Box {
        int elementIndexInRhythmPattern = 0;
        RectF frame;  // in the row's coordinates: top on the top staff line
        NoteView view;
    };

    double noteHeadHeight = 0;
    double yOffsetForTopOfBeams = 0;
    double tupletY = 0;
    std::vector<Box> boxes;
    RectF tupletFrame;  // the bracket's box: as wide as the row less half a space each side
    bool tupletVisible = false;

    double width() const { return boxes.empty() ? 0 : boxes.back().frame.right(); }

    static DisplayNoteGroupLayout make(const std::vector<NoteOrRestElement>& elements, const TupletUI* tuplet,
                                       double fontSize);
    static DisplayNoteGroupLayout make(const NoteGroup& group, double fontSize) {
        return make(group.noteOrRestElements(), group.tuplet().get(), fontSize);
    }
    // Whether a box is drawn in red.
    static bool isHighlighted(int elementIndexInRhythmPattern, int highlightedIndex, bool highlightEnabled) {
        return highlightEnabled && elementIndexInRhythmPattern == highlightedIndex;
    }
};

}  // namespace tickora::notation
