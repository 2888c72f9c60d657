// Gesture recognisers in the platform's shape: attached to a view, they watch its
// mouse, touch and wheel events and call their actions as the gesture begins,
// changes and ends. Once a gesture is recognised the rest of its events are kept
// from the view (cancelsTouchesInView), so a long press does not also click.
//
// Timed gestures (press-and-hold) run their timer on the main queue, so tests
// drive them with the manual queue's virtual time.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace tickora {

class GestureRecognizer : public QObject {
  public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
    static constexpr State Recognized = State::Ended;
    using Action = std::function<void(GestureRecognizer&)>;

    explicit GestureRecognizer(Action action = {});

    void addTarget(Action action);
    // Attaches to `view`, which then owns the recogniser.
    void addToView(QWidget* view);
    QWidget* view() const { return view_; }

    State state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    // Turning a recogniser off cancels a gesture in progress.
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }

    // Where the gesture is, in `other`'s coordinates (the attached view's when null).
    QPointF locationInView(const QWidget* other = nullptr) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Returns whether the event belongs to a recognised gesture and is kept from the view.
    virtual bool handleEvent(QEvent* event) = 0;
    // Called when a gesture ends, fails or is cancelled, before the next one starts.
    virtual void resetGesture() {}
    // Lets a recogniser ask the view for the events it needs (touch points).
    virtual void viewAttached(QWidget* view) { (void)view; }

    // Moves to `state` and calls the actions (not for Possible or Failed). Ended,
    // Cancelled and Failed return the recogniser to Possible afterwards.
    void transition(State state);
    void setLocation(QPointF location) { location_ = location; }
    bool isActive() const { return state_ == State::Began || state_ == State::Changed; }

    // The event's position in the view, and whether it is a press, move or release.
    static bool mousePosition(QEvent* event, QPointF& position);

  private:
    std::vector<Action> actions_;
    QPointer<QWidget> view_;
    State state_ = State::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    QPointF location_;
};

// Attaches `recognizer` to `view` (the platform's addGestureRecognizer).
void addGestureRecognizer(QWidget* view, GestureRecognizer* recognizer);

}  // namespace tickora
