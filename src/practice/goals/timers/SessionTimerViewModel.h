// The practice-session countdown, without widgets: hours, minutes and seconds
// dialled on wheels, an alarm sound, Start, Pause, Resume and Cancel. Every
// second it posts the time left ("timerSecondElapsed", "timeRemaining"), which
// the main screen shows on a bar button; at zero it calls `onTimerComplete`,
// through which the main screen plays the alarm. One model lives for the whole
// run (MainSessionTimer::model), so the countdown goes on while the page is
// closed; the start and length are kept in user defaults so that becoming
// active again (or a relaunch) restores it.
//
// What the stored pair means: a running countdown stores when it (re)started
// and how many seconds it had then. Pause keeps only the seconds left (no
// start), Cancel clears both, so an activation neither restarts a paused nor a
// cancelled countdown, and after Resume it restores exactly what was left.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Date.h"
#include "platform/DispatchTimer.h"
#include "platform/Observable.h"

namespace tickora {

class SessionTimerViewModel : public ObservableObject {
  public:
    enum class TimerState { active = 0, paused = 1, resumed = 2, cancelled = 3 };

    static constexpr const char* kAlarmSoundIndexKey = "SessionAlarmSoundIndex";
    static constexpr const char* kTimerStartTimeKey = "sessionTimerStartTime";
    static constexpr const char* kTimerDurationKey = "sessionTimerDuration";
    static constexpr const char* kUserSelectedStartDuration = "sessionStartDuration";
    static constexpr std::int64_t kMaximumDuration = 31600;
    static constexpr const char* kAlarmSoundTitles[2] = {"Kitchen Timer", "Meditation Bell"};

    SessionTimerViewModel();
    ~SessionTimerViewModel() override;

    std::function<void()> onTimerComplete;

    std::int64_t alarmSoundIndex() const;
    void setAlarmSoundIndex(std::int64_t index);
    Binding<std::int64_t> alarmSoundIndexBinding();

    Published<std::int64_t> selectedHoursAmount{this, 0};
    Published<std::int64_t> selectedMinutesAmount{this, 20};
    Published<std::int64_t> selectedSecondsAmount{this, 0};
    const std::string timerStartTimeKey = kTimerStartTimeKey;
    const std::string timerDurationKey = kTimerDurationKey;
    const std::string userSelectedStartDuration = kUserSelectedStartDuration;
    Published<TimerState> state{this, TimerState::cancelled};
    Published<std::int64_t> secondsToCompletion{this, 0};
    Published<float> progress{this, 0};
    Published<Date> completionDate;

    // The page's buttons: each assigns the state and runs its consequences.
    void setState(TimerState next);
    void loadTimerSettings();
    void userDidUpdateTimer();
    void resumeTimerIfNeeded();

    std::int64_t totalSelectedSeconds() const;
    // "20:00", "01:05", "1:00:00", "10:20:30"; empty for 0.
    static std::string timeRemainingText(std::int64_t seconds);
    // The page's own text, hours always shown: "00:20:00".
    static std::string pageTimeText(std::int64_t seconds);
    bool isTicking() const { return timer_ && timer_->isValid(); }
    // The length the ring measures against: the countdown's full length.
    std::int64_t ringTotal() const { return ringTotal_; }

  private:
    void stateDidChange();
    void startTicking();
    void storeRunningPair();
    void tickOnce();
    void postTimeRemaining();
    void updateCompletionDate();
    void invalidateTimer();

    std::shared_ptr<DispatchTimer> timer_;
    std::int64_t ringTotal_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The application's one session timer, and the alarm sound setting read directly.
class MainSessionTimer {
  public:
    static SessionTimerViewModel& model();
    static std::int64_t alarmSoundIndex();
    static constexpr const char* alarmSoundIndexKey() { return SessionTimerViewModel::kAlarmSoundIndexKey; }
    // Installs the activation hook (the countdown restored each time the
    // application becomes active).
    static void install();
    static void resetForTesting();
};

}  // namespace tickora
