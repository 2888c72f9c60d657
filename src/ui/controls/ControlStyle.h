// The look of the styled push buttons and grouped panels, drawn by the control
// itself: a shape (capsule, rounded, square, or none), and up to four stacked
// two-stop vertical gradients that fill the shape — border, background, the
// highlight that lights while the control is pressed, and a lit border. Layers
// exist only once made; shape 3 drops them all.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

#include <vector>

#include "ui/helpers/ButtonShape.h"

namespace tickora {

class ControlStyle {
  public:
    // A fresh style: shape 1, radius 13, border width 1, a clear border gradient,
    // "buttonBG" background, "buttonSelected" highlight, yellow lit border.
    ControlStyle();

    double borderWidth = 1.0;
    double cornerRadius = 13.0;
    int shape = int(ButtonShape::rounded);
    std::vector<QColor> borderGradientColors;
    std::vector<QColor> backgroundGradientColors;
    std::vector<QColor> highlightBackgroundGradientColors;
    std::vector<QColor> litBorderGradientColors;

    // The layers and how visible they are.
    bool hasBorderLayer = false;
    bool hasBackgroundLayer = false;
    bool hasHighlightBackgroundLayer = false;
    bool hasLitBorderLayer = false;
    double highlightBackgroundOpacity = 0;
    double litBorderOpacity = 0;

    // The outline drawn around the view itself (not a layer).
    double viewBorderWidth = 0;
    QColor viewBorderColor;

    // The shape's radius for a view of `size`; shape 3 drops the layers and the border.
    double radiusFor(QSizeF size) const;
    void applyShape();
    // Border, background and highlight layers, the highlight all but invisible.
    void makeLayers();
    void dropLayers();

    void paint(QPainter& painter, const QRectF& bounds) const;
};

}  // namespace tickora
