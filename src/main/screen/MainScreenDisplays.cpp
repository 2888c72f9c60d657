/*
 * Builds the main screen's music-following overlays inside the screen's view and routes values to
 * them from the display poll, from the BeatFeedback model's view calls and from the layout pass.
 * BeatFeedback is made over whichever engine state is current, a private idle state until
 * attachEngine replaces it, carrying over whether the rates display was on. Rates placement waits
 * for the first applyLayout, which stores the frames it reads. Deferred relayouts and the end of
 * the screen flash's fade check the token cancelled in the destructor.
 */
#include "main/screen/MainScreenDisplays.h"

#include <cmath>

#include "engine/views/BigNumbersDisplayView.h"
#include "main/screen/LEDdisplay.h"
#include "main/screen/MainScreenSounds.h"
#include "main/screen/MainScreenViewController.h"
#include "main/screen/MetronomeView.h"
#include "main/screen/PendulumAndProgressViews.h"
#include "main/screen/RatesDisplayView.h"
#include "main/state/AppData.h"
#include "main/state/MainViewProperties.h"
#include "main/state/TKState.h"
#include "main/state/Transport.h"
#include "preferences/Prefs.h"
#include "rhythm/tools/PolyRhythmStoredSettings.h"
#include "store/Preset.h"
#include "ui/TKStyledCustomViews/StartStopButtonView.h"
#include "ui/TKStyledCustomViews/StyledView.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

namespace {

QRect frameRect(const LayoutRect& r) {
    const int left = int(std::lround(r.x));
    const int top = int(std::lround(r.y));
    return QRect(left, top, int(std::lround(r.right())) - left, int(std::lround(r.bottom())) - top);
}

// Guards indexes into the two-element panel array.
bool validLine(std::int64_t line, std::int64_t lines) {
    return line >= 0 && line < lines;
}

}  // namespace

MainScreenDisplays::MainScreenDisplays(MainScreenViewController& screen, QWidget* anchor,
                                       std::array<MetronomeView*, 2> panels, engine::EngineState* engine)
    : screen_(screen), panels_(panels) {
    QWidget* main = screen.view();

    // The beat LEDs rest invisible (off alpha 0) and show only while a flash fades.
    leds_ = new LEDdisplay(QRect(0, 0, 0, 140), 0.0, main);
    leds_->setObjectName("ledDisplay");
    leds_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The strip lies over the light navigation bar, where white would not show.
    leds_->setLedColor(ControlColors::main());

    pendulum_ = new PendulumBar(main, anchor);
    pendulum_->setColor(ControlColors::main());
    // The beat lights lie over the pendulum's strip and repaint on every beat:
    // under them the strip copies its picture, where it would take it again.
    pendulum_->stackUnder(leds_);
    pendulum_->setViewsAbove({leds_});

    progress_ = new PresetProgressBar(main);
    progress_->setObjectName("presetProgressView");

    screenFlash_ = new StyledView(main);
    screenFlash_->setObjectName("screenFlashView");
    screenFlash_->setAttribute(Qt::WA_TransparentForMouseEvents);
    screenFlash_->setBackgroundColor(screenFlashColor());
    // It fades at every beat: a plain fill, so it fades in its own painting.
    ViewLayer::of(screenFlash_)->setOpacityInLook(true);
    // Starts transparent and hidden; flashScreenView shows it for each fade.
    ViewLayer::of(screenFlash_)->setOpacity(0);
    screenFlash_->hide();

    // With no engine state given, a private one keeps feedback_ non-null from here on.
    if (!engine) {
        idleState_ = std::make_unique<engine::EngineState>();
        engine = idleState_.get();
    }
    // The feedback model must exist before the rates display, which is given this object as its
    // delegate and forwards to it, and before loadLedDisplay below.
    makeFeedback(*engine);
    // Built hidden, shown while playing when the preset's polyrhythm visuals are on.
    rates_ = new RatesDisplayView(QRect(0, 0, 200, 200), this, main);
    rates_->setObjectName("ratesDisplay");
    rates_->hide();

    bigNumbers_ = new BigNumbersDisplayView(main);
    bigNumbers_->setObjectName("bigNumbersDisplay");
    bigNumbers_->setDelegate(this);
    bigNumbers_->hide();

    // The observers are held in observers_ for as long as this object lives.
    observers_.push_back(
        observe(kNC_TickoraStarted, [this](const Notification&) { bigNumbers_->tickoraStarted(); }));
    observers_.push_back(
        observe(kNC_TickoraStopped, [this](const Notification&) { bigNumbers_->tickoraStopped(); }));
    feedback_->loadLedDisplay();
}

