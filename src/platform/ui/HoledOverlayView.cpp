/*
 * Paints a dimming colour over its whole area except a set of rounded rectangles, and swallows
 * mouse presses that reach it. Holes accumulate in holes_ until removeAllHoles; dimmedPath turns
 * them into one path by subtracting their simplified union from the full rectangle, and paintEvent
 * fills that path. Adding or removing holes repaints only the affected rectangles, while a colour
 * change repaints everything.
 */
#include "platform/ui/HoledOverlayView.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/Color.h"

namespace tickora {

HoledOverlayView::HoledOverlayView(QWidget* parent) : QWidget(parent), color_(Color::named("dimming")) {
    setObjectName("holedOverlay");
    // No background is drawn, so wherever paintEvent leaves a hole the widgets beneath show
    // through.
    setAttribute(Qt::WA_NoSystemBackground);
}

void HoledOverlayView::addHoleWithRect(const QRectF& rect, double cornerRadius) {
    // Empty rectangles are dropped and never reach holes_.
    if (rect.isEmpty()) return;
    holes_.push_back({rect, cornerRadius});
    // Only the hole's own area changes.
    update(rect.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void HoledOverlayView::removeAllHoles() {
    if (holes_.empty()) return;
    // Each old hole area is queued for repaint before the list is cleared, because those areas
    // become dimmed again; the one-pixel margin covers antialiased edges.
    for (const Hole& hole : holes_) update(hole.rect.toAlignedRect().adjusted(-1, -1, 1, 1));
    holes_.clear();
}

QPainterPath HoledOverlayView::dimmedPath() const {
    QPainterPath cover;
    cover.addRect(QRectF(rect()));
    QPainterPath cut;
    cut.setFillRule(Qt::WindingFill);
    for (const Hole& hole : holes_) cut.addRoundedRect(hole.rect, hole.cornerRadius, hole.cornerRadius);
    // Overlapping holes stay one hole: subtracting their union never re-dims an overlap.
    return holes_.empty() ? cover : cover.subtracted(cut.simplified());
}

void HoledOverlayView::setDimmingColor(const QColor& color) {
    color_ = color;
    update();
}

void HoledOverlayView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(dimmedPath(), color_);
}

void HoledOverlayView::mousePressEvent(QMouseEvent* event) {
    // Accepting the press stops it from reaching the widgets beneath, holes included.
    event->accept();
}

}  // namespace tickora
