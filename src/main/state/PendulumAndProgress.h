// The two thin visual aids that follow playback on the main screen, without Qt:
// the pendulum, a white bar that crosses the metronome area once per pulse and
// comes back on the next, and the progress bar, which shows how much of the
// loaded preset (its repeats or its timer) is still to play: full at the start,
// emptying as it runs, empty for a preset without end and whenever stopped.
// Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "engine/EngineState.h"

namespace tickora {

struct PendulumFrame {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    friend bool operator==(const PendulumFrame&, const PendulumFrame&) = default;
};

// What the pendulum model asks of its bar.
class PendulumView {
  public:
    virtual ~PendulumView() = default;
    virtual void setPendulumAlpha(double /*alpha*/) = 0;
    virtual void setPendulumFrame(const PendulumFrame& /*frame*/) = 0;
    // A linear glide of the bar to `x` over `seconds`, from where it stands.
    virtual void animatePendulumToX(double /*x*/, double /*seconds*/) = 0;
    // The width the bar crosses: the metronome area's.
    virtual double pendulumTravelWidth() = 0;
};

// Before the screen attaches: there is no pendulum to move.
class DetachedPendulumView final : public PendulumView {
  public:
    void setPendulumAlpha(double) override {}
    void setPendulumFrame(const PendulumFrame&) override {}
    void animatePendulumToX(double, double) override {}
    double pendulumTravelWidth() override { return {}; }
};

class Pendulum {
  public:
    static constexpr int kTag = 111000;
    // The pendulum settings that show it: 1 pendulum, 3 pendulum and beat LEDs.
    static bool showsPendulum(std::int64_t pendulumType) { return pendulumType == 1 || pendulumType == 3; }

    explicit Pendulum(const engine::EngineState& state) : state_(state) {}

    // Not owned; null: none.
    void setView(PendulumView* view) { view_ = view ? view : &noView_; }

    // The bar as made at view set-up: a small square, hidden.
    void setupPendulum();
    void resetPendulumFrame();
    // Playing starts: the first sweep runs from left to right.
    void playbackStarted();
    // A beat: the bar crosses once over the current holder's pulse.
    void movePendulum(std::int64_t pendulumType);
    // Playing stopped.
    void hidePendulum() { view_->setPendulumAlpha(0.0); }

    bool mPendulumIsMovingLeft = false;
    double mPendulumWidth = 2.0;
    double mPendulumHeight = 63.0;
    double mPendulumYOrigin = 0.0;

  private:
    const engine::EngineState& state_;
    DetachedPendulumView noView_;
    PendulumView* view_ = &noView_;
};

class PresetProgressView {
  public:
    virtual ~PresetProgressView() = default;
    // 0 (empty) to 1 (full).
    virtual void setPresetProgress(float /*progress*/) = 0;
};

// Before the screen attaches: there is no progress bar to fill.
class DetachedPresetProgressView final : public PresetProgressView {
  public:
    void setPresetProgress(float) override {}
};

class PresetProgress {
  public:
    explicit PresetProgress(const engine::EngineState& state) : state_(state) {}
    void setView(PresetProgressView* view) { view_ = view ? view : &noView_; }

    // `fractionDone`: the part of the preset played (1 for a preset without end).
    void moveProgressBarToPercentComplete(float fractionDone);

  private:
    const engine::EngineState& state_;
    DetachedPresetProgressView noView_;
    PresetProgressView* view_ = &noView_;
};

// The three lines under the big numbers: the preset's name, the repeat or
// counter text and the tempo ("120 BPM").
std::string textForBigNumberDetailsWithRepOrCounter(const std::string& presetName,
                                                    const std::string& repOrCounter,
                                                    std::int64_t tempoBeingUsed);

}  // namespace tickora
