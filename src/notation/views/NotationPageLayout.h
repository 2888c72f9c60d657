// The notation page's document and its layout: the measures read from a
// MusicXML text, cut into the groups the note views draw (a beamed run, a lone
// element, or the notes of one tuplet), and placed in systems across the
// page's width. Plain C++, so the page widget only paints what this places.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "notation/BarRepeatInfo.h"
#include "notation/NoteOrRestElement.h"
#include "notation/TimeSignature.h"
#include "notation/views/NoteView.h"

namespace tickora::notation {

struct PageMeasure {
    int number = 0;
    std::optional<TimeSignature> timeSignature;
    bool startRepeat = false;
    int endRepeat = 0;  // times played, 0 for no end-repeat sign
    std::vector<NoteOrRestElement> elements;
    // Tuplets as element ranges [first, last] with their label.
    struct Tuplet {
        int first = 0;
        int last = 0;
        std::shared_ptr<TupletUI> ui;
    };
    std::vector<Tuplet> tuplets;
};

struct PageDocument {
    std::vector<PageMeasure> measures;
    int noteCount() const;
};

struct PageDisplay {
    bool isStaffLineVisible = true;
    bool shouldAlignTopOfBeams = false;
    double zoom = 1;
};

struct NotationPageLayout {
    static constexpr double kBaseFontSize = 40;

    struct Group {
        DisplayNoteGroupLayout layout;
        PointF origin;  // of the group's row: its top-left on the top staff line
        const TupletUI* tuplet = nullptr;
    };
    struct Measure {
        int index = 0;  // into the document
        RectF frame;    // the staff's part of the measure, top on the top staff line
        std::vector<Group> groups;
        BarLineType barLine;  // at its right end
        double countRoom = 0;  // kept right of the bar line for its repeat count
        bool startRepeat = false;
    };
    struct System {
        double staffTop = 0;
        double left = 0;
        double right = 0;
        std::vector<Measure> measures;
    };

    double fontSize = kBaseFontSize;
    double width = 0;
    double height = 0;
    std::vector<System> systems;

    // A box of one element on the page, for the cursor; none out of range.
    struct Place {
        RectF box;       // the element's note box
        RectF measure;   // its measure
    };
    std::vector<Place> places;  // by element index in the document

    static NotationPageLayout make(const PageDocument& document, const PageDisplay& display, double pageWidth);
    // What a repaint must cover for an element: its box with room for beams,
    // bracket, heads and articulations above and below the staff.
    RectF dirtyRect(int elementIndex) const;
};

}  // namespace tickora::notation
