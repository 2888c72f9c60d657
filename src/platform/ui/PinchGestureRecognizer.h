// Two-finger pinch: the scale of the distance between the fingers against its
// start. On a desktop the trackpad's zoom gesture and Ctrl with the wheel (one
// notch is a tenth larger or smaller, each notch a whole gesture) pinch as well.
#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace tickora {

class PinchGestureRecognizer : public GestureRecognizer {
  public:
    using GestureRecognizer::GestureRecognizer;

    double scale() const { return scale_; }
    void setScale(double scale);
    // Scale change per second.
    double velocity() const { return velocity_; }

  protected:
    bool handleEvent(QEvent* event) override;
    void viewAttached(QWidget* view) override;
    void resetGesture() override;

  private:
    void update(double scale, qint64 milliseconds);

    double scale_ = 1;
    double baseScale_ = 1;  // what setScale made of the scale so far
    double startDistance_ = 0;
    double velocity_ = 0;
    qint64 lastTime_ = 0;
};

}  // namespace tickora
