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

    // What a highlight layer rests at until it lights: present, all but invisible.
    static constexpr double kRestingHighlightOpacity = 0.00001;

    // A new gradient layer of `colors`, at locations 0 and 1, top to bottom.
    static GradientLayerPtr makeGradientLayer(const std::vector<QColor>& colors);
    // What the owning buttons and panels do to get their look: the border,
    // background and highlight layers (the highlight at rest) made from the
    // colour lists, inserted at the bottom of the view's layer in that order,
    // held weakly here and sized to the view. Layers still held are replaced.
    void makeLayers(QWidget* view);
    // The highlight layer's opacity; 0 when the layer is gone.
    double highlightOpacity() const;
    // Sets it, when the layer exists; answers whether it does.
    bool setHighlightOpacity(double opacity);
    // Gives the view's layer the shape (see ButtonShape).
    void applyShape(QWidget* view);
    // applyShape, then sizes every layer that still exists to the view's bounds.
    // The owner calls it whenever it lays out.
    void layoutLayers(QWidget* view);
};

}  // namespace tickora
