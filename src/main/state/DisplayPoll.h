// The display loop of the main screen. The render callback never touches the
// interface: it moves counters and raises per-slot display flags in the engine
// record. Once per frame of the frame clock while playing (after the engine's
// events were handed over), this poll reads that record and copies the play
// position into the rhythm panels, the rates display and its LEDs, the progress
// bar and the big numbers.
//
// Each piece of work is gated by its flag, so a poll with no flag raised costs
// a few atomic loads, and only what changed is redrawn. The poll takes a flag
// and lowers it in one step (an atomic exchange), so a flag the audio thread
// raises while the poll works stands for the next poll; lowering one slot's flag
// leaves every other slot's as it is. Nothing here locks, and the poll reads
// neither the store nor any list of the engine. Main thread.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/EngineState.h"
#include "main/state/ChangePropagation.h"
#include "main/state/DisplayPollPort.h"
#include "main/state/PendulumAndProgress.h"
#include "platform/DispatchTimer.h"
#include "platform/FrameClock.h"

namespace tickora {

class AppData;

class DisplayPoll {
  public:
    static constexpr double kUIUpdateInterval = FrameClock::kFrameSeconds;
    // A fraction done of this much or more (or none: an endless item) shows as complete.
    static constexpr float kProgressCap = 2.0f;

    DisplayPoll(engine::EngineState& state, AppData& appData, PresetProgress& progress,
                ChangePropagation& changes);
    ~DisplayPoll();
    DisplayPoll(const DisplayPoll&) = delete;
    DisplayPoll& operator=(const DisplayPoll&) = delete;

    // Not owned; null: none.
    void setView(DisplayPollView* view) { view_ = view ? view : &noView_; }
    void setHost(DisplayPollHost* host) { host_ = host ? host : &noHost_; }

    // The poll on every frame: on while playing; off runs one last poll.
    void toggleUIUpdateTimerSetOn(bool on);
    bool uiUpdateTimerRunning() const { return frames_.wantsFrames(); }

    void uiUpdateCallback() { updateCountUIElements(); }
    // One poll.
    void updateCountUIElements();
    // Stopped: the rates show a zero note count over each rhythm's rate, and the
    // LEDs flash count 0.
    void updateRatesIfStopped();
    void updateStaticUI();
    void updatePresetLabel(const std::string& name);
    // The engine's cycle start of rhythm `line`: the panel's cycle counter.
    void newMetCycleStartedForMet(std::int64_t line);

  private:
    void updateProgress(std::size_t h, std::size_t longest);
    void updateRhythmPanel(std::size_t h, std::int64_t line, bool playing);
    void updateRates(std::size_t h, std::int64_t line, bool playing);

    engine::EngineState& st_;
    AppData& app_;
    PresetProgress& progress_;
    ChangePropagation& changes_;
    DetachedDisplayPollView noView_;
    DisplayPollView* view_ = &noView_;
    DetachedDisplayPollHost noHost_;
    DisplayPollHost* host_ = &noHost_;
    FrameClock::Client frames_;
    CancelToken alive_;
};

}  // namespace tickora
