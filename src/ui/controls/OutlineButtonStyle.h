// The look of the sound pages' outlined buttons: the label in white with 10
// points above and below and 20 before and after, inside a white rounded
// outline (radius 20, 2 points wide, no fill). Pressed or not, it looks the same.
#pragma once

#include <QAbstractButton>
#include <QMargins>
#include <QPainter>

namespace tickora {

class OutlineButtonStyle {
  public:
    static constexpr double kCornerRadius = 20.0;
    static constexpr double kLineWidth = 2.0;
    static constexpr QMargins kPadding{20, 10, 20, 10};

    // The body's size for a label of `labelSize`.
    static QSize bodySize(QSize labelSize);
    static void paintBody(QPainter& painter, const QRect& bounds, const QString& label);
};

// A button drawn in that style.
class OutlineButton : public QAbstractButton {
  public:
    explicit OutlineButton(const QString& title, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tickora
