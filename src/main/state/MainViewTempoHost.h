// What the tempo setter and the display poll ask of the main screen's other
// models, answered by them: the timing and repeats, the transport, the practice
// log, the count-down label and the loader; and, for the concerns built beside
// this one (repeats, saving, re-initialising after an edit, the practice log's
// name), the screen's operations. Main thread.
#pragma once

#include "main/state/DisplayPollPort.h"
#include "main/state/MainViewContext.h"
#include "main/state/TempoSetterPorts.h"

namespace tickora {

class PracticeLogger;
class TimerLabel;
class TimingAndRepeats;
class Transport;

class MainViewTempoHost : public TempoTimingPort, public DisplayPollHost {
  public:
    MainViewTempoHost(MainViewContext& context, TimingAndRepeats& timing, Transport& transport,
                      PracticeLogger& logger, TimerLabel& countDownLabel)
        : c_(context),
          timing_(timing),
          transport_(transport),
          logger_(logger),
          countDownLabel_(countDownLabel) {}

    // ------------------------------------------------------------ the tempo setter's
    void addToPracticeLog() override;
    void updateTempo() override;
    void updateTempoForHolder(std::size_t holder) override;
    void computeMetronomeTiming() override;
    void computeMetronomeTimingForHolder(std::size_t holder, std::int64_t previousTempo) override;
    void stageTempoForNextCycle(std::int64_t previousTempo) override;
    void stagedTempoInstalled() override;
    std::optional<double> secondsSinceLastPlayedOrChangedTempo() override;
    void resetMetronomeAlsoResetRepsAndTimer(bool reps) override;
    void initializePreset() override;
    void resetMetronome() override;
    void toggleStartStop() override;
    void playTapTempoSound() override;
    void tellCurrentPresetToLoop() override;
    void updatePreset(Preset& preset) override;

    // ------------------------------------------------------------ the display poll's
    double countDownTimeRemaining() override;
    void refreshRepsLabel() override;
    void updateTempoUI() override;
    void setCurrentPresetName(const std::string& name) override;
    void reinitializePresetResettingMet0AndMet1(bool met0, bool met1) override;
    bool rhythmChangeAppliedByEngine(bool met0, bool met1) override;

  private:
    MainViewContext& c_;
    TimingAndRepeats& timing_;
    Transport& transport_;
    PracticeLogger& logger_;
    TimerLabel& countDownLabel_;
};

}  // namespace tickora
