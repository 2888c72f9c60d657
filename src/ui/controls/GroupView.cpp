#include "ui/controls/GroupView.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/ui/Color.h"

namespace tickora {

GroupView::GroupView(QWidget* parent) : GroupView(0, parent) {}

GroupView::GroupView(int tag, QWidget* parent)
    : QWidget(parent), tag_(tag), background_(Color::secondarySystemBackground()) {
    setUp();
}

GroupView* GroupView::initWithStyle(int style, QWidget* parent) {
    return new GroupView(style, parent);
}

void GroupView::setUp() {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    style_.shape = int(ButtonShape::rounded);
    style_.applyShape();
    style_.makeLayers();
    if (tag_ != -1 && tag_ != -2) background_ = Qt::transparent;
}

void GroupView::configureShape(int shape) {
    style_.shape = shape;
    style_.applyShape();
    update();
}

void GroupView::updateBorderColorTo(const QColor& color) {
    style_.viewBorderColor = color;
    if (style_.viewBorderWidth < 1) style_.viewBorderWidth = 1.5;
    update();
}

void GroupView::pushed(bool pushed) {
    if (style_.hasHighlightBackgroundLayer) style_.highlightBackgroundOpacity = pushed ? 1.0 : 0.0;
    if (style_.hasLitBorderLayer) style_.litBorderOpacity = pushed ? 1.0 : 0.0;
    update();
}

void GroupView::setBackgroundColor(const QColor& color) {
    background_ = color;
    update();
}

void GroupView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    if (background_.isValid() && background_.alpha() > 0) {
        const double radius = style_.radiusFor(bounds.size());
        QPainterPath path;
        path.addRoundedRect(bounds, radius, radius);
        painter.fillPath(path, background_);
    }
    style_.paint(painter, bounds);
}

}  // namespace tickora
