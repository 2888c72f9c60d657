/*
 * Turns left-button mouse events into a pan gesture. A press records the origin and starts
 * velocity sampling but never claims the event; moves claim it only once the gesture has begun,
 * and a release claims it and ends the gesture only when the gesture was active. resetGesture
 * forgets the press so that a later move cannot start a pan.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include <QLineF>
#include <QMouseEvent>

namespace tickora {

bool PanGestureRecognizer::handleEvent(QEvent* event) {
    QPointF position;
    if (!mousePosition(event, position)) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() != Qt::LeftButton) return false;
            pressed_ = true;
            origin_ = current_ = position;
            velocity_ = {};
            tracker_.reset();
            tracker_.addSample(position, qint64(mouse->timestamp()));
            return false;
        case QEvent::MouseMove:
            if (!pressed_) return false;
            current_ = position;
            tracker_.addSample(position, qint64(mouse->timestamp()));
            velocity_ = tracker_.velocity();
            setLocation(position);
            if (isActive()) {
                transition(State::Changed);
                return true;
            }
            // From an origin at (0, 0), a move to (5, 6) is about 7.8 pixels and does not begin
            // the pan, while (6, 6) is about 8.5 pixels and does.
            if (QLineF(origin_, position).length() >= kHysteresis) {
                transition(State::Began);
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (!pressed_ || mouse->button() != Qt::LeftButton) return false;
            pressed_ = false;
            // A press released before it moved far enough was never a pan, so the release is
            // passed on.
            if (!isActive()) return false;
            current_ = position;
            // The velocity is read at the release time, so a pointer held still before release
            // reports its speed at that moment rather than the last move's.
            velocity_ = tracker_.velocityAt(qint64(mouse->timestamp()));
            setLocation(position);
            transition(State::Ended);
            return true;
        default:
            return false;
    }
}

void PanGestureRecognizer::resetGesture() {
    pressed_ = false;
    tracker_.reset();
}

}  // namespace tickora
