// What the display poll copies the play position into, and what it asks of the
// main screen's other models. The view: the two rhythm panels, the rates
// display with its LEDs, the big numbers and the preset's title. The host: the
// repeats label and the count-down label (the timing concern), the tempo
// display, the practice log's record of the preset's name, and the reload of a
// rhythm change that waited for its line's cycle start. Every call defaults to
// nothing. The poll calls at most a few of these per tick and only for what
// changed, so views should redraw only what their arguments change.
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

    virtual void setBigNumbersPercentComplete(float /*fraction*/) {}

    // Rhythm panels (line 0 or 1).
    virtual void updateRhythmPanel(std::int64_t /*line*/, const RhythmPanelPosition& /*position*/) {}
    virtual void rebuildCalculatedLineViews(std::int64_t /*line*/) {}
    virtual void updateCurrentCycle(std::int64_t /*line*/, std::int64_t /*cycle*/) {}

    // The rates display and its LEDs. While playing they follow only when the
    // rates display shows numbers.
    virtual bool rateNumbersVisible() { return true; }
    virtual void updateRateForMet(std::int64_t /*line*/, std::int64_t /*notes*/,
                                  std::int64_t /*sixteenths*/) {}
    virtual void rotateLineForMet(std::int64_t /*line*/, double /*seconds*/) {}
    virtual void flashLedForMet(std::int64_t /*line*/, std::int64_t /*count*/, double /*decay*/) {}

    virtual void updatePresetTitle(const std::string& /*cleanedName*/) {}
};

class DisplayPollHost {
  public:
    virtual ~DisplayPollHost() = default;
    // The count-down label's time remaining, seconds.
    virtual double countDownTimeRemaining() { return 0.0; }
    virtual void refreshRepsLabel() {}
    // The tempo control and the library's tempo.
    virtual void updateTempoUI() {}
    // The practice log's record of the loaded preset's name.
    virtual void setCurrentPresetName(const std::string& /*name*/) {}
    // A rhythm change waiting for a cycle start of its line: the preset is loaded
    // again into the playing holder, the named lines rewound.
    virtual void reinitializePresetResettingMet0AndMet1(bool /*met0*/, bool /*met1*/) {}
    virtual void computeMetronomeTiming() {}
    // The engine swapped the changed lines in on the cycle's first frame itself;
    // the screen has caught up, and nothing is loaded or timed again.
    virtual bool rhythmChangeAppliedByEngine(bool /*met0*/, bool /*met1*/) { return false; }
};

}  // namespace tickora
