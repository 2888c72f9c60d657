// A dimming cover with rounded holes: everything under it is darkened except
// the holes, through which the screen below shows undimmed. Holes add up until
// they are all removed; the cover itself takes the clicks that land on it, so
// the screen below is seen but not touched while the cover is up.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QWidget>

#include <vector>

namespace tickora {

class HoledOverlayView : public QWidget {
  public:
    // A hole, in the cover's coordinates.
    struct Hole {
        QRectF rect;
        double cornerRadius = 0;
    };

    explicit HoledOverlayView(QWidget* parent = nullptr);

    void addHoleWithRect(const QRectF& rect, double cornerRadius);
    void removeAllHoles();
    const std::vector<Hole>& holes() const { return holes_; }
    // The dimmed area: the whole cover less every hole.
    QPainterPath dimmedPath() const;

    // The theme's "dimming" colour unless set.
    QColor dimmingColor() const { return color_; }
    void setDimmingColor(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::vector<Hole> holes_;
    QColor color_;
};

}  // namespace tickora
