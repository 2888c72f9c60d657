/*
 * Drives Qt's animations from a FrameClock client in the animation stage. start records a
 * MonotonicClock start time and asks for frames, each frame calls advance, and stop turns frames
 * off before Qt's own stop.
 */
#include "platform/ui/FrameClockAnimationDriver.h"

#include <QCoreApplication>

#include "platform/MonotonicClock.h"

namespace tickora {

FrameClockAnimationDriver::FrameClockAnimationDriver()
    : QAnimationDriver(QCoreApplication::instance()),
      frames_(FrameClock::Stage::animation, [this] { advance(); }) {}

FrameClockAnimationDriver* FrameClockAnimationDriver::install() {
    auto* driver = new FrameClockAnimationDriver;
    driver->QAnimationDriver::install();
    return driver;
}

qint64 FrameClockAnimationDriver::elapsed() const {
    // Seconds on MonotonicClock become milliseconds, e.g. 0.25 s since start gives 250; 0 while
    // not running.
    return isRunning() ? qint64((MonotonicClock::now() - startedAt_) * 1000.0) : 0;
}

void FrameClockAnimationDriver::start() {
    startedAt_ = MonotonicClock::now();
    QAnimationDriver::start();
    frames_.setWantsFrames(true);
}

void FrameClockAnimationDriver::stop() {
    frames_.setWantsFrames(false);
    QAnimationDriver::stop();
}

}  // namespace tickora
