// The count-down timer label of the main screen, as a model: it counts down from
// a set time or up from zero while started, keeps its time while paused, and
// writes its text to the screen as the shown second changes. Its delegate may
// give the text for a time and hears when a count-down reaches zero. Time is
// read on MonotonicClock, so tests run it on virtual time. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/DispatchTimer.h"

namespace tickora {

class TimerLabel;

class TimerLabelDelegate {
  public:
    virtual ~TimerLabelDelegate() = default;
    // The text for a time; none: the label's own "00:00:00".
    virtual std::optional<std::string> customTextForTime(TimerLabel&, double /*time*/) = 0;
    virtual void countDownFinished(TimerLabel&) = 0;
};

class TimerLabel {
  public:
    enum class Type { countUp = 0, countDown = 1 };
    static constexpr double kTickSeconds = 0.1;

    TimerLabel() = default;
    ~TimerLabel();
    TimerLabel(const TimerLabel&) = delete;
    TimerLabel& operator=(const TimerLabel&) = delete;

    void setDelegate(TimerLabelDelegate* delegate) { delegate_ = delegate; }
    // Where the text goes (the screen's label); none: nowhere.
    void setTextSink(std::function<void(const std::string&)> sink);

    void setTimerType(Type type);
    Type timerType() const { return type_; }
    void setCountDownTime(double seconds);
    double countDownTime() const { return countDownTime_; }

    void start();
    void pause();
    // Back to the start: the full count-down time, or zero. A counting label
    // counts on from there.
    void reset();
    bool counting() const { return ticker_ != nullptr; }

    // Seconds left when counting down, seconds counted when counting up.
    double currentTime() const;
    std::string text();
    // Writes the current text to the sink.
    void refresh();

  private:
    double elapsed() const;
    void tick();

    TimerLabelDelegate* delegate_ = nullptr;
    std::function<void(const std::string&)> sink_;
    Type type_ = Type::countUp;
    double countDownTime_ = 0.0;
    double elapsedBeforeStart_ = 0.0;
    std::optional<double> startedAt_;
    std::shared_ptr<DispatchTimer> ticker_;
    std::string shown_;
};

}  // namespace tickora
