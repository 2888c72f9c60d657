// A drag: recognised once the pointer has moved a few pixels while pressed; it
// reports the translation since the start and the speed of the pointer.
#pragma once

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/VelocityTracker.h"

namespace tickora {

class PanGestureRecognizer : public GestureRecognizer {
  public:
    using GestureRecognizer::GestureRecognizer;

    static constexpr double kHysteresis = 8;

    QPointF translationInView() const { return location_() - origin_; }
    // Moves the origin so that the translation reads `translation` now.
    void setTranslation(QPointF translation) { origin_ = location_() - translation; }
    // Pixels per second.
    QPointF velocityInView() const { return velocity_; }

  protected:
    bool handleEvent(QEvent* event) override;
    void resetGesture() override;

  private:
    QPointF location_() const { return current_; }

    bool pressed_ = false;
    QPointF origin_;
    QPointF current_;
    QPointF velocity_;
    VelocityTracker tracker_;
};

}  // namespace tickora
