// A tap (or double tap): a press and a release in nearly the same place.
#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace tickora {

class TapGestureRecognizer : public GestureRecognizer {
  public:
    using GestureRecognizer::GestureRecognizer;

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps < 1 ? 1 : taps; }

    // How far the pointer may move between press and release, in pixels.
    static constexpr double kAllowableMovement = 10;

  protected:
    bool handleEvent(QEvent* event) override;

  private:
    int tapsRequired_ = 1;
    int taps_ = 0;
    bool pressed_ = false;
    QPointF pressPosition_;
    qint64 lastRelease_ = -1000000;
};

}  // namespace tickora
