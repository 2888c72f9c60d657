/*
 * Dims its whole area with translucent black except for a rounded hole over the showcase
 * rectangle. With click-through on, a widget mask cuts that rectangle out, so presses there go to
 * the widgets beneath.
 */
#include "ui/TKStyledCustomViews/MyShowcase.h"

#include <QPainter>
#include <QPainterPath>

namespace tickora {

MyShowcase::MyShowcase(QWidget* parent) : QWidget(parent) {}

void MyShowcase::setShowcaseRect(const QRect& rect) {
    showcase_ = rect;
    updateTouchArea();
    update();
}

void MyShowcase::setClickThrough(bool on) {
    clickThrough_ = on;
    updateTouchArea();
}

bool MyShowcase::pointInside(QPoint point) const {
    if (!rect().contains(point)) return false;
    // A point inside the widget but in the hole, with click-through on, is not the overlay's.
    return !(clickThrough_ && showcase_.contains(point));
}

void MyShowcase::updateTouchArea() {
    // Qt hands a touch to the widget beneath wherever this one's mask leaves a hole.
    if (clickThrough_ && !showcase_.isEmpty())
        setMask(QRegion(rect()).subtracted(QRegion(showcase_)));
    else
        clearMask();
}

// The mask is built from rect(), so it is rebuilt on each resize.
void MyShowcase::resizeEvent(QResizeEvent*) {
    updateTouchArea();
}

void MyShowcase::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath dim;
    dim.addRect(rect());
    if (!showcase_.isEmpty()) {
        QPainterPath hole;
        hole.addRoundedRect(showcase_, 8, 8);
        dim = dim.subtracted(hole);
    }
    painter.fillPath(dim, QColor(0, 0, 0, 150));
}

}  // namespace tickora
