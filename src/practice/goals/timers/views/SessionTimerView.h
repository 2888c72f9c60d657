// The "Session Timer" page: while set up, the hours-minutes-seconds wheels and
// the alarm sound; while counting or paused, the ring with the time left and
// the expected end. Below, "Cancel" and Start, Pause or Resume. The page only
// shows MainSessionTimer's model; closing it leaves the countdown running.
#pragma once

#include <QLabel>

#include <functional>
#include <memory>

#include "platform/ui/HostingController.h"
#include "practice/goals/timers/SessionTimerViewModel.h"

namespace tickora {

class CircularProgressView;
class RoundTimerButton;
class SegmentedControl;

class SessionTimerView : public DeclarativeView {
    Q_OBJECT
  public:
    SessionTimerView(SessionTimerViewModel& model, double componentWidth, double componentHeight,
                     QWidget* parent = nullptr);

    QWidget* setUpArea() const { return setUp_; }
    QWidget* countingArea() const { return counting_; }
    QWidget* wheels() const { return wheels_; }
    QLabel* timeLabel() const { return timeLabel_; }
    QLabel* completionLabel() const { return completionLabel_; }
    CircularProgressView* ring() const { return ring_; }
    RoundTimerButton* cancelButton() const { return cancel_; }
    RoundTimerButton* actionButton() const { return action_; }

  protected:
    void refresh() override;

  private:
    SessionTimerViewModel& model_;
    QWidget* setUp_;
    QWidget* counting_;
    QWidget* wheels_;
    SegmentedControl* alarmPicker_;
    CircularProgressView* ring_;
    QLabel* timeLabel_;
    QLabel* completionLabel_;
    RoundTimerButton* cancel_;
    RoundTimerButton* action_;
};

class SessionTimerViewInterface {
  public:
    static constexpr double kComponentWidth = 360;
    static constexpr double kComponentHeight = 255;
    // The page for `model`; its completion now calls `completion`.
    static std::shared_ptr<HostingController> makeViewWith(SessionTimerViewModel& model,
                                                           std::function<void()> completion);
};

}  // namespace tickora
