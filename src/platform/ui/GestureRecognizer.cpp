/*
 * Holds the machinery shared by all recognisers: attaching to one view through an event filter,
 * passing its events to the subclass's handleEvent, and changing state while calling actions.
 * Subclasses call transition; terminal states run the actions and then reset the recogniser to
 * Possible.
 */
#include "platform/ui/GestureRecognizer.h"

#include <QMouseEvent>

namespace tickora {

GestureRecognizer::GestureRecognizer(Action action) {
    // An empty action is not stored, so calling the actions never meets an empty function.
    if (action) actions_.push_back(std::move(action));
}

void GestureRecognizer::addTarget(Action action) {
    if (action) actions_.push_back(std::move(action));
}

void GestureRecognizer::addToView(QWidget* view) {
    // One view at a time: the filter moves from the old view to the new one, and a null view only
    // detaches.
    if (view_) view_->removeEventFilter(this);
    view_ = view;
    if (!view) return;
    // The view becomes the recogniser's parent and so deletes it.
    setParent(view);
    view->installEventFilter(this);
    viewAttached(view);
}

void GestureRecognizer::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Cancelling runs the actions with Cancelled and then resets the recogniser.
    if (!enabled && isActive()) transition(State::Cancelled);
}

QPointF GestureRecognizer::locationInView(const QWidget* other) const {
    if (!other || !view_ || other == view_) return location_;
    // Goes through global coordinates, so `other` may be any widget, even in another window.
    return other->mapFromGlobal(view_->mapToGlobal(location_));
}

bool GestureRecognizer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_ || !enabled_) return false;
    const bool consumed = handleEvent(event);
    // The event is kept from the view only when the subclass consumed it and cancelsTouchesInView
    // is on; otherwise the view sees it too.
    return consumed && cancelsTouchesInView_;
}

void GestureRecognizer::transition(State state) {
    state_ = state;
    if (state != State::Possible && state != State::Failed) {
        // Actions see the terminal state; state_ and the subclass's gesture data are reset only
        // after all of them have run.
        auto actions = actions_;  // an action may add targets
        for (auto& action : actions) action(*this);
    }
    if (state == State::Ended || state == State::Cancelled || state == State::Failed) {
        state_ = State::Possible;
        resetGesture();
    }
}

bool GestureRecognizer::mousePosition(QEvent* event, QPointF& position) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            position = static_cast<QMouseEvent*>(event)->position();
            return true;
        default:
            return false;
    }
}

void addGestureRecognizer(QWidget* view, GestureRecognizer* recognizer) {
    if (recognizer) recognizer->addToView(view);
}

}  // namespace tickora
