// What the large tempo display of the main screen does with a finger, without
// the widget: a touch-down is a tap-tempo tap (when the setting allows it), a
// short touch opens the tempo entry, a 0.5 s hold opens it too, and a vertical
// swipe changes the tempo with a step that grows with the speed of the finger,
// moving in tens while the finger is fast. The delegate owns the real tempo:
// it hears what the user did and may set the tempo back.
//
// Timers run on the main queue, so tests drive them with virtual time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/controls/MainQueueTimer.h"

namespace tickora {

class TempoControlDelegate {
  public:
    virtual ~TempoControlDelegate() = default;
    virtual void tempoControlTapped() = 0;
    virtual void tempoControlLongPressed() = 0;
    virtual void tempoControlSwipeEndedWithTempo(std::int64_t tempo) = 0;
};

class TempoControlModel {
  public:
    static constexpr std::int64_t kMinimumTempo = 1;
    static constexpr std::int64_t kMaximumTempo = 2000;
    static constexpr double kHoldSeconds = 0.5;
    static constexpr double kSwipePauseSeconds = 0.2;
    // Movements of this many points or fewer are taken as a trembling finger.
    static constexpr double kSwipeDeadZone = 5;
    // Faster than this (points per second) the swipe moves in tens.
    static constexpr double kFastSwipeSpeed = 70;
    static constexpr double kTapTempoIconSeconds = 2.0;
    static constexpr double kTapTempoQuietSeconds = 1.5;

    TempoControlModel();

    void setDelegate(TempoControlDelegate* delegate) { delegate_ = delegate; }
    // Whether a touch-down counts as a tap-tempo tap; the settings by default.
    void setTapTempoAllowedReader(std::function<bool()> reader) { tapTempoAllowed_ = std::move(reader); }
    // Seconds on a steady clock, for the tap-tempo icon; the main queue's time in tests.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    // Called whenever something shown changes (labels, the hand icon).
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    std::int64_t tempo() const { return tempo_; }
    // Clamped to 1 … 2000.
    void setTempo(std::int64_t tempo);
    std::int64_t decimalPortion() const { return decimalPortion_; }
    // Negative values stand for a leading zero: −5 reads ".05".
    void setDecimalPortion(std::int64_t portion);
    bool swipeEnabled() const { return swipeEnabled_; }
    void setSwipeEnabled(bool enabled) { swipeEnabled_ = enabled; }

    // "120", "120.5", "96.05".
    std::string tempoText() const;
    // The classical tempo word, with blanks for underscores ("Andante moderato").
    std::string classicalNameText() const;
    bool isHandIconVisible() const { return handIconVisible_; }

    // Touch input.
    void touchDown();
    void touchUp();
    void doLongPressAction();

    // Swipe input. `translationY` is the vertical movement since the last reset,
    // `velocityY` points per second, both positive downwards. Returns whether the
    // movement was used, in which case the caller resets its translation to zero.
    void panBegan();
    bool panChanged(double velocityY, double translationY);
    void panEnded();
    // A wheel notch or an arrow key: the tempo moves by `delta` at once, and the
    // delegate hears it once the input pauses, as after a swipe.
    void stepBy(std::int64_t delta);

    // The owner calls this on each tap-tempo tap: the hand icon shows and pulses
    // until the taps stop.
    void tapTempoActive();

    // For tests and the widget: the state of the timers.
    bool isHoldTimerRunning() const { return holdTimer_.isValid(); }
    std::int64_t tapCount() const { return tapCount_; }
    double swipeTempo() const { return swipeTempo_; }

  private:
    void tryLongPressAction(std::int64_t carriedTapCount);
    void pausedOnSwipe();
    void tapTempoFinished();
    void changed();

    TempoControlDelegate* delegate_ = nullptr;
    std::function<bool()> tapTempoAllowed_;
    std::function<double()> clock_;
    std::function<void()> onChange_;
    MainQueueTimer holdTimer_;
    MainQueueTimer swipeTimer_;
    bool swipeEnabled_ = true;
    std::int64_t tapCount_ = 0;
    double lastTapTimeStamp_ = 0;
    double swipeTempo_ = 120.0;
    std::int64_t tempo_ = 120;
    std::int64_t decimalPortion_ = 0;
    bool wasWorkingInTens_ = false;
    bool handIconVisible_ = false;
    // Lets the tap-tempo checks that are still queued see that the model is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
