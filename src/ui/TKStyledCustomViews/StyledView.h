// The base of the styled views: a plain widget whose background colour the theme
// gives its class (the "backgroundColor" of its style-sheet block) or a screen
// gives one view, painted inside the layer's rounded corners with the layer's
// gradients and border. A view with neither draws nothing, so containers stay
// see-through.
#pragma once

#include <QColor>
#include <QWidget>

#include "ui/TKStyledCustomViews/StyledColor.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"

namespace tickora {

class ColorResource;

class StyledView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ appearanceBackgroundColor WRITE setAppearanceBackgroundColor)
  public:
    explicit StyledView(QWidget* parent = nullptr);

    // The colour drawn now (invalid: none).
    virtual QColor backgroundColor() const { return background_.resolve(); }
    void setBackgroundColor(const QColor& color);
    void setBackgroundColor(const ColorResource& asset);

    QColor appearanceBackgroundColor() const { return background_.theme(); }
    void setAppearanceBackgroundColor(const QColor& color);

    ViewLayer* layer() { return ViewLayer::of(this); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hasOwnBackgroundColor() const { return background_.hasOwn(); }

  private:
    StyledColor background_;
};

}  // namespace tickora
