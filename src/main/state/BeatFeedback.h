// The beat shown as well as heard. The render callback sends two events from
// the audio thread: a sixteenth tick of rhythm 1 (with its place in the bar)
// and a beat flash every `flashPeriod` sixteenths. They leave the audio thread
// through the engine's event queue; here each is re-posted on the main queue
// `UILatency` seconds later, so the picture matches what the listener hears
// through a slow output. A tick moves the pendulum on each pulse and, on each
// beat, flashes the big numbers, the time signature's rate and the LED row,
// and writes the repetition counter; a beat flash flashes the whole screen or
// the play buttons.
//
// This model also keeps whether the big numbers and the rates display show
// while playing, and answers the rates display as its delegate. It is a part of
// the main screen's model; the screen implements the view. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "main/state/RatesDisplayModel.h"
#include "platform/DispatchTimer.h"

namespace tickora {

namespace engine {
class EngineState;
}

class BeatFeedbackView {
  public:
    virtual ~BeatFeedbackView() = default;
    virtual void movePendulum() = 0;

    // The big numbers display.
    virtual void flashBigNumber(std::int64_t /*number*/, double /*secondsPerNumber*/,
                                std::int64_t /*maxNumber*/) = 0;
    virtual void setBigNumbersCounterText(const std::string& /*text*/) = 0;
    virtual void setBigNumbersDisplayVisibility(double /*visibility*/) = 0;
    virtual void setBigNumbersPinned(bool /*pinned*/) = 0;
    virtual void bigNumbersDemoDisplay() = 0;
    // Visibility 1 now, then down to 0 over `seconds`.
    virtual void previewBigNumbers(double /*seconds*/) = 0;
    // The mixer's big-numbers fader, 0 to 100.
    virtual void setBigNumbersFader(double /*value*/) = 0;

    // The rates display.
    virtual void ratesUpdateRateForMet(std::int64_t /*line*/, std::int64_t /*rate*/,
                                       std::int64_t /*base*/) = 0;
    virtual void ratesFlashLedForMet(std::int64_t /*line*/, std::int64_t /*count*/, double /*decay*/) = 0;
    virtual void ratesRotateLineForMet(std::int64_t /*line*/, double /*seconds*/) = 0;
    virtual void setRatesDisplayHidden(bool /*hidden*/) = 0;
    // Fills the whole screen, the pattern area or the library pane, then lays it out.
    virtual void placeRatesDisplay(RatesDisplayPosition /*position*/) = 0;

    // The LED row under the pendulum.
    virtual void ledDisplayFlashLedForCount(std::int64_t /*count*/, double /*decay*/) = 0;

    // The beat flash: the screen's flash view at `alpha`, fading to 0 over
    // `fadeSeconds`; or the start/stop buttons (the screen's, the library's and
    // the tempo keypad's), each fading over `decay`.
    virtual void flashScreenView(double /*alpha*/, double /*fadeSeconds*/) = 0;
    virtual void flashButtonsWithDecay(double /*decay*/) = 0;

    // A heads-up message shown `afterDelay` seconds from now for `displayTime`.
    virtual void showInfoHUD(const std::string& /*title*/, const std::string& /*description*/,
                             double /*displayTime*/, double /*afterDelay*/) = 0;
    virtual void showLibraryIfNotVisible() = 0;
    virtual void toggleStartStop() = 0;
    // The library's refresh of the loaded item, then the quick-settings buttons.
    virtual void refreshLibraryLoadedItem() = 0;
    virtual void configureQuickSettingsButtons() = 0;
};

class BeatFeedback : public RatesDisplayViewDelegate {
  public:
    static constexpr double kScreenFlashAlpha = 0.9;
    static constexpr double kScreenFlashSeconds = 0.3;
    static constexpr double kBigNumbersPreviewSeconds = 1.8;
    static constexpr double kHUDSeconds = 1.0;
    static constexpr double kHUDDelay = 0.2;
    static constexpr double kPlaceInLibraryDelay = 0.1;

    BeatFeedback(engine::EngineState& state, BeatFeedbackView& view);
    ~BeatFeedback() override;
    BeatFeedback(const BeatFeedback&) = delete;
    BeatFeedback& operator=(const BeatFeedback&) = delete;

    // The engine's events, as they reach the main thread. `sixteenth` is rhythm
    // 1's sixteenth in the bar at the tick.
    void flashLEDfor16thPartial(std::int64_t sixteenth);
    void flashScreen();

    // The rates display's demonstration content, shown in the settings while stopped.
    void loadLedDisplay();

    double bigNumbersAlphaValue() const { return mBigNumbersAlpha; }
    bool rateNumbersVisible() const { return mRateNumbersVisible; }
    void bigNumbersAlpha(double alpha);
    void showRatesUI(bool show);
    void toggleBigNumbers();
    void storeBigNumbersSettings();
    void turnRatesDisplayOn(bool on);
    void checkVisualizerIsVisible();

    // RatesDisplayViewDelegate.
    void ratesViewTapped() override;
    void ratesPositionChangedWithPosition(std::int64_t position) override;
    std::shared_ptr<Preset> getLoadedPreset() override;
    void refreshLoadedItem() override;

  private:
    void afterUILatency(std::function<void()> block);
    void showBeat(std::int64_t sixteenth);
    void showRepeatCounter();

    engine::EngineState& st_;
    BeatFeedbackView& view_;
    double mBigNumbersAlpha;
    bool mRateNumbersVisible = false;
    CancelToken alive_;
};

}  // namespace tickora
