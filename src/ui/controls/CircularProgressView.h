// A ring that shows a fraction from 0 to 1: an arc drawn clockwise from twelve
// o'clock over a faint full circle. Each change of the bound fraction moves the
// arc's end linearly over a second. The practice timer shows it.
#pragma once

#include <QColor>

#include "platform/Observable.h"
#include "platform/ui/Animator.h"
#include "platform/ui/HostingController.h"

namespace tickora {

class CircularProgressView : public DeclarativeView {
  public:
    static constexpr double kLineWidth = 8;
    static constexpr double kAnimationSeconds = 1.0;

    CircularProgressView(Binding<float> progress, QColor progressColor, QWidget* parent = nullptr);

    // The fraction the arc shows now (mid-animation, between the old and new value).
    double shownProgress() const { return shown_; }
    // The arc's sweep in degrees, clockwise from the top: 0 to 360.
    double arcDegrees() const;
    QColor progressColor() const { return color_; }
    void setProgressColor(const QColor& color) {
        color_ = color;
        update();
    }

  protected:
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;

  private:
    Binding<float> progress_;
    QColor color_;
    double shown_ = 0;
    double target_ = 0;
    Animation animation_;
};

}  // namespace tickora