MainScreenDisplays::~MainScreenDisplays() {
    alive_.cancel();
}

void MainScreenDisplays::makeFeedback(engine::EngineState& state) {
    state_ = &state;
    feedback_ = std::make_unique<BeatFeedback>(state, *this);
}

void MainScreenDisplays::attachEngine(engine::EngineState& state, MainViewProperties* properties,
                                      Pendulum* pendulum) {
    // Read from the old model before it is replaced, and reapplied to the new one only when it was
    // on.
    const bool ratesOn = feedback_->rateNumbersVisible();
    makeFeedback(state);
    // The rates display answers its taps and menu through the feedback model.
    if (ratesOn) feedback_->turnRatesDisplayOn(true);
    properties_ = properties;
    pendulumModel_ = pendulum;
    rememberVisibilities();
}

// The transport restores the big numbers and the rates display from the
// screen's properties on each start; the feedback model owns the values.
void MainScreenDisplays::rememberVisibilities() {
    // Before attachEngine there is nowhere to write.
    if (!properties_) return;
    properties_->mBigNumbersAlpha = feedback_->bigNumbersAlphaValue();
    properties_->mRateNumbersVisible = feedback_->rateNumbersVisible();
}

QWidget* MainScreenDisplays::screenFlashView() const {
    return screenFlash_;
}

// ---------------------------------------------------------------- layout

void MainScreenDisplays::applyLayout(const MainLayoutFrames& frames) {
    frames_ = frames;
    // From here on placeRatesDisplay places the display instead of only remembering the position.
    laidOut_ = true;
    leds_->setGeometry(frameRect(frames.ledDisplay));
    progress_->setGeometry(frameRect(frames.presetProgress));
    screenFlash_->setGeometry(screen_.view()->rect());
    // Shown only when the frames store a position and the display's own visibility is above 0.
    bigNumbers_->setVisible(frames.bigNumbersPosition.has_value() && bigNumbers_->displayVisibility() > 0);
    if (frames.bigNumbersPosition) bigNumbers_->setGeometry(frameRect(frames.bigNumbers));
    // Reapplies the remembered position with the new frames.
    placeRatesDisplay(ratesPosition_);
    raiseOverlays();
}

void MainScreenDisplays::placeRatesDisplay(RatesDisplayPosition position) {
    ratesPosition_ = position;
    // The position is still stored, so the first applyLayout places it.
    if (!laidOut_) return;
    LayoutRect area;
    switch (position) {
        case RatesDisplayPosition::pattern:
            area = frames_.sequencer;
            break;
        case RatesDisplayPosition::library:
            area = frames_.library;
            break;
        // Covers the full-screen position and any other value.
        default:
            area = {0, 0, double(screen_.view()->width()), double(screen_.view()->height())};
            break;
    }
    const QRect rect = frameRect(area);
    // An unchanged frame skips the deferred relayout.
    if (rates_->geometry() == rect) return;
    rates_->setGeometry(rect);
    layoutChanged();
}

void MainScreenDisplays::layoutChanged() {
    // Deferred to the main queue, and skipped if this object has been destroyed by then.
    DispatchQueue::main().async([this, alive = alive_] {
        if (!alive.isCancelled()) rates_->layoutChanged();
    });
}

// Over the rhythm area and the controls: the LEDs, the pendulum and the bar,
// then the rates display, the big numbers and the flash.
void MainScreenDisplays::raiseOverlays() {
    // Each raise puts the view on top, so the screen flash ends topmost and the pendulum lowest of
    // these.
    for (QWidget* view :
         std::initializer_list<QWidget*>{pendulum_, leds_, progress_, rates_, bigNumbers_, screenFlash_})
        view->raise();
}

// ---------------------------------------------------------------- what the display poll writes

// The ring takes a percentage; the poll hands over the part played.
void MainScreenDisplays::setBigNumbersPercentComplete(float fraction) {
    // Rounds to a tenth of a percent: 0.12345 becomes 123.45, rounds to 123, giving 12.3.
    const float percent = std::round(fraction * 1000.0f) / 10.0f;
    // Rounding makes repeated polls give the identical float, so equality catches them; the -1
    // start value never matches a real percentage.
    if (percent == ringPercent_) return;
    ringPercent_ = percent;
    bigNumbers_->setPercentComplete(percent);
}

void MainScreenDisplays::updateRhythmPanel(std::int64_t line, const RhythmPanelPosition& position) {
    if (!validLine(line, 2)) return;
    RhythmPanelModel& panel = panels_[std::size_t(line)]->model();
    panel.isPlaying = position.isPlaying;
    panel.current16thNoteInList = position.current16thNoteInList;
    panel.totalCountsPlayed = position.totalCountsPlayed;
    panel.noteIsMuted = position.noteIsMuted;
    // All four fields are copied before the one refresh, so the views never see a half-updated
    // position.
    panel.refreshViews();
}

