// The main screen's side of the engine's timing: the tempo of each holder, the
// timing computed from it, the latency of the output route, the repeats and
// count-down timer that end an item, the timer label's texts, and the playlist
// flags that decide what happens at the end of an item. The frame arithmetic
// itself is the engine's (TempoTiming); the holder contents are the loader's.
// Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "main/state/CountDownTimerUtility.h"
#include "main/state/MainViewContext.h"
#include "main/state/TimerLabel.h"

namespace tickora {

inline constexpr const char* kNameOfOutputDevice = "kNameOfOutputDevice";
inline constexpr const char* kNameOfPortForOutputDevice = "kNameOfPortForOutputDevice";

class TimingAndRepeats : public TimerLabelDelegate {
  public:
    // What a wireless route (Bluetooth, AirPlay) delays the sound by.
    static constexpr float kWirelessLatencySeconds = 0.16f;

    // `timerLabel` is the screen's count-down label, which this serves as delegate.
    TimingAndRepeats(MainViewContext& context, TimerLabel& timerLabel);

    // ------------------------------------------------------------ tempo and timing
    void updateTempo();
    void updateTempoForHolder(std::size_t holder);
    void updateTempoUI();
    void computeMetronomeTiming();
    void resetTemposForBothHolders();
    void computeMetronomeTimingForHolder(std::size_t holder) { computeMetronomeTimingForHolder(holder, 0); }
    // With `previousTempo` (the displayed BPM before a change, 0: none) the play
    // position stays at the same musical point.
    void computeMetronomeTimingForHolder(std::size_t holder, std::int64_t previousTempo);
    void markThatTempoRecalcHappened();
    // The current holder's timing at its tempo, for the engine to install on the
    // first frame of the next cycle of the longest line; and, once it has, what
    // the main thread does after a full computation.
    void stageTempoForNextCycle(std::int64_t previousTempo);
    void stagedTempoInstalled();
    // The route's latency; also the observer of route changes.
    void updateUILatency();

    // ------------------------------------------------------------ repeats and timer
    void updateRepeats();
    void updateRepeatsForHolder(std::size_t holder);
    void refreshRepsLabel();
    void updateCountDownTimer();
    // The loader's settings of the label: a count-down of `seconds`, counting up,
    // or back to the start counting on (the next item).
    void showCountDownTime(std::int64_t seconds);
    void resetCountDownLabel();
    void restartCountDownLabel();

    // The label's text: "Stopping..." at the end of a count-down, else the time
    // as "07s", "01m35s", "1h02m05s" or "25h00m00s".
    std::optional<std::string> customTextForTime(TimerLabel& label, double time) override;
    void countDownFinished(TimerLabel& label) override;
    static std::string timerText(double seconds);

    // ------------------------------------------------------------ end of an item in a playlist
    void updateAutoAdvanceContinuePlaying(bool continuePlaying);
    void updateNextAvailableItemWillPlayWhenReached(bool willPlay);
    void autoAdvanceEnded();
    void updateAutoAdvanceSoundInState();

    // Called when the timer label's count-down ends the item.
    void setStopAtEndOfCountOff(std::function<void()> stop) { stopAtEndOfCountOff_ = std::move(stop); }

  private:
    // The global state's figures that follow from a holder's timing.
    void publishTimingFigures();

    MainViewContext& c_;
    TimerLabel& timerLabel_;
    std::function<void()> stopAtEndOfCountOff_;
};

}  // namespace tickora
