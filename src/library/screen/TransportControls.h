// The controls of the playlist transport: start and stop, pause, next and
// previous item, the tap-to-start group for items that start on a tapped tempo,
// the mute toggle, and the tempo-percentage slider that plays the whole
// playlist faster or slower than written.
//
// The slider runs from 10 to 200 percent; only the whole part of its value is
// used, 100 is neutral, and a stored value below 50 is recalled as 100. Moving
// it never marks the loaded preset as changed. Mute acts on the mixer's master
// volume (the desktop has no device volume of ours to move). Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "engine/TapTempo.h"
#include "library/screen/LibraryScreenContext.h"

namespace tickora {

inline constexpr const char* kHoldPlayButtonTip = "Hold Play Button for Button Picker";

class TransportControls : public engine::TapTempoDelegate {
  public:
    static constexpr std::int64_t kSliderMinimum = 10;
    static constexpr std::int64_t kSliderMaximum = 200;
    static constexpr std::int64_t kSliderNeutral = 100;
    static constexpr std::int64_t kLowestRecalledSliderValue = 50;
    // The library screen's common settle delay.
    static constexpr double kSettleSeconds = 0.3;
    static constexpr double kHoldPlayTipSeconds = 8.0;

    explicit TransportControls(LibraryScreenContext& context);

    void toggleStartStop();
    void playButtonTouched();
    void pauseButtonTouched();
    // `fromButton` false: a key, a pedal, MIDI or a remote, which act only on a loaded item.
    void nextSongButtonTouched(bool fromButton);
    void previousSongButtonTouched(bool fromButton);
    void toggleMuting();

    // ------------------------------------------------------------ tap to start
    void setNumberOfTapsBeforePlaying(std::int64_t taps);
    void updateTapToShowTapToStartButton();
    void tapToShowTapToStartTouched();
    void tapToStartButtonTouched();
    void closeTapTempoView();
    void revealTapToStartButtonIfAppropriate();
    void tapTempoDetectedTempo(int) override {}
    void tapTempoReadyToPlayWithTempo(int tempo) override;
    void tapTempoTapsRemainingBeforePlay(int remaining) override;
    engine::TapTempo& tapTempo() { return tapTempo_; }
    bool isTapTempoGroupVisible() const { return tapTempoGroupVisible_; }

    // ------------------------------------------------------------ the percentage slider
    // Puts the slider (clamped to its range) without any of the release steps.
    void setSliderValue(float value);
    void setSliderTapEnabled(bool enabled);
    void tempoPercentageSliderChanged();
    void tempoPercentageSliderDidFinish();
    // "%ld%% of %ld =%ldbpm"; returns the tempo in use.
    std::int64_t updateTempoPercentageLabel();
    static std::string tempoPercentageLabelText(std::int64_t percent, std::int64_t underlyingTempo);
    void logInitialSliderPosition();
    void resetSliderToInitialPosition();
    void resetPercentageSliderTo100Percent();
    void recallPercentageSliderValue();
    void disablePercentageSlider();
    std::int64_t sliderPercent() const { return std::int64_t(c_.state.tempoPercentageSliderValue); }

  private:
    // The main screen sets the tempo again from the item's own tempo.
    void setTempoAgainFromUnderlyingTempo();
    bool guardsAllowStep(bool fromButton);

    LibraryScreenContext& c_;
    engine::TapTempo tapTempo_;
    bool tapTempoGroupVisible_ = false;
};

}  // namespace tickora
