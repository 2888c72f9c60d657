/*
 * Counts left-button press and release pairs as a series of taps and ends the gesture when the
 * required number is reached, recording the position of the last event. A press continues the
 * series only within the double-click interval after the previous release and within
 * kAllowableMovement of the previous press. Moving too far while pressed abandons the series.
 * handleEvent returns true only when the gesture ends.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include <QApplication>
#include <QLineF>
#include <QMouseEvent>

#include <algorithm>

namespace tickora {

bool TapGestureRecognizer::handleEvent(QEvent* event) {
    QPointF position;
    if (!mousePosition(event, position)) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            // The window system has already judged this the second press of a double click.
            if (mouse->button() != Qt::LeftButton) return false;
            // A double-click event takes the place of the second press, so at least one earlier
            // tap is counted. If this press completes the series, the gesture ends on the press:
            // with 2 required, 1 + 1 >= 2.
            taps_ = std::max(taps_, 1);
            if (tapsRequired_ > 1 && taps_ + 1 >= tapsRequired_) {
                taps_ = 0;
                pressed_ = false;
                setLocation(position);
                transition(State::Ended);
                return true;
            }
            // When more taps are needed, the double click counts as an ordinary press.
            pressed_ = true;
            pressPosition_ = position;
            return false;
        case QEvent::MouseButtonPress:
            if (mouse->button() != Qt::LeftButton) return false;
            // A press soon after the last tap, near it, continues the series.
            if (qint64(mouse->timestamp()) - lastRelease_ > QApplication::doubleClickInterval() ||
                QLineF(position, pressPosition_).length() > kAllowableMovement)
                taps_ = 0;
            pressed_ = true;
            pressPosition_ = position;
            return false;
        case QEvent::MouseMove:
            if (pressed_ && QLineF(position, pressPosition_).length() > kAllowableMovement) {
                pressed_ = false;
                taps_ = 0;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (!pressed_ || mouse->button() != Qt::LeftButton) return false;
            pressed_ = false;
            lastRelease_ = qint64(mouse->timestamp());
            // With 2 taps required, the first release makes taps_ 1 and returns false, and the
            // second makes it 2 and ends the gesture.
            if (++taps_ < tapsRequired_) return false;
            taps_ = 0;
            setLocation(position);
            transition(State::Ended);
            return true;
        default:
            return false;
    }
}

}  // namespace tickora
