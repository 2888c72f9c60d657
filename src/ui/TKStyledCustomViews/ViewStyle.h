// The style record of the gradient push buttons and grouped panels: a shape, a
// border width and corner radius, four gradients (border, background, highlighted
// background, lit border) and weak links to the four gradient layers the owning
// view makes from them. The layers live in the owner's layer; the record only
// refers to them, so it never keeps a removed layer alive.
#pragma once

#include <QColor>
#include <QWidget>

#include <memory>
#include <vector>

#include "ui/helpers/ButtonShape.h"

#include "ui/TKStyledCustomViews/ViewLayer.h"

namespace tickora {

class ViewStyle {
  public:
    ViewStyle();

    double borderWidth = 1.0;
    double cornerRadius = 13.0;
    ButtonShape shape = ButtonShape::rounded;
    std::vector<QColor> borderGradientColors;
    std::vector<QColor> backgroundGradientColors;
    std::vector<QColor> highlightBackgroundGradientColors;
    std::vector<QColor> litBorderGradientColors;
    std::weak_ptr<GradientLayer> borderLayer;
    std::weak_ptr<GradientLayer> backgroundLayer;
    std::weak_ptr<GradientLayer> highlightBackgroundLayer;
    std::weak_ptr<GradientLayer> litBorderLayer;

    // A new gradient layer of `colors`, at locations 0 and 1, top to bottom.
    static GradientLayerPtr makeGradientLayer(const std::vector<QColor>& colors);
    // Gives the view's layer the shape (see ButtonShape).
    void applyShape(QWidget* view);
    // applyShape, then sizes every layer that still exists to the view's bounds.
    // The owner calls it whenever it lays out.
    void layoutLayers(QWidget* view);
};

}  // namespace tickora
