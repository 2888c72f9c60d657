/*
 * Builds and lays out the gradient layers behind styled buttons and panels. The constructor fills
 * the colour lists; makeLayers creates the border, background and highlight layers on the view's
 * layer and keeps only weak links to them. layoutLayers reapplies the shape and resizes whichever
 * linked layers still exist. The highlight starts at a near-zero opacity, which highlightOpacity
 * and setHighlightOpacity read and change. The plain shape removes every layer and clears its
 * link, so later layout and opacity calls find nothing to act on.
 */
#include "ui/TKStyledCustomViews/ViewStyle.h"

#include <algorithm>

#include "platform/ui/Color.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora {

// The border list holds one transparent entry, and each of the other three repeats one colour, so
// both gradient stops carry the same colour.
ViewStyle::ViewStyle()
    : borderGradientColors{QColor(Qt::transparent)},
      backgroundGradientColors{ColorResource::buttonBG(), ColorResource::buttonBG()},
      highlightBackgroundGradientColors{ColorResource::buttonSelected(), ColorResource::buttonSelected()},
      litBorderGradientColors{Color::named("systemYellow"), Color::named("systemYellow")} {}

GradientLayerPtr ViewStyle::makeGradientLayer(const std::vector<QColor>& colors) {
    auto layer = std::make_shared<GradientLayer>();
    layer->colors = colors;
    layer->locations = {0.0, 1.0};
    return layer;
}

void ViewStyle::makeLayers(QWidget* view) {
    ViewLayer* layer = ViewLayer::of(view);
    if (!layer) return;
    // Old layers leave their superlayer before their links reset, so a second call replaces the
    // set instead of stacking another one. The lit border layer is left as it is.
    for (auto* link : {&borderLayer, &backgroundLayer, &highlightBackgroundLayer}) {
        if (auto old = link->lock()) old->removeFromSuperlayer();
        link->reset();
    }
    auto border = makeGradientLayer(borderGradientColors);
    auto background = makeGradientLayer(backgroundGradientColors);
    auto highlight = makeGradientLayer(highlightBackgroundGradientColors);
    highlight->opacity = kRestingHighlightOpacity;
    layer->insertSublayer(border, 0);
    layer->insertSublayer(background, 1);
    layer->insertSublayer(highlight, 2);
    borderLayer = border;
    backgroundLayer = background;
    highlightBackgroundLayer = highlight;
    // Sizes and shapes the new layers at once, without waiting for the owner's next layout.
    layoutLayers(view);
}

double ViewStyle::highlightOpacity() const {
    const auto highlight = highlightBackgroundLayer.lock();
    return highlight ? highlight->opacity : 0.0;
}

bool ViewStyle::setHighlightOpacity(double opacity) {
    const auto highlight = highlightBackgroundLayer.lock();
    if (!highlight) return false;
    highlight->opacity = opacity;
    return true;
}

void ViewStyle::applyShape(QWidget* view) {
    ViewLayer* layer = ViewLayer::of(view);
    if (!layer) return;
    switch (shape) {
        case ButtonShape::circle:
            layer->setMasksToBounds(true);
            // The radius is half the shorter side, so a 40×30 view gets 15.
            layer->setCornerRadius(std::min(view->width(), view->height()) / 2.0);
            break;
        case ButtonShape::rounded:
            layer->setCornerRadius(cornerRadius);
            layer->setMasksToBounds(true);
            break;
        case ButtonShape::square:
            layer->setCornerRadius(0);
            break;
        case ButtonShape::plain:
            for (auto* link : {&borderLayer, &backgroundLayer, &highlightBackgroundLayer, &litBorderLayer}) {
                if (auto gradient = link->lock()) gradient->removeFromSuperlayer();
                link->reset();
            }
            layer->setCornerRadius(0);
            layer->setBorderWidth(0);
            layer->setBorderColor(QColor());
            return;  // the corner curve stays as it was
    }
    // Only circle, rounded and square reach this line, because plain has already returned.
    layer->setCornerCurve(CornerCurve::Continuous);
}

void ViewStyle::layoutLayers(QWidget* view) {
    applyShape(view);
    // The frames use the view's own coordinates, so a 120×44 button gives every layer the rect
    // 0,0,120,44.
    const QRectF bounds(QPointF(0, 0), QSizeF(view->size()));
    for (auto* link : {&borderLayer, &backgroundLayer, &highlightBackgroundLayer, &litBorderLayer})
        if (auto gradient = link->lock()) gradient->frame = bounds;
    // Schedules a repaint, so the new shape and frames get drawn.
    view->update();
}

}  // namespace tickora
