// The displays of the main screen that follow the music: the big-numbers
// overlay, the rates display, the beat LED row, the pendulum, the preset's
// progress bar and the screen flash, with the two rhythm panels they share the
// play position with. This is the glue between those widgets and the Qt-free
// models that drive them:
//   - the display poll (each frame while playing) copies the play position in
//     through the DisplayPollView calls, each of which touches only the widget
//     it names and only when its value changed;
//   - the engine's beat events reach BeatFeedback, owned here, which shows them
//     after the output latency through the BeatFeedbackView calls;
//   - the layout pass places every display from the screen's frames.
// The screen widget builds one, hands it its panels and forwards its port's
// calls. Main thread.
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/EngineState.h"
#include "engine/views/BigNumbersDisplayModel.h"
#include "main/state/BeatFeedback.h"
#include "main/state/DisplayPollPort.h"
#include "main/state/MainLayoutGeometry.h"
#include "main/state/PendulumAndProgress.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Animator.h"

namespace tickora {

class BigNumbersDisplayView;
class LEDdisplay;
class MainScreenViewController;
class MetronomeView;
class PendulumBar;
class PresetProgressBar;
class RatesDisplayView;
class StyledView;
struct MainViewProperties;

// The mixer's position of the big-numbers fader.
inline constexpr std::int64_t kBigNumbersFaderPosition = 31;

class MainScreenDisplays : public BeatFeedbackView,
                           public BigNumbersDisplayViewDelegate,
                           public RatesDisplayViewDelegate {
  public:
    // The screen flash's colour (a pale cyan), shown at 0.9 and fading over 0.3 s.
    static QColor screenFlashColor() { return QColor::fromRgbF(0.804, 0.996, 0.996); }

    // The displays are made inside `screen`'s view, over its other views; the
    // pendulum crosses `anchor`, the visible scrolling area. They read `engine`,
    // the engine's state, when the screen already has it; until one is
    // attached, a resting state of their own.
    MainScreenDisplays(MainScreenViewController& screen, QWidget* anchor,
                       std::array<MetronomeView*, 2> panels, engine::EngineState* engine = nullptr);
    ~MainScreenDisplays() override;
    MainScreenDisplays(const MainScreenDisplays&) = delete;
    MainScreenDisplays& operator=(const MainScreenDisplays&) = delete;

    // The engine's record the beat feedback reads, and the screen's remembered
    // visibilities that the transport restores on each start. Until attached,
    // the feedback reads a silent record of its own.
    // The pendulum's model moves the bar on each pulse.
    void attachEngine(engine::EngineState& state, MainViewProperties* properties, Pendulum* pendulum);
    BeatFeedback& feedback() { return *feedback_; }

    // ------------------------------------------------------------ the widgets (tests read them)
    BigNumbersDisplayView* bigNumbersDisplay() const { return bigNumbers_; }
    RatesDisplayView* ratesDisplay() const { return rates_; }
    LEDdisplay* ledDisplay() const { return leds_; }
    PendulumBar* pendulum() const { return pendulum_; }
    PresetProgressBar* presetProgressView() const { return progress_; }
    QWidget* screenFlashView() const;

    // ------------------------------------------------------------ layout
    void applyLayout(const MainLayoutFrames& frames);
    // The rates display fills the whole screen, the rhythm area or the library pane.
    void placeRatesDisplay(RatesDisplayPosition position) override;
    // The rates display lays out again (its type and numbers may have changed).
    void layoutChanged();
    // The overlays stay over every other view of the screen.
    void raiseOverlays();

    // ------------------------------------------------------------ what the display poll writes
    void setBigNumbersPercentComplete(float fraction);
    void updateRhythmPanel(std::int64_t line, const RhythmPanelPosition& position);
    void rebuildCalculatedLineViews(std::int64_t line);
    void updateCurrentCycle(std::int64_t line, std::int64_t cycle);
    bool rateNumbersVisible() const { return feedback_->rateNumbersVisible(); }
    void updateRateForMet(std::int64_t line, std::int64_t notes, std::int64_t sixteenths);
    void rotateLineForMet(std::int64_t line, double seconds);
    void flashLedForMet(std::int64_t line, std::int64_t count, double decay);

    // ------------------------------------------------------------ what the transport and a load show
    void bigNumbersAlpha(double alpha);
    void showRatesUI(bool show);
    void clearBigNumbersDisplay();
    void flashScreen() { feedback_->flashScreen(); }
    void flashLEDfor16thPartial(std::int64_t sixteenth) { feedback_->flashLEDfor16thPartial(sixteenth); }
    void updateRatesDisplayForEmptyMet(bool rhythm2IsEmpty, bool timeSigAs3rdRate);
    void updateLedTimeSig(std::int64_t top, std::int64_t barlineBottom);
    void updateBigNumbers(const std::string& presetName, const std::string& tempoText);
    // The loaded preset's polyrhythm visuals switch the rates display on or off.
    void configureQuickSettingsButtons() override;
    void toggleBigNumbers() override;
    // The mixer's big-numbers button: shows the display (when hidden) as it
    // would look playing, with its settings.
    void bigNumberModeButtonTouched();
    void setBigNumbersPositionTo(std::int64_t position) override;

    // ------------------------------------------------------------ BeatFeedbackView
    void movePendulum() override;
    void flashBigNumber(std::int64_t number, double secondsPerNumber, std::int64_t maxNumber) override;
    void setBigNumbersCounterText(const std::string& text) override;
    void setBigNumbersDisplayVisibility(double visibility) override;
    void setBigNumbersPinned(bool pinned) override;
    void bigNumbersDemoDisplay() override;
    void previewBigNumbers(double seconds) override;
    void ratesUpdateRateForMet(std::int64_t line, std::int64_t rate, std::int64_t base) override;
    void ratesFlashLedForMet(std::int64_t line, std::int64_t count, double decay) override;
    void ratesRotateLineForMet(std::int64_t line, double seconds) override;
    void setRatesDisplayHidden(bool hidden) override;
    void ledDisplayFlashLedForCount(std::int64_t count, double decay) override;
    void flashScreenView(double alpha, double fadeSeconds) override;
    void flashButtonsWithDecay(double decay) override;
    void showInfoHUD(const std::string& title, const std::string& description, double displayTime,
                     double afterDelay) override;
    void showLibraryIfNotVisible() override;
    void toggleStartStop() override;
    // The mixer's big-numbers fader follows the display's opacity.
    void setBigNumbersFader(double value) override;
    // The library marks the loaded item again.
    void refreshLibraryLoadedItem() override;

    // ------------------------------------------------------------ BigNumbersDisplayViewDelegate
    void bigNumbersScreenButtonTouched() override { toggleStartStop(); }
    void togglePause() override;
    bool metronomeIsPlaying() const override;
    bool metronomeIsPaused() const override;

    // ------------------------------------------------------------ RatesDisplayViewDelegate
    // The feedback model answers; it is made again when the engine is attached.
    void ratesViewTapped() override { feedback_->ratesViewTapped(); }
    void ratesPositionChangedWithPosition(std::int64_t position) override {
        feedback_->ratesPositionChangedWithPosition(position);
    }
    std::shared_ptr<Preset> getLoadedPreset() override { return feedback_->getLoadedPreset(); }
    void refreshLoadedItem() override { feedback_->refreshLoadedItem(); }

    // Other start/stop buttons that flash with the beat (the open tempo keypad's).
    void setExtraBeatFlash(std::function<void(double)> flash) { extraBeatFlash_ = std::move(flash); }

  private:
    void makeFeedback(engine::EngineState& state);
    void rememberVisibilities();

    MainScreenViewController& screen_;
    std::array<MetronomeView*, 2> panels_;
    std::unique_ptr<engine::EngineState> idleState_;
    engine::EngineState* state_ = nullptr;
    MainViewProperties* properties_ = nullptr;
    Pendulum* pendulumModel_ = nullptr;
    std::unique_ptr<BeatFeedback> feedback_;

    BigNumbersDisplayView* bigNumbers_ = nullptr;
    RatesDisplayView* rates_ = nullptr;
    LEDdisplay* leds_ = nullptr;
    PendulumBar* pendulum_ = nullptr;
    PresetProgressBar* progress_ = nullptr;
    StyledView* screenFlash_ = nullptr;
    MainLayoutFrames frames_;
    bool laidOut_ = false;
    RatesDisplayPosition ratesPosition_ = RatesDisplayPosition::fullScreen;

    // What the displays show now, so that a poll repeating a value redraws nothing.
    std::string counterText_;
    float ringPercent_ = -1.0f;
    Animation bigNumbersPreview_;
    std::function<void(double)> extraBeatFlash_;
    std::vector<ScopedObserver> observers_;
    CancelToken alive_;
};

}  // namespace tickora
