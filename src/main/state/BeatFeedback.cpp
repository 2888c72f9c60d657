/*
 * Turns the engine's sixteenth-note ticks and state into the main screen's visual feedback:
 * pendulum, big beat numbers, rate LEDs, blocks, the repeat counter, screen or button flashes and
 * a haptic hit. Whether a tick starts a beat or a pulse is read from EngineState at once; the
 * display work then runs after the UI latency. Each deferred block carries the alive_ token, which
 * the destructor cancels. The engine's arrays are indexed by currentHolder(). The big-numbers
 * on/off state is kept in mBigNumbersAlpha and stored through Prefs.
 */
#include "main/state/BeatFeedback.h"

#include <cstdio>

#include "engine/EngineState.h"
#include "engine/TKHapticEngine.h"
#include "main/state/AppData.h"
#include "main/state/TKState.h"
#include "platform/DispatchQueue.h"
#include "preferences/Preferences.h"
#include "preferences/Prefs.h"
#include "rhythm/tools/TimeSignatureHelper.h"

namespace tickora {

namespace {

// Integer division where a divisor of 0 gives 0.
std::int64_t quotient(std::int64_t a, std::int64_t b) {
    return b != 0 ? a / b : 0;
}

// The engine's x mod 0 is x.
std::int64_t remainder(std::int64_t a, std::int64_t b) {
    return b != 0 ? a % b : a;
}

double perPart(double seconds, std::int64_t parts) {
    // A zero part count gives a duration of 0.0 seconds.
    return parts != 0 ? seconds / double(parts) : 0.0;
}

std::string feedbackText(const char* pattern, long long a, long long b = 0) {
    char buffer[64];
    // snprintf truncates output longer than 63 characters; single-value patterns ignore b.
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

}  // namespace

BeatFeedback::BeatFeedback(engine::EngineState& state, BeatFeedbackView& view)
    : st_(state), view_(view), mBigNumbersAlpha(Prefs::bigNumbersAlpha()) {}

BeatFeedback::~BeatFeedback() {
    alive_.cancel();
}

void BeatFeedback::afterUILatency(std::function<void()> block) {
    // A block that runs after a stop still updates the displays once.
    DispatchQueue::main().asyncAfter(double(AppData::data().UILatency),
                                     [alive = alive_, block = std::move(block)] {
                                         if (!alive.isCancelled()) block();
                                     });
}

void BeatFeedback::flashLEDfor16thPartial(std::int64_t sixteenth) {
    const std::int64_t h = st_.currentHolder();
    // Decided from the current state before the delay. With 4 sixteenths per beat, sixteenth 8
    // starts a beat and 6 does not; with a divisor of 0 only sixteenth 0 does.
    const bool beatStarts = remainder(sixteenth, st_.sixteenthsPerBeat[h]) == 0;
    const bool pulseStarts = remainder(sixteenth, st_.sixteenthsPerPulse[h]) == 0;
    afterUILatency([this, sixteenth, beatStarts, pulseStarts] {
        if (pulseStarts) view_.movePendulum();
        if (beatStarts) showBeat(sixteenth);
        showRepeatCounter();
    });
}

void BeatFeedback::showBeat(std::int64_t sixteenth) {
    const std::int64_t h = st_.currentHolder();
    const std::size_t s = st_.getStateMetronome(0, false);
    // The sixteenth counted from 0 in the bar, and the counter after the tick.
    const std::int64_t g = sixteenth;
    const std::int64_t n = g + 1;
    const std::int64_t d = st_.sixteenthsPerBeat[h];
    const std::int64_t e = st_.flashPeriod;
    const std::int64_t top = st_.timeSignatureTop[s];
    const std::int64_t bottom = st_.barlineBottom[s];
    const double b = st_.secondsPerBeat[h];
    const bool compound = TimeSignatureHelper::compoundSignaturePrefIsOn();
    // Counted in compound beats (a dotted quarter of 6/8) the bar has a third of the numbers.
    const std::int64_t maxNumber = compound && e > 0 && e % 3 == 0 ? top / 3 : top;

    if (compound && Prefs::flashPeriod() == std::int64_t(FlashPeriod::timeSignaturePulse)) {
        // Compound pulse flashing shows a number only every e sixteenths, numbered g / e + 1, and
        // each flash lasts e sixteenths. With e = 3, sixteenth 3 shows 2.
        if (remainder(g, e) == 0)
            view_.flashBigNumber(quotient(g, e) + 1, perPart(b, d) * double(e), maxNumber);
    } else {
        // Otherwise the number is the beat in the bar and lasts one beat. k is the count of
        // sixteenths in the barline's note value, for example 4 under a 4. The LED index c is (g +
        // 1) / k, so g = 3 gives c = 1.
        view_.flashBigNumber(quotient(g, d) + 1, b, maxNumber);
        const std::int64_t k = quotient(16, bottom);
        const std::int64_t c = quotient(n, k);
        view_.ratesFlashLedForMet(2, c, b);
        // A new bar: the time signature's hand goes round once over the bar.
        if (c == 0) view_.ratesRotateLineForMet(2, perPart(b, d) * double(k * top));
    }
    const std::int64_t pendulum = Prefs::pendulumType();
    if (pendulum == std::int64_t(PendulumType::blocksOnly) ||
        pendulum == std::int64_t(PendulumType::pendulumAndBlocks))
        view_.ledDisplayFlashLedForCount(quotient(g, d), b);
}

void BeatFeedback::showRepeatCounter() {
    const std::int64_t h = st_.currentHolder();
    // A timed item shows its timer instead, written by the timing.
    if (st_.timerMode[h] != 0) return;
    const std::int64_t repeats = st_.repeats[h];
    const std::int64_t remaining = st_.repeatsRemaining[h];
    // An endless item counts down from −10.
    view_.setBigNumbersCounterText(repeats >= 1 ? feedbackText("%lld of %lld", repeats - remaining, repeats)
                                                : feedbackText("Rep %lld", -10 - remaining));
}

void BeatFeedback::flashScreen() {
    afterUILatency([this] {
        // The haptic hit comes on every flash tick, even when a flash period below 1 suppresses
        // the visual flash.
        engine::TKHapticEngine::shared().hardHit();
        if (st_.flashPeriod < 1) return;
        if (Prefs::whatToFlash() == std::int64_t(FlashType::wholeScreen)) {
            view_.flashScreenView(kScreenFlashAlpha, kScreenFlashSeconds);
            return;
        }
        // The button flash decays over two sixteenths.
        view_.flashButtonsWithDecay(2.0 * st_.secondsPerSixteenth[st_.currentHolder()]);
    });
}

void BeatFeedback::loadLedDisplay() {
    const std::int64_t h = st_.currentHolder();
    // Each holder owns two pattern lines, at 2h and 2h + 1. Both are filled with a 3-against-4
    // demo state, which is then hidden.
    const std::size_t line0 = std::size_t(h) * 2, line1 = line0 + 1;
    st_.noteIndexInPattern[line0] = 3;
    st_.currentGroupNoteCount[line0] = 3;
    st_.noteIndexInPattern[line1] = 4;
    st_.currentGroupNoteCount[line1] = 4;
    view_.ratesUpdateRateForMet(0, 3, 4);
    view_.ratesUpdateRateForMet(1, 4, 4);
    view_.ratesFlashLedForMet(0, 2, 0.5);
    view_.ratesFlashLedForMet(1, 3, 0.5);
    view_.setRatesDisplayHidden(true);
}

void BeatFeedback::bigNumbersAlpha(double alpha) {
    view_.setBigNumbersDisplayVisibility(alpha);
}

void BeatFeedback::showRatesUI(bool show) {
    view_.setRatesDisplayHidden(!show);
}

void BeatFeedback::toggleBigNumbers() {
    const bool playing = TKState::isPlaying();
    // Any alpha above 0 counts as on. Toggling sets it to exactly 0 or 1, so the fader shows 0 or
    // 100 and the preference stores that value.
    if (mBigNumbersAlpha > 0) {
        mBigNumbersAlpha = 0;
        view_.setBigNumbersPinned(false);
        view_.setBigNumbersDisplayVisibility(0);
        if (!playing) view_.showInfoHUD("Big Numbers OFF", "", kHUDSeconds, kHUDDelay);
    } else {
        view_.bigNumbersDemoDisplay();
        mBigNumbersAlpha = 1;
        // Stopped, the display shows itself briefly so that the user sees it is on.
        if (playing)
            view_.setBigNumbersDisplayVisibility(mBigNumbersAlpha);
        else
            view_.previewBigNumbers(kBigNumbersPreviewSeconds);
    }
    view_.setBigNumbersFader(mBigNumbersAlpha * 100);
    storeBigNumbersSettings();
}

void BeatFeedback::storeBigNumbersSettings() {
    Prefs::setBigNumbersAlpha(float(mBigNumbersAlpha));
}

void BeatFeedback::turnRatesDisplayOn(bool on) {
    // `changed` is taken before the assignment. While stopped, the HUD appears only on a real
    // change; while playing, the display shows or hides at once.
    const bool changed = mRateNumbersVisible != on;
    mRateNumbersVisible = on;
    if (on) checkVisualizerIsVisible();
    if (TKState::isPlaying())
        showRatesUI(on);
    else if (changed)
        view_.showInfoHUD(on ? "Polyrhythm Visuals ON" : "Polyrhythm Visuals OFF", "", kHUDSeconds,
                          kHUDDelay);
}

void BeatFeedback::checkVisualizerIsVisible() {
    if (Prefs::ratesDisplayPosition() == std::int64_t(RatesDisplayPosition::library))
        view_.showLibraryIfNotVisible();
}

void BeatFeedback::ratesViewTapped() {
    view_.toggleStartStop();
}

void BeatFeedback::ratesPositionChangedWithPosition(std::int64_t position) {
    switch (position) {
        case std::int64_t(RatesDisplayPosition::library):
            view_.showLibraryIfNotVisible();
            // The pane needs a moment to come in before the display can fill it.
            DispatchQueue::main().asyncAfter(kPlaceInLibraryDelay, [this, alive = alive_] {
                if (!alive.isCancelled()) view_.placeRatesDisplay(RatesDisplayPosition::library);
            });
            break;
        case std::int64_t(RatesDisplayPosition::pattern):
            view_.placeRatesDisplay(RatesDisplayPosition::pattern);
            break;
        case std::int64_t(RatesDisplayPosition::fullScreen):
            view_.placeRatesDisplay(RatesDisplayPosition::fullScreen);
            break;
        default:
            break;
    }
}

std::shared_ptr<Preset> BeatFeedback::getLoadedPreset() {
    return AppData::data().currentlyLoadedPreset();
}

void BeatFeedback::refreshLoadedItem() {
    view_.refreshLibraryLoadedItem();
    view_.configureQuickSettingsButtons();
}

}  // namespace tickora
