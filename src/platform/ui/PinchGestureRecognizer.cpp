/*
 * Turns a pair of touch points, the trackpad's native zoom gesture, or Ctrl with the wheel into a
 * scale and a scale velocity. It moves the base recognizer through Began, Changed and Ended (or
 * Cancelled) with transition(). For touch, the scale is the current finger distance over the
 * distance at the start, times baseScale_. setScale rebases that product so the owner can apply a
 * scale and then reset it.
 */
#include "platform/ui/PinchGestureRecognizer.h"

#include <QLineF>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QWheelEvent>

#include <cmath>

namespace tickora {

// Without this attribute the view is sent no touch events, so a touch pinch could never begin.
void PinchGestureRecognizer::viewAttached(QWidget* view) {
    view->setAttribute(Qt::WA_AcceptTouchEvents);
}

void PinchGestureRecognizer::setScale(double scale) {
    // The next changes are relative to the scale the owner chose (often 1 after applying it).
    baseScale_ = scale / (scale_ / baseScale_);
    scale_ = scale;
}

void PinchGestureRecognizer::update(double scale, qint64 milliseconds) {
    // A dt of zero or less, as with two events sharing a timestamp, gives a velocity of 0 rather
    // than a division by zero.
    const double dt = double(milliseconds - lastTime_) / 1000.0;
    velocity_ = dt > 0 ? (scale - scale_) / dt : 0;
    lastTime_ = milliseconds;
    scale_ = scale;
}

bool PinchGestureRecognizer::handleEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel: {
            auto* touch = static_cast<QTouchEvent*>(event);
            const auto& points = touch->points();
            const qint64 now = qint64(touch->timestamp());
            if (event->type() == QEvent::TouchCancel) {
                if (isActive()) transition(State::Cancelled);
                return false;
            }
            // A TouchEnd ends the pinch even though it still lists the points that were lifted.
            const bool twoDown = points.size() >= 2 && event->type() != QEvent::TouchEnd;
            if (!twoDown) {
                if (isActive()) transition(State::Ended);
                return false;
            }
            // Only the first two points count; a third finger does not change the scale.
            const QPointF a = points[0].position(), b = points[1].position();
            const double distance = QLineF(a, b).length();
            setLocation((a + b) / 2);
            if (!isActive()) {
                // A zero start distance would be the divisor below, so two coinciding fingers
                // start nothing.
                if (distance <= 0) return false;
                startDistance_ = distance;
                baseScale_ = 1;
                scale_ = 1;
                lastTime_ = now;
                transition(State::Began);
                return true;
            }
            // Example: start 100 px, now 150 px, base 1 gives a scale of 1.5.
            update(baseScale_ * distance / startDistance_, now);
            transition(State::Changed);
            return true;
        }
        case QEvent::NativeGesture: {
            auto* gesture = static_cast<QNativeGestureEvent*>(event);
            const qint64 now = qint64(gesture->timestamp());
            setLocation(gesture->position());
            switch (gesture->gestureType()) {
                case Qt::BeginNativeGesture:
                    baseScale_ = scale_ = 1;
                    lastTime_ = now;
                    transition(State::Began);
                    return true;
                case Qt::ZoomNativeGesture:
                    if (!isActive()) {
                        baseScale_ = scale_ = 1;
                        lastTime_ = now;
                        transition(State::Began);
                    }
                    // The value is an increment that compounds: a scale of 1.2 and a value of 0.1
                    // give 1.32.
                    update(scale_ * (1.0 + gesture->value()), now);
                    transition(State::Changed);
                    return true;
                case Qt::EndNativeGesture:
                    if (isActive()) transition(State::Ended);
                    return true;
                default:
                    return false;
            }
        }
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(event);
            // A wheel event without Ctrl, or with only horizontal motion, passes through
            // untouched.
            if (!(wheel->modifiers() & Qt::ControlModifier) || wheel->angleDelta().y() == 0) return false;
            setLocation(wheel->position());
            baseScale_ = scale_ = 1;
            velocity_ = 0;
            transition(State::Began);
            // One notch is 120: up gives 1.1, down about 0.909, and two notches up give 1.21.
            scale_ = std::pow(1.1, wheel->angleDelta().y() / 120.0);
            transition(State::Changed);
            transition(State::Ended);
            return true;
        }
        default:
            return false;
    }
}

void PinchGestureRecognizer::resetGesture() {
    // Only the start distance is cleared; scale and velocity stay as they are until the next Began
    // resets them.
    startDistance_ = 0;
}

}  // namespace tickora