void MainScreenDisplays::rebuildCalculatedLineViews(std::int64_t line) {
    if (validLine(line, 2)) panels_[std::size_t(line)]->rebuildCalculatedLineViews();
}

void MainScreenDisplays::updateCurrentCycle(std::int64_t line, std::int64_t cycle) {
    if (validLine(line, 2)) panels_[std::size_t(line)]->updateCurrentCycle(cycle);
}

void MainScreenDisplays::updateRateForMet(std::int64_t line, std::int64_t notes, std::int64_t sixteenths) {
    rates_->updateRateForMet(line, notes, sixteenths);
}

void MainScreenDisplays::rotateLineForMet(std::int64_t line, double seconds) {
    rates_->rotateLineForMet(line, seconds);
}

void MainScreenDisplays::flashLedForMet(std::int64_t line, std::int64_t count, double decay) {
    rates_->flashLedForMet(line, count, decay);
}

// ---------------------------------------------------------------- what the transport and a load show

void MainScreenDisplays::bigNumbersAlpha(double alpha) {
    feedback_->bigNumbersAlpha(alpha);
}

void MainScreenDisplays::showRatesUI(bool show) {
    feedback_->showRatesUI(show);
}

void MainScreenDisplays::clearBigNumbersDisplay() {
    bigNumbers_->clearDisplay();
    counterText_.clear();
    // Resetting the caches makes the next poll write the counter and ring even if they equal the
    // values before the clear.
    ringPercent_ = -1.0f;
}

void MainScreenDisplays::updateRatesDisplayForEmptyMet(bool rhythm2IsEmpty, bool timeSigAs3rdRate) {
    rates_->seq2isEmpty(rhythm2IsEmpty);
    rates_->useTimeSigAs3rdRate(timeSigAs3rdRate);
    layoutChanged();
}

void MainScreenDisplays::updateLedTimeSig(std::int64_t top, std::int64_t barlineBottom) {
    leds_->updateTimeSigTop(top, barlineBottom);
}

void MainScreenDisplays::updateBigNumbers(const std::string& presetName, const std::string& tempoText) {
    bigNumbers_->setPresetName(presetName);
    bigNumbers_->setTempo(tempoText);
}

void MainScreenDisplays::configureQuickSettingsButtons() {
    auto preset = AppData::data().currentlyLoadedPreset();
    bool visuals = false;
    // Visuals are on only for a loaded polyrhythm preset whose settings exist and ask for the
    // visualisation; otherwise the display is turned off.
    if (preset && preset->isPolyrhythm())
        if (auto settings = preset->polyrhythmSettings()) visuals = settings->showVisualisation();
    feedback_->turnRatesDisplayOn(visuals);
    rememberVisibilities();
}

void MainScreenDisplays::toggleBigNumbers() {
    feedback_->toggleBigNumbers();
    rememberVisibilities();
}

void MainScreenDisplays::bigNumberModeButtonTouched() {
    // A zero alpha means the display is toggled on first, so the demo and settings can be seen.
    if (feedback_->bigNumbersAlphaValue() == 0.0) toggleBigNumbers();
    bigNumbers_->demoDisplay();
    bigNumbers_->showSettings();
}

void MainScreenDisplays::setBigNumbersPositionTo(std::int64_t position) {
    screen_.model().layout().setBigNumbersPositionTo(position);
}

// ---------------------------------------------------------------- BeatFeedbackView

void MainScreenDisplays::movePendulum() {
    // Does nothing before attachEngine supplies the model.
    if (pendulumModel_) pendulumModel_->movePendulum(Prefs::pendulumType());
}

void MainScreenDisplays::flashBigNumber(std::int64_t number, double secondsPerNumber,
                                        std::int64_t maxNumber) {
    // A hidden display skips the flash.
    if (bigNumbers_->displayVisibility() <= 0) return;
    bigNumbers_->flashBigNumber(int(number), secondsPerNumber, int(maxNumber));
}

// Written on every sixteenth; the label changes only when the text does.
void MainScreenDisplays::setBigNumbersCounterText(const std::string& text) {
    if (text == counterText_) return;
    counterText_ = text;
    bigNumbers_->setCounter(text);
}

