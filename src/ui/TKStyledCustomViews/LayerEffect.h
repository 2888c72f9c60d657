// Draws a view through its layer's opacity, scale, rotation and shadow: the view
// is rendered once into a pixmap and painted transformed about the anchor point,
// so none of these change the view's frame or its children's places.
#pragma once

#include <QGraphicsEffect>

namespace tickora {

class ViewLayer;

class LayerEffect : public QGraphicsEffect {
    Q_OBJECT
  public:
    LayerEffect(ViewLayer* layer, QObject* parent);
    QRectF boundingRectFor(const QRectF& sourceRect) const override;
    // Called when a value the drawing depends on changed.
    void layerChanged();

  protected:
    void draw(QPainter* painter) override;

  private:
    QTransform transformFor(const QRectF& sourceRect) const;
    ViewLayer* layer_;
};

}  // namespace tickora
