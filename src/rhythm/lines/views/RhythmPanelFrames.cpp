/*
 * Maps the rhythm display's row rectangles and the swing label's frame into the panel's
 * coordinates. A widget that has been destroyed turns its QPointer null, and its frame comes back
 * as an empty QRect.
 */
#include "rhythm/lines/views/RhythmPanelFrames.h"

namespace tickora {

QRect RhythmPanelFrames::displayRow(const DisplayRect& row) const {
    if (!panel_ || !display_) return {};
    // A row spans the display's width and is clipped to the display, so a row outside it gives an
    // empty rect.
    const QRect inDisplay =
        QRectF(0, row.y, display_->width(), row.height).toAlignedRect() & display_->rect();
    if (inDisplay.isEmpty()) return {};
    return inDisplay.translated(display_->mapTo(panel_, QPoint(0, 0)));
}

QRect RhythmPanelFrames::rhythmViewFrame() const {
    if (!panel_ || !display_) return {};
    return QRect(display_->mapTo(panel_, QPoint(0, 0)), display_->size());
}

QRect RhythmPanelFrames::accentViewFrame() const {
    return display_ ? displayRow(display_->model().accentViewFrame()) : QRect();
}

QRect RhythmPanelFrames::line1ViewFrame() const {
    return display_ ? displayRow(display_->model().line1ViewFrame()) : QRect();
}

QRect RhythmPanelFrames::line2ViewFrame() const {
    return display_ ? displayRow(display_->model().line2ViewFrame()) : QRect();
}

QRect RhythmPanelFrames::swingLabelRect() const {
    if (!panel_ || !swingLabel_) return {};
    return QRect(swingLabel_->mapTo(panel_, QPoint(0, 0)), swingLabel_->size());
}

}  // namespace tickora