void MainScreenDisplays::setBigNumbersDisplayVisibility(double visibility) {
    // Stops a running preview so its frames no longer overwrite the visibility set here.
    bigNumbersPreview_.stop();
    bigNumbers_->setDisplayVisibility(visibility);
    // A hidden overlay costs nothing to draw; it is placed only where a position is stored.
    bigNumbers_->setVisible(bigNumbers_->displayVisibility() > 0 && frames_.bigNumbersPosition.has_value());
    // Raised so it stays over the rates display.
    if (bigNumbers_->isVisible()) bigNumbers_->raise();
}

void MainScreenDisplays::setBigNumbersPinned(bool pinned) {
    bigNumbers_->setIsPinned(pinned);
}

void MainScreenDisplays::bigNumbersDemoDisplay() {
    bigNumbers_->demoDisplay();
}

void MainScreenDisplays::previewBigNumbers(double seconds) {
    // Fully visible at once, then fading from 1 to 0 over `seconds`; only a finished fade hides
    // it, while a stopped one leaves the last value.
    setBigNumbersDisplayVisibility(1.0);
    bigNumbersPreview_ = Animator::animate(
        seconds, [this](double fraction) { bigNumbers_->setDisplayVisibility(1.0 - fraction); },
        [this](bool finished) {
            if (finished) setBigNumbersDisplayVisibility(0.0);
        },
        AnimationCurve::EaseInOut, bigNumbers_);
}

void MainScreenDisplays::ratesUpdateRateForMet(std::int64_t line, std::int64_t rate, std::int64_t base) {
    rates_->updateRateForMet(line, rate, base);
}

void MainScreenDisplays::ratesFlashLedForMet(std::int64_t line, std::int64_t count, double decay) {
    rates_->flashLedForMet(line, count, decay);
}

void MainScreenDisplays::ratesRotateLineForMet(std::int64_t line, double seconds) {
    rates_->rotateLineForMet(line, seconds);
}

void MainScreenDisplays::setRatesDisplayHidden(bool hidden) {
    // A repeated request does no work.
    if (rates_->isHidden() == hidden) return;
    rates_->setHidden(hidden);
    // When shown it goes on top, with the big numbers raised back over it, and lays out again.
    if (!hidden) {
        rates_->raise();
        if (bigNumbers_->isVisible()) bigNumbers_->raise();
        layoutChanged();
    }
}

void MainScreenDisplays::ledDisplayFlashLedForCount(std::int64_t count, double decay) {
    leds_->flashLedForCount(count, decay);
}

void MainScreenDisplays::flashScreenView(double alpha, double fadeSeconds) {
    ViewLayer* layer = ViewLayer::of(screenFlash_);
    // Shown and raised, set to `alpha`, then faded linearly to 0; the view hides only when the
    // fade finishes and this object still exists.
    screenFlash_->show();
    screenFlash_->raise();
    layer->setOpacity(alpha);
    Animator::animateProperty(
        layer, "opacity", 0.0, fadeSeconds,
        [this, alive = alive_](bool finished) {
            if (finished && !alive.isCancelled()) screenFlash_->hide();
        },
        AnimationCurve::Linear);
}

void MainScreenDisplays::flashButtonsWithDecay(double decay) {
    if (auto* button = screen_.startStopButtonView()) button->flashButtonWithDecay(decay);
    // Calls the extra flash only when one is set.
    if (extraBeatFlash_) extraBeatFlash_(decay);
}

void MainScreenDisplays::showInfoHUD(const std::string& title, const std::string& description,
                                     double displayTime, double afterDelay) {
    screen_.showInfoHUD(title, description, displayTime, afterDelay);
}

void MainScreenDisplays::showLibraryIfNotVisible() {
    screen_.model().navigation().showLibraryIfNotVisible();
}

void MainScreenDisplays::toggleStartStop() {
    screen_.transport().toggleStartStop();
    // Refreshed after the toggle so the button shows the new transport state.
    screen_.refreshStartStopButton();
}

// ---------------------------------------------------------------- BigNumbersDisplayViewDelegate

void MainScreenDisplays::togglePause() {
    // The remote commands' pause action pauses or resumes.
    screen_.transport().executeFunction(8);
}

bool MainScreenDisplays::metronomeIsPlaying() const {
    return TKState::isPlaying();
}

bool MainScreenDisplays::metronomeIsPaused() const {
    return TKState::isPaused();
}

void MainScreenDisplays::setBigNumbersFader(double value) {
    // The value is truncated toward zero before it goes to the mixer; without the screen's sounds
    // nothing happens.
    if (auto* sounds = screen_.sounds())
        sounds->setFaderVolume(std::int64_t(value), kBigNumbersFaderPosition);
}

// The library marks the loaded item again.
void MainScreenDisplays::refreshLibraryLoadedItem() {
    screen_.model().context().library->selectAppropriatePreset();
}

}  // namespace tickora
