// The spotlight overlay of the guided tours: it dims the screen except for the
// highlighted rectangle. With click-through on, touches inside that rectangle
// reach the views below; every other touch stays with the overlay.
#pragma once

#include <QRect>
#include <QWidget>

namespace tickora {

class MyShowcase : public QWidget {
  public:
    explicit MyShowcase(QWidget* parent = nullptr);

    QRect showcaseRect() const { return showcase_; }
    void setShowcaseRect(const QRect& rect);
    bool clickThrough() const { return clickThrough_; }
    void setClickThrough(bool on);
    // Whether a touch at `point` belongs to the overlay.
    bool pointInside(QPoint point) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void updateTouchArea();
    QRect showcase_;
    bool clickThrough_ = false;
};

}  // namespace tickora
