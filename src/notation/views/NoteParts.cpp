/*
 * Turns each note part's numbers into draw items, measuring everything in head heights h from an
 * anchor such as the stem's x, the beam line or the lowest note. Small lookup functions map an
 * accent, stroke or grace-note kind to an image name and its offsets in heads. The items() methods
 * add those multiples of h to the anchors. Note heads take the note colour, while beams and
 * articulations use the foreground colour.
 */
#include "notation/views/NoteParts.h"

namespace tickora::notation {

namespace {

constexpr double kUnbounded = DrawItem::kUnbounded;

struct AccentImage {
    const char* name;
    double k;  // head heights below the beam line
};

AccentImage accentImage(AccentType type) {
    switch (type) {
        case AccentType::tenuto:
            return {"accentTenuto", -0.23};
        case AccentType::strong:
            return {"accentStrong", -0.53};
        case AccentType::regular:
            break;
    }
    return {"accentRegular", -0.53};
}

const char* slashImage(SlashType type) {
    switch (type) {
        case SlashType::one:
            return "slash1";
        case SlashType::two:
            return "slash2";
        case SlashType::three:
            return "slash3";
        case SlashType::four:
            return "slashZ";
    }
    return "slash1";
}

struct GraceImage {
    const char* name;
    double width;  // b
    double y;      // a
    double slurY;  // c
};

// Flam is the fallback for any unlisted value. Its negative y raises it above the lowest note's
// line, while the other kinds sit below that line.
GraceImage graceImage(GraceNoteType type) {
    switch (type) {
        case GraceNoteType::drag:
            return {"drag", 0.6, 0.1, 0.6};
        case GraceNoteType::ruff3:
            return {"ruff3", 0.7, 0.2, 0.5};
        case GraceNoteType::ruff4:
            return {"ruff4", 0.8, 0.2, 0.5};
        case GraceNoteType::flam:
            break;
    }
    return {"flam", 0.6, -0.1, 0.8};
}

}  // namespace

DrawItems NoteHeadView::items() const {
    const double h = noteHeadHeight;
    const double cx = xPos + noteHead.xOffset * h;
    const double cy = yPos + noteHead.yOffset * h;
    DrawItems items;
    items.push_back(DrawItem::image(noteHead.symbolName, {cx, cy}, kUnbounded, noteHead.scale * h, ItemColor::note));
    // The bracket and the dots sit on the staff position itself, whatever the
    // symbol's own vertical shift.
    if (isBracketed) items.push_back(DrawItem::image(kNoteBracketImage, {cx, yPos}, kUnbounded, h, ItemColor::note));
    // Example with h = 10 and two dots: d = 3 and rowWidth = 3 * 2 + 2 = 8. The row is centred at
    // cx + 8, so left = cx + 4, and the dots start at cx + 4 and cx + 9, each centred vertically
    // on y.
    if (numberOfDots >= 1) {
        const double d = 0.3 * h;
        const double rowWidth = numberOfDots * d + (numberOfDots - 1) * kDotSpacing;
        const double left = cx + 0.8 * h - rowWidth / 2;
        const double y = yPos + noteHead.dotOffset * h;
        for (int i = 0; i < numberOfDots; ++i) {
            items.push_back(DrawItem::circle({left + i * (d + kDotSpacing), y - d / 2, d, d}, ItemColor::note));
        }
    }
    return items;
}

DrawItems StemView::items() const {
    return {DrawItem::line({stemXPos, yOffsetForTopOfBeams}, bottom(), stemWidth, ItemColor::note)};
}

DrawItems BeamsView::items() const {
    const double h = noteHeight;
    DrawItems items;
    // A standalone element draws no beams, only its flag if it has one. The flag sits 0.35 h right
    // of the stem, moved by the symbol's own offsets.
    if (element.beamType.isStandAlone()) {
        if (const auto flag = element.flagSymbol()) {
            items.push_back(DrawItem::image(flag->symbolName,
                                            {stemX + 0.35 * h + flag->xOffset * h, yOffset + flag->yOffset * h},
                                            kUnbounded, flag->scale * h, ItemColor::note));
        }
        return items;
    }
    // Beams keep the foreground colour, so a beam shared with a highlighted
    // neighbour does not turn red with it.
    auto top = [&](int i) { return yOffset + i * (beamThickness + beamSpacing); };
    const BeamCount left = element.leftBeams();
    for (int i = 0; i < left.number; ++i) {
        // On each side, the last `partial` beams are stubs and the rest are full. Example:
        // left.number = 2 and partial = 1 give a full beam on row 0 from x = 0 to the stem, and on
        // row 1 a stub of stubLength ending at the stem.
        const bool full = i < left.number - left.partial;
        const double x0 = full ? 0 : stemX - stubLength();
        items.push_back(DrawItem::rect({x0, top(i), stemX - x0, beamThickness}, ItemColor::foreground));
    }
    const BeamCount right = element.rightBeams();
    for (int i = 0; i < right.number; ++i) {
        const bool full = i < right.number - right.partial;
        // A full beam runs a tenth past the box, under the next element's own.
        const double length = full ? 1.1 * (width - stemX) : stubLength();
        items.push_back(DrawItem::rect({stemX, top(i), length, beamThickness}, ItemColor::foreground));
    }
    return items;
}

DrawItems ArticulationsView::items() const {
    DrawItems items;
    if (!element.modifiers) return items;
    const NoteModifiers& m = *element.modifiers;
    const double h = noteHeadHeight;
    // Each staff offset step is half a head height, so this is the y of the lowest note.
    const double lowestY = staffCenter + lowestNoteOffset * h / 2;
    const ItemColor color = ItemColor::foreground;
    if (m.accent) {
        const AccentImage a = accentImage(*m.accent);
        // An open hi-hat's mark lifts the accent by a further head height.
        const double lift = element.hasOpenHiHat() ? h : 0;
        items.push_back(DrawItem::image(a.name, {stemXPos - 0.4 * h, yOffsetForTopOfBeams + a.k * h - lift},
                                        0.8 * h, kUnbounded, color));
    }
    if (m.slash) {
        items.push_back(DrawItem::image(slashImage(*m.slash), {stemXPos, yOffsetForTopOfBeams + 1.83 * h}, 0.8 * h,
                                        kUnbounded, color));
    }
    if (m.graceNote) {
        const GraceImage g = graceImage(*m.graceNote);
        const PointF grace{stemXPos - 1.5 * h, lowestY + g.y * h};
        items.push_back(DrawItem::image(g.name, grace, g.width * h, kUnbounded, color));
        // The slur starts half a head right of the grace image, sits g.slurY heads lower and is
        // twice the image's width.
        items.push_back(DrawItem::image(ElementSymbol::tie().symbolName,
                                        {grace.x + 0.5 * h, grace.y + g.slurY * h}, 2 * g.width * h, kUnbounded,
                                        color));
    }
    if (m.tie) {
        // The tie is centred half the distance to the next note right of the stem, 0.8 h under the
        // lowest note, and spans that whole distance.
        items.push_back(DrawItem::image(ElementSymbol::tie().symbolName,
                                        {stemXPos + distanceToNextNote * h / 2, lowestY + 0.8 * h},
                                        distanceToNextNote * h, 0.3 * h, color));
    }
    return items;
}

}  // namespace tickora::notation
