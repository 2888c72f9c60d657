/*
 * Lays out one element's drawing inside its box, and a group's row of boxes. NoteView::items fills
 * NoteParts records with MusicMetrics values for its font size and concatenates their items. The
 * group layout first settles one beam line from the highest note of all elements. It then gives
 * each element a NoteView holding that line and places the boxes left to right, each as wide as
 * its own view says.
 */
#include "notation/views/NoteView.h"

#include <algorithm>

#include "notation/views/MusicMetrics.h"
#include "notation/views/NoteParts.h"
#include "notation/views/StaffParts.h"

namespace tickora::notation {

namespace {

int dotsOf(const NoteOrRestElement& e) {
    return e.isDoubleDotted() ? 2 : e.isDotted() ? 1 : 0;
}

}  // namespace

double NoteView::boxWidth(const NoteOrRestElement& element, double fontSize) {
    const double sixteenths = element.sequencerInfo.duration * 4;
    return 0.5 * fontSize * std::clamp(sixteenths, 1.0, 4.0);
}

// Four staff spaces, which matches StaffView::boxHeight for the same font size.
double NoteView::height() const {
    return 4 * MusicMetrics::staffSpace(fontSize);
}

DrawItems NoteView::items() const {
    const double h = MusicMetrics::staffSpace(fontSize);
    const double stemX = MusicMetrics::stemX(fontSize);
    const double headX = MusicMetrics::noteHeadX(fontSize);
    const double staffCenter = 2 * h;
    DrawItems items;
    if (element.isRest) {
        // A rest is one symbol on the middle line, never bracketed, with the element's dots.
        appendItems(items, NoteHeadView{element.restSymbol(), headX, staffCenter, h, false, dotsOf(element)}.items());
    } else {
        const int lowest = element.lowestNoteOffset();
        for (const auto& voice : element.voices) {
            const int offset = voice.staffOffset();
            // Dots go on the lowest head only, so a chord shows one set.
            appendItems(items, NoteHeadView{element.noteHeadSymbol(voice), headX, MusicMetrics::staffOffsetY(offset, fontSize),
                                       h, voice.bracketed, offset == lowest ? dotsOf(element) : 0}
                              .items());
        }
        if (element.hasStem()) {
            appendItems(items, StemView{stemX, yOffsetForTopOfBeams, staffCenter, double(lowest), h / 2,
                                   MusicMetrics::stemWidth(fontSize)}
                              .items());
        }
        // Articulations take the fixed MusicMetrics::kTieLength as the distance to the next note,
        // not the width of the box that follows.
        appendItems(items, ArticulationsView{element, stemX, yOffsetForTopOfBeams, staffCenter, double(lowest), h,
                                        MusicMetrics::kTieLength}
                          .items());
    }
    // A rest inside a beamed run still carries the beams that pass over it.
    appendItems(items, BeamsView{element, width(), stemX, h, yOffsetForTopOfBeams, MusicMetrics::beamThickness(fontSize),
                            MusicMetrics::beamGap(fontSize)}
                      .items());
    return items;
}

DisplayNoteGroupLayout DisplayNoteGroupLayout::make(const std::vector<NoteOrRestElement>& elements,
                                                    const TupletUI* tuplet, double fontSize) {
    DisplayNoteGroupLayout layout;
    const double h = MusicMetrics::staffSpace(fontSize);
    layout.noteHeadHeight = h;
    // Rests count as offset 0, so a group of rests keeps the beam line at its
    // usual height above the staff.
    int highest = 0;
    bool first = true;
    for (const auto& e : elements) {
        const int offset = e.isRest ? 0 : e.highestNoteOffset();
        // The first element seeds the value and each later one keeps the smaller offset; that
        // minimum alone decides the beam line.
        highest = first ? offset : std::min(highest, offset);
        first = false;
    }
    layout.yOffsetForTopOfBeams = MusicMetrics::beamLineY(highest, fontSize);
    const bool openHiHat = std::any_of(elements.begin(), elements.end(), [](const auto& e) { return e.hasOpenHiHat(); });
    // An open hi-hat's circle sits over the beams; the bracket clears it.
    layout.tupletY = layout.yOffsetForTopOfBeams - 2 * h - (openHiHat ? h : 0);
    double x = 0;
    for (const auto& e : elements) {
        NoteView view{e, fontSize, layout.yOffsetForTopOfBeams};
        const double w = view.width();
        layout.boxes.push_back({e.elementIndexInRhythmPattern, {x, 0, w, view.height()}, std::move(view)});
        x += w;
    }
    // The bracket frame below is worked out even without a tuplet, so the row's geometry is the
    // same either way.
    layout.tupletVisible = tuplet != nullptr;
    const double bracketHeight = TupletView::height(fontSize);
    // The frame starts half a space in and is one space narrower than the row, clamped at zero.
    // Example: a row 10 wide with h = 1 gives a frame from x = 0.5 that is 9 wide.
    layout.tupletFrame = {h / 2, layout.tupletY, std::max(0.0, x - h), bracketHeight};
    return layout;
}

}  // namespace tickora::notation
