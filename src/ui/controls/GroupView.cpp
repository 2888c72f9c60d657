/*
 * A panel whose look its ViewLayer paints over a background colour, with ViewStyle layers laid out
 * at construction, on each resize and on a shape change. pushed toggles the highlight and
 * lit-border layers and repaints.
 */
#include "ui/controls/GroupView.h"

#include <QPainter>

#include "platform/ui/Color.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"

namespace tickora {

// Tag 0, so setUp clears the background.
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
    // The panel draws its layer's look itself, over its background colour.
    ViewLayer::of(this)->setPaintedByView(true);
    style_.shape = ButtonShape::rounded;
    style_.makeLayers(this);
    // Runs after the initialiser set the secondary system background, so only tags −1 and −2 keep
    // that colour.
    if (tag_ != -1 && tag_ != -2) background_ = Qt::transparent;
}

void GroupView::configureShape(int shape) {
    style_.shape = ButtonShape(shape);
    style_.layoutLayers(this);
}

void GroupView::updateBorderColorTo(const QColor& color) {
    ViewLayer* layer = ViewLayer::of(this);
    layer->setBorderColor(color);
    // Only a missing or hairline border is widened; a border of 1 point or more keeps its width.
    if (layer->borderWidth() < 1) {
        layer->setBorderWidth(1.5);
        layer->setCornerCurve(CornerCurve::Continuous);
    }
}

double GroupView::borderWidth() const {
    const ViewLayer* layer = ViewLayer::existing(this);
    return layer ? layer->borderWidth() : 0.0;
}

void GroupView::pushed(bool pushed) {
    style_.setHighlightOpacity(pushed ? 1.0 : 0.0);
    // The lit-border layer is held weakly; once it is gone, only the highlight changes.
    if (auto lit = style_.litBorderLayer.lock()) lit->opacity = pushed ? 1.0 : 0.0;
    update();
}

void GroupView::setBackgroundColor(const QColor& color) {
    background_ = color;
    update();
}

void GroupView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ViewLayer::of(this)->paintLook(painter, QRectF(rect()), background_);
}

void GroupView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The corner radius and the layers' frames follow the size.
    style_.layoutLayers(this);
}

}  // namespace tickora
