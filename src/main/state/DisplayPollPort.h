// What the display poll copies the play position into, and what it asks of the
// main screen's other models. The view: the two rhythm panels, the rates
// display with its LEDs, the big numbers and the preset's title. The host: the
// repeats label and the count-down label (the timing concern), the tempo
// display, the practice log's record of the preset's name, and the reload of a
// rhythm change that waited for its line's cycle start. Each is answered by its
// one implementer (the screen, the controller's host); until they attach the
// poll talks to the detached stand-ins below. The poll calls at most a few of these per tick and only for
// what changed, so views should redraw only what their arguments change.
#pragma once

#include <cstdint>
#include <string>

namespace tickora {

// What a rhythm panel shows of its line's play position.
struct RhythmPanelPosition {
    bool isPlaying = false;
    std::int64_t current16thNoteInList = 0;
    std::int64_t totalCountsPlayed = 0;
    bool noteIsMuted = false;
};

class DisplayPollView {
  public:
    virtual ~DisplayPollView() = default;

    virtual void setBigNumbersPercentComplete(float /*fraction*/) = 0;

    // Rhythm panels (line 0 or 1).
    virtual void updateRhythmPanel(std::int64_t /*line*/, const RhythmPanelPosition& /*position*/) = 0;
    virtual void rebuildCalculatedLineViews(std::int64_t /*line*/) = 0;
    virtual void updateCurrentCycle(std::int64_t /*line*/, std::int64_t /*cycle*/) = 0;

    // The rates display and its LEDs. While playing they follow only when the
    // rates display shows numbers.
    virtual bool rateNumbersVisible() = 0;
    virtual void updateRateForMet(std::int64_t /*line*/, std::int64_t /*notes*/,
                                  std::int64_t /*sixteenths*/) = 0;
    virtual void rotateLineForMet(std::int64_t /*line*/, double /*seconds*/) = 0;
    virtual void flashLedForMet(std::int64_t /*line*/, std::int64_t /*count*/, double /*decay*/) = 0;

    virtual void updatePresetTitle(const std::string& /*cleanedName*/) = 0;
};

// Before the screen attaches: the play position is written nowhere (the rate numbers count as visible).
class DetachedDisplayPollView final : public DisplayPollView {
  public:
    void setBigNumbersPercentComplete(float) override {}
    void updateRhythmPanel(std::int64_t, const RhythmPanelPosition&) override {}
    void rebuildCalculatedLineViews(std::int64_t) override {}
    void updateCurrentCycle(std::int64_t, std::int64_t) override {}
    bool rateNumbersVisible() override { return true; }
    void updateRateForMet(std::int64_t, std::int64_t, std::int64_t) override {}
    void rotateLineForMet(std::int64_t, double) override {}
    void flashLedForMet(std::int64_t, std::int64_t, double) override {}
    void updatePresetTitle(const std::string&) override {}
};

class DisplayPollHost {
  public:
    virtual ~DisplayPollHost() = default;
    // The count-down label's time remaining, seconds.
    virtual double countDownTimeRemaining() = 0;
    virtual void refreshRepsLabel() = 0;
    // The tempo control and the library's tempo.
    virtual void updateTempoUI() = 0;
    // The practice log's record of the loaded preset's name.
    virtual void setCurrentPresetName(const std::string& /*name*/) = 0;
    // A rhythm change waiting for a cycle start of its line: the preset is loaded
    // again into the playing holder, the named lines rewound.
    virtual void reinitializePresetResettingMet0AndMet1(bool /*met0*/, bool /*met1*/) = 0;
    virtual void computeMetronomeTiming() = 0;
    // The engine swapped the changed lines in on the cycle's first frame itself;
    // the screen has caught up, and nothing is loaded or timed again.
    virtual bool rhythmChangeAppliedByEngine(bool /*met0*/, bool /*met1*/) = 0;
};

// Before the main screen controller attaches: nothing to refresh or log.
class DetachedDisplayPollHost final : public DisplayPollHost {
  public:
    double countDownTimeRemaining() override { return {}; }
    void refreshRepsLabel() override {}
    void updateTempoUI() override {}
    void setCurrentPresetName(const std::string&) override {}
    void reinitializePresetResettingMet0AndMet1(bool, bool) override {}
    void computeMetronomeTiming() override {}
    bool rhythmChangeAppliedByEngine(bool, bool) override { return {}; }
};

}  // namespace tickora
