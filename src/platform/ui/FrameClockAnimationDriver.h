// Qt's animations stepped by the frame clock. Qt's own driver wakes the program
// on a timer of its own, about sixty times a second, beside the frame clock
// that already ticks while the metronome plays; this one asks the frame clock
// for frames while Qt has an animation running and steps them all in the
// clock's last stage, after the display poll, so a beat's flash starts in the
// frame its event arrived in and every change is painted in one pass. Time is
// read on MonotonicClock, as the clock's deadlines are.
#pragma once

#include <QAnimationDriver>

#include "platform/FrameClock.h"

namespace tickora {

class FrameClockAnimationDriver : public QAnimationDriver {
  public:
    // Makes one and installs it as the application's animation driver; it
    // lives as long as the application, or until deleted (which uninstalls it).
    static FrameClockAnimationDriver* install();

    qint64 elapsed() const override;

  protected:
    void start() override;
    void stop() override;

  private:
    FrameClockAnimationDriver();

    FrameClock::Client frames_;
    double startedAt_ = 0.0;
};

}  // namespace tickora
