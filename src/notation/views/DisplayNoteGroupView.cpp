/*
 * A Qt widget that draws one note group in staff notation. It builds a DisplayNoteGroupLayout from
 * the group and font size, shifts it right by a side margin and down by a staff top that leaves
 * room for beams and the tuplet bracket, then paints each element box and the bracket. Changing
 * the group or font size rebuilds the layout and asks for new geometry. A highlight change
 * repaints only the full-height strips around the old and new elements, and the highlighted
 * element is drawn red.
 */
#include "notation/views/DisplayNoteGroupView.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "notation/views/NotationPainter.h"
#include "notation/views/StaffParts.h"

namespace tickora::notation {

namespace {

// Room around the staff box for what is drawn outside it, in head heights:
// beams and bracket above, grace notes to the left, ties to the right.
constexpr double kAbove = 8;
// Head heights below a staff box that is 4 head heights tall, as sizeHint adds them.
constexpr double kBelow = 2;
// Applied on both sides, both in sizeHint and in each repaint strip.
constexpr double kSide = 2;

}  // namespace

DisplayNoteGroupView::DisplayNoteGroupView(int highlightedIndex, NoteGroup noteGroup, double fontSize,
                                           bool highlightEnabled, QWidget* parent)
    : QWidget(parent),
      highlightedIndex_(highlightedIndex),
      noteGroup_(std::move(noteGroup)),
      fontSize_(fontSize),
      highlightEnabled_(highlightEnabled) {
    // The layout is built here, so sizeHint and paintEvent never see it empty.
    rebuild();
}

void DisplayNoteGroupView::rebuild() {
    layout_ = DisplayNoteGroupLayout::make(noteGroup_, fontSize_);
    // The size hint depends on the layout, so geometry is renewed before the repaint.
    updateGeometry();
    update();
}

void DisplayNoteGroupView::setHighlightedIndex(int index) {
    if (index == highlightedIndex_) return;
    const int previous = highlightedIndex_;
    highlightedIndex_ = index;
    // The index is stored even while highlighting is off, so setHighlightEnabled can later repaint
    // the right element.
    if (!highlightEnabled_) return;
    // Two narrow repaints instead of the whole widget; an index outside this group gives an empty
    // rectangle.
    update(repaintRectOf(previous));
    update(repaintRectOf(index));
}

void DisplayNoteGroupView::setNoteGroup(NoteGroup group) {
    noteGroup_ = std::move(group);
    // There is no equality check, so every call rebuilds the layout.
    rebuild();
}

void DisplayNoteGroupView::setFontSize(double fontSize) {
    if (fontSize == fontSize_) return;
    fontSize_ = fontSize;
    rebuild();
}

void DisplayNoteGroupView::setHighlightEnabled(bool enabled) {
    if (enabled == highlightEnabled_) return;
    highlightEnabled_ = enabled;
    update(repaintRectOf(highlightedIndex_));
}

double DisplayNoteGroupView::staffTop() const {
    const double h = layout_.noteHeadHeight;
    // The bracket may stand higher than the usual room when the notes are high.
    return std::max(kAbove * h, -layout_.tupletFrame.y + h);
}

QRectF DisplayNoteGroupView::boxRect(int elementIndexInRhythmPattern) const {
    const double h = layout_.noteHeadHeight;
    // A linear search by pattern-wide index; an index that belongs to no box in this group returns
    // a null rectangle.
    for (const auto& box : layout_.boxes) {
        if (box.elementIndexInRhythmPattern == elementIndexInRhythmPattern) {
            return toQRectF(box.frame).translated(kSide * h, staffTop());
        }
    }
    return {};
}

QRect DisplayNoteGroupView::repaintRectOf(int elementIndexInRhythmPattern) const {
    const QRectF box = boxRect(elementIndexInRhythmPattern);
    if (box.isNull()) return {};
    const double h = layout_.noteHeadHeight;
    // The strip spans the full height and reaches kSide head heights past the box on each side,
    // covering grace notes and ties drawn outside it.
    return QRectF(box.x() - kSide * h, 0, box.width() + 2 * kSide * h, height()).toAlignedRect();
}

QColor DisplayNoteGroupView::noteColorOf(int elementIndexInRhythmPattern) const {
    // DisplayNoteGroupLayout decides the highlight from both the index and the enabled flag.
    return DisplayNoteGroupLayout::isHighlighted(elementIndexInRhythmPattern, highlightedIndex_, highlightEnabled_)
               ? QColor(Qt::red)
               : palette().color(QPalette::WindowText);
}

QSize DisplayNoteGroupView::sizeHint() const {
    const double h = layout_.noteHeadHeight;
    // Width adds the side margin twice. Height is the staff top plus the 4-head staff and kBelow,
    // and both are rounded up.
    return QSize(int(std::ceil(layout_.width() + 2 * kSide * h)), int(std::ceil(staffTop() + (4 + kBelow) * h)));
}

void DisplayNoteGroupView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QColor foreground = palette().color(QPalette::WindowText);
    const QPointF origin(kSide * layout_.noteHeadHeight, staffTop());
    for (const auto& box : layout_.boxes) {
        const QRectF area = toQRectF(box.frame).translated(origin);
        // Only boxes under the repainted region.
        if (!event->rect().intersects(area.adjusted(-origin.x(), -origin.y(), origin.x(), origin.y()).toAlignedRect()))
            continue;
        // The first colour is for the note itself and the second for the other items, so only the
        // note turns red.
        paintItems(painter, box.view.items(), {noteColorOf(box.elementIndexInRhythmPattern), foreground},
                   area.topLeft());
    }
    if (layout_.tupletVisible) {
        TupletView bracket{noteGroup_.tuplet().get(), fontSize_};
        // The bracket frame is relative to the staff top, so only the origin is added.
        paintItems(painter, bracket.items(layout_.tupletFrame.width), {foreground, foreground},
                   QPointF(layout_.tupletFrame.x, layout_.tupletFrame.y) + origin);
    }
}

}  // namespace tickora::notation
