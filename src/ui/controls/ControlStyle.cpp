/*
 * Paints a ControlStyle into a rectangle. It builds one rounded path whose radius comes from the
 * shape, then fills each enabled layer with a vertical gradient in a fixed order: border,
 * background, highlight, then the lit-border ring. Last, it strokes the optional view outline.
 * makeLayers, dropLayers and applyShape only switch flags and opacities, which paint reads each
 * time it runs.
 */
#include "ui/controls/ControlStyle.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>

#include "ui/controls/ControlColors.h"

namespace tickora {

namespace {

// What a layer made with no opacity of its own gets: present, but practically invisible.
constexpr double kAlmostInvisible = 0.00001;

void fillGradient(QPainter& painter, const QPainterPath& shape, const QRectF& bounds,
                  const std::vector<QColor>& colors, double opacity) {
    // Only the first two colours are used; a single colour fills solidly.
    if (colors.empty() || opacity <= 0) return;
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    gradient.setColorAt(0, colors.front());
    gradient.setColorAt(1, colors.size() > 1 ? colors[1] : colors.front());
    painter.save();
    // The layer's opacity multiplies whatever opacity the painter already has and is capped at 1.
    // save/restore keeps that from affecting later layers.
    painter.setOpacity(painter.opacity() * std::min(opacity, 1.0));
    painter.fillPath(shape, gradient);
    painter.restore();
}

}  // namespace

// The border gradient has a single transparent colour, so it fills solidly with transparent.
ControlStyle::ControlStyle()
    : borderGradientColors{Qt::transparent},
      backgroundGradientColors{ControlColors::buttonBG(), ControlColors::buttonBG()},
      highlightBackgroundGradientColors{ControlColors::buttonSelected(), ControlColors::buttonSelected()},
      litBorderGradientColors{Qt::yellow, Qt::yellow} {}

double ControlStyle::radiusFor(QSizeF size) const {
    // The int is cast back to the enum; plain, and any value that is not circle or rounded, gives
    // square corners. For example, circle on 100×40 gives 20.
    switch (ButtonShape(shape)) {
        case ButtonShape::circle:
            return std::min(size.width(), size.height()) / 2;
        case ButtonShape::rounded:
            return cornerRadius;
        default:
            return 0;
    }
}

void ControlStyle::applyShape() {
    // Only the plain shape changes anything here; the other shapes leave the layers as they are.
    if (shape == int(ButtonShape::plain)) {
        dropLayers();
        viewBorderWidth = 0;
        viewBorderColor = QColor();
    }
}

void ControlStyle::makeLayers() {
    hasBorderLayer = true;
    hasBackgroundLayer = true;
    hasHighlightBackgroundLayer = true;
    // paint tests for strictly greater than kAlmostInvisible, so a freshly made highlight is not
    // drawn until its opacity is raised.
    highlightBackgroundOpacity = kAlmostInvisible;
}

void ControlStyle::dropLayers() {
    hasBorderLayer = hasBackgroundLayer = hasHighlightBackgroundLayer = hasLitBorderLayer = false;
    highlightBackgroundOpacity = litBorderOpacity = 0;
}

void ControlStyle::paint(QPainter& painter, const QRectF& bounds) const {
    // The radius is capped at half the shorter side; for example, rounded 13 on a view 20 high
    // gives 10.
    const double radius = std::min(radiusFor(bounds.size()), std::min(bounds.width(), bounds.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(bounds, radius, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The layers fill the same path in order, so each later layer paints over the earlier ones.
    if (hasBorderLayer) fillGradient(painter, path, bounds, borderGradientColors, 1);
    if (hasBackgroundLayer) fillGradient(painter, path, bounds, backgroundGradientColors, 1);
    if (hasHighlightBackgroundLayer && highlightBackgroundOpacity > kAlmostInvisible) {
        fillGradient(painter, path, bounds, highlightBackgroundGradientColors, highlightBackgroundOpacity);
    }
    if (hasLitBorderLayer && litBorderOpacity > 0) {
        QPainterPath ring = path;
        QPainterPath inner;
        // The ring is the outer shape minus an inner one inset by borderWidth, with the inner
        // radius reduced by the same amount and floored at 0.
        const QRectF innerRect = bounds.adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth);
        inner.addRoundedRect(innerRect, std::max(radius - borderWidth, 0.0),
                             std::max(radius - borderWidth, 0.0));
        fillGradient(painter, ring.subtracted(inner), bounds, litBorderGradientColors, litBorderOpacity);
    }
    if (viewBorderWidth > 0 && viewBorderColor.isValid()) {
        // The pen is centred on its path, so insetting by half its width keeps the stroke inside
        // bounds; for example, width 2 gives an inset of 1.
        const double inset = viewBorderWidth / 2;
        painter.setPen(QPen(viewBorderColor, viewBorderWidth));
        painter.setBrush(Qt::NoBrush);
        const QRectF edge = bounds.adjusted(inset, inset, -inset, -inset);
        painter.drawRoundedRect(edge, std::max(radius - inset, 0.0), std::max(radius - inset, 0.0));
    }
    painter.restore();
}

}  // namespace tickora
