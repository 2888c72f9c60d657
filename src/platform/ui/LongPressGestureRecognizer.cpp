/*
 * Recognises a press held long enough without moving far, then reports its moves and its release.
 * A left press records its position and schedules pressHeld on the main queue after
 * minimumPressDuration_. Moving too far, releasing or resetting bumps generation_, so a timer that
 * fires later finds a mismatch and does nothing. Once Began, moves report Changed and the release
 * reports Ended, and those events are consumed.
 */
#include "platform/ui/LongPressGestureRecognizer.h"

#include <QLineF>
#include <QMouseEvent>

#include "platform/DispatchQueue.h"

namespace tickora {

bool LongPressGestureRecognizer::handleEvent(QEvent* event) {
    QPointF position;
    // Events that carry no mouse position are ignored, which also makes the QMouseEvent cast below
    // safe.
    if (!mousePosition(event, position)) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            if (mouse->button() != Qt::LeftButton) return false;
            pressed_ = true;
            pressPosition_ = position;
            setLocation(position);
            // Each press gets a new generation; only a timer carrying the current number can begin
            // the gesture.
            const unsigned generation = ++generation_;
            QPointer<LongPressGestureRecognizer> self(this);
            DispatchQueue::main().asyncAfter(minimumPressDuration_, [self, generation] {
                if (self) self->pressHeld(generation);
            });
            // The press itself is never consumed, so other handlers still see it until the gesture
            // begins.
            return false;
        }
        case QEvent::MouseMove:
            if (isActive()) {
                setLocation(position);
                transition(State::Changed);
                return true;
            }
            // Before recognition, moving more than allowableMovement_ (10 pixels by default) from
            // the press point cancels the pending timer's effect.
            if (pressed_ && QLineF(position, pressPosition_).length() > allowableMovement_) {
                pressed_ = false;
                ++generation_;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (mouse->button() != Qt::LeftButton) return false;
            pressed_ = false;
            // Releasing before the delay also invalidates the timer, so a short tap never begins
            // the gesture.
            ++generation_;
            if (isActive()) {
                setLocation(position);
                transition(State::Ended);
                return true;
            }
            return false;
        default:
            return false;
    }
}

void LongPressGestureRecognizer::pressHeld(unsigned generation) {
    // The press must still be down, be the same press, and the recogniser must be enabled when the
    // timer fires.
    if (!pressed_ || generation != generation_ || !isEnabled()) return;
    transition(State::Began);
}

void LongPressGestureRecognizer::resetGesture() {
    pressed_ = false;
    ++generation_;
}

}  // namespace tickora
