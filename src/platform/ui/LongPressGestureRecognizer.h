// Press and hold: recognised once the pointer has stayed down, without moving
// more than a few pixels, for the platform's half second; then it reports moves
// until the release.
#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace tickora {

class LongPressGestureRecognizer : public GestureRecognizer {
  public:
    using GestureRecognizer::GestureRecognizer;

    static constexpr double kDefaultMinimumPressDuration = 0.5;

    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double pixels) { allowableMovement_ = pixels; }

  protected:
    bool handleEvent(QEvent* event) override;
    void resetGesture() override;

  private:
    void pressHeld(unsigned generation);

    double minimumPressDuration_ = kDefaultMinimumPressDuration;
    double allowableMovement_ = 10;
    bool pressed_ = false;
    QPointF pressPosition_;
    unsigned generation_ = 0;  // tells a stale timer from the current press
};

}  // namespace tickora
