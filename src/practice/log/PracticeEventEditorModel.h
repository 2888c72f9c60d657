// The practice-event strip on the main screen without widgets: the cumulative
// timer (today's practice, practice since the last reset, or a plain stopwatch),
// the small ring that compares today with the previous day of practice, and the
// popover's choices. The strip widget (views/PracticeEventEditor) draws what the
// port is told and hands taps back here; the carousel beside the timer has a
// model of its own (PracticeEventCarouselModel).
//
// The timer re-sums from the log on start-up (4 s late, so launch stays quick),
// after events change (0.3 s late, and only once playing stops), when the
// application becomes active and when the type changes or is reset. While the
// metronome plays the label counts on by itself and the ring moves one second
// per second; both ticks are DispatchTimers on the main queue.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "platform/DispatchTimer.h"
#include "platform/NotificationCenter.h"

namespace tickora {

inline constexpr const char* kDefault_PracticeEvent_TimerType = "kDefault_PracticeEvent_TimerType";
inline constexpr const char* kDefault_PracticeEvent_TimerLastResetDate = "kDefault_PracticeEvent_TimerLastResetDate";

class PracticeEventEditorModel {
  public:
    enum TimerType : std::int64_t { PracticeToday = 0, PracticeSinceReset = 1, Stopwatch = 2 };
    static constexpr double kPadding = 5.0;
    static constexpr double kStartUpDelay = 4.0;
    static constexpr double kEventsChangedDelay = 0.3;
    static constexpr double kTickInterval = 1.0;
    static constexpr double kLayoutDelay = 0.8;
    static constexpr const char* kGoalPassedMark = "✓";
    static constexpr std::array<const char*, 3> kTimerTypeTitles = {"Practice Today", "Practice Since Reset",
                                                                     "Stopwatch"};

    // What the strip widget shows.
    class Port {
      public:
        virtual ~Port() = default;
        virtual void setTimerText(const std::string& text) = 0;
        // The ring: its maximum and value, whether today passed the goal (green
        // with the mark) or not (the primary button colour).
        virtual void setProgress(double goal, double value, bool goalPassed) = 0;
        // The background flashes in the primary button colour and fades back.
        virtual void flashNewEvent() = 0;
        virtual void scrollToLatestEvent() = 0;
    };

    // Where the sums come from; by default the practice log's store, off the
    // main thread. Each completion may run on any thread.
    struct Sums {
        std::function<void(Date from, Date to, std::function<void(std::int64_t)>)> totalLogged;
        // Today's total and the total of the last earlier day with practice (0 without one).
        std::function<void(std::function<void(double today, double previousDay)>)> todayAndPreviousDay;
    };
    static Sums storeSums();

    explicit PracticeEventEditorModel(Port* port, Sums sums = storeSums());
    ~PracticeEventEditorModel();
    PracticeEventEditorModel(const PracticeEventEditorModel&) = delete;
    PracticeEventEditorModel& operator=(const PracticeEventEditorModel&) = delete;

    // "59m59s", "1h00m00s", "10h00m00s", "59s"; negative or not a number gives "00s".
    static std::string timerText(double seconds);
    // The popover's type button title: the type's title, or "error" outside the list.
    static std::string titleForTimerType(std::int64_t type);
    // The popover's action sheet index to a type: 2 and 1 stay, anything else is 0.
    static std::int64_t timerTypeForChosenIndex(std::int64_t index);
    // The popover's practice-log buttons (tags 100, 101, 102) to filter types 0, 1, 2.
    static std::optional<std::int64_t> filterTypeForButtonTag(std::int64_t tag);

    // --- called by the main screen
    void showNewEvent();
    void timerTypeChangedTo(std::int64_t type);
    void resetCumulativeTimer();

    // --- transport and store notifications
    void startTimer();
    void stopTimer();
    void pauseTimer();
    void unPauseTimer();
    void practiceEventsChanged();
    void refreshCumulativeTimer();
    void updatePracticeTimeForToday();
    void progressViewSetGoal(double goal, double currentValue);
    void updateProgressView();

    std::int64_t timerLogType() const { return timerLogType_; }
    Date timerLastReset() const { return timerLastReset_; }
    std::int64_t practiceTimeForToday() const { return practiceTimeForToday_; }
    bool todayProgressNeedsUpdate() const { return mTodayProgressNeedsUpdate; }
    // The stopwatch label's time and whether it counts.
    double stopwatchSeconds() const;
    bool stopwatchCounting() const { return runningSince_.has_value(); }
    std::string currentTimerText() const { return timerText(stopwatchSeconds()); }
    double progressGoal() const { return ringGoal_; }
    double progressValue() const { return ringValue_; }
    bool goalPassed() const { return goalPassed_; }
    bool progressTickRunning() const { return uiUpdateTimer_ && uiUpdateTimer_->isValid(); }

  private:
    void observeNotifications();
    void setStopwatch(double seconds, bool start);
    void startLabel();
    void pauseLabel();
    void resetLabel() { setStopwatch(0, false); }
    void stopProgressTick();
    void showTimerText();
    void storeTypeAndResetDate();

    Port* port_;
    Sums sums_;
    std::int64_t timerLogType_ = PracticeToday;
    Date timerLastReset_;
    std::int64_t practiceTimeForToday_ = 0;
    // Each re-sum's number: a worker's answer applies only if no newer sum was
    // asked for meanwhile (a type change or reset must not be undone by a late
    // answer to an older question).
    std::uint64_t sumGeneration_ = 0;
    bool mTodayProgressNeedsUpdate = false;

    double stopwatchBase_ = 0;
    std::optional<double> runningSince_;
    std::shared_ptr<DispatchTimer> labelTimer_;
    std::shared_ptr<DispatchTimer> uiUpdateTimer_;

    double ringGoal_ = 100;
    double ringValue_ = 67;
    bool goalPassed_ = false;

    // Completions of background sums check it, so none reaches a model that is gone.
    CancelToken alive_;
    std::vector<ScopedObserver> observers_;
};

}  // namespace tickora
