/*
 * Adapts the tempo setter's timing port and the display poll's host interface onto the main
 * screen's models. Each override makes one call: to the timing-and-repeats model, the transport,
 * the practice logger, the count-down label, the context's loader, the app data or the line
 * models. The host keeps no state of its own. It holds every collaborator by reference, so they
 * must outlive it. The only derived value is the time since the last start or tempo change.
 */
#include "main/state/MainViewTempoHost.h"

#include "engine/SamplePlayer.h"
#include "engine/SamplerEngine.h"
#include "main/state/MainLineModels.h"
#include "main/state/PracticeLogger.h"
#include "main/state/TimerLabel.h"
#include "main/state/TimingAndRepeats.h"
#include "main/state/Transport.h"

namespace tickora {

// ---------------------------------------------------------------- the tempo setter's

void MainViewTempoHost::addToPracticeLog() {
    logger_.addToPracticeLog();
}

void MainViewTempoHost::updateTempo() {
    timing_.updateTempo();
}

void MainViewTempoHost::updateTempoForHolder(std::size_t holder) {
    timing_.updateTempoForHolder(holder);
}

void MainViewTempoHost::computeMetronomeTiming() {
    timing_.computeMetronomeTiming();
}

void MainViewTempoHost::computeMetronomeTimingForHolder(std::size_t holder, std::int64_t previousTempo) {
    timing_.computeMetronomeTimingForHolder(holder, previousTempo);
}

void MainViewTempoHost::stageTempoForNextCycle(std::int64_t previousTempo) {
    timing_.stageTempoForNextCycle(previousTempo);
}

void MainViewTempoHost::stagedTempoInstalled() {
    timing_.stagedTempoInstalled();
}

std::optional<double> MainViewTempoHost::secondsSinceLastPlayedOrChangedTempo() {
    // The date is read from the screen's shared properties, which other models write when play
    // starts or the tempo changes.
    const auto& last = c_.properties.dateLastPlayedOrChangedTempo;
    // Empty until the first start or tempo change, so callers can tell "never" apart from "just
    // now".
    if (!last) return std::nullopt;
    // This is the interval from the stored date to now. A date set 2.5 seconds ago gives 2.5.
    return Date::now().timeIntervalSince(*last);
}

void MainViewTempoHost::resetMetronomeAlsoResetRepsAndTimer(bool reps) {
    // The flag chooses whether the repetitions and timer reset along with the metronome.
    c_.loader.resetMetronomeAlsoResetRepsAndTimer(reps);
}

void MainViewTempoHost::initializePreset() {
    c_.loader.initializePreset();
}

void MainViewTempoHost::resetMetronome() {
    c_.loader.resetMetronome();
}

void MainViewTempoHost::toggleStartStop() {
    transport_.toggleStartStop();
}

void MainViewTempoHost::playTapTempoSound() {
    // Until the audio has started there is no sampler, and the tap is silent.
    if (engine::SamplerEngine::shared()) engine::SamplePlayer::shared().playTapTempoSound();
}

void MainViewTempoHost::tellCurrentPresetToLoop() {
    // The line models may not exist yet; until they do, the request is dropped.
    if (c_.lines) c_.lines->repeats().tellCurrentPresetToLoop();
}

void MainViewTempoHost::updatePreset(Preset& preset) {
    c_.appData.updatePreset(preset);
}

// ---------------------------------------------------------------- the display poll's

double MainViewTempoHost::countDownTimeRemaining() {
    return countDownLabel_.currentTime();
}

void MainViewTempoHost::refreshRepsLabel() {
    timing_.refreshRepsLabel();
}

void MainViewTempoHost::updateTempoUI() {
    timing_.updateTempoUI();
}

void MainViewTempoHost::setCurrentPresetName(const std::string& name) {
    c_.practiceLogView().setCurrentPresetName(name);
}

void MainViewTempoHost::reinitializePresetResettingMet0AndMet1(bool met0, bool met1) {
    // This does nothing while the line models are absent. The trailing false is passed through
    // unchanged.
    if (c_.lines) c_.lines->rhythmEditor().changesMadeSoReInitializePresetShouldResetMet0AndMet1(met0, met1, false);
}

bool MainViewTempoHost::rhythmChangeAppliedByEngine(bool met0, bool met1) {
    // Reports false, with no effect, while the line models are absent.
    return c_.lines && c_.lines->rhythmEditor().rhythmChangeAppliedByEngine(met0, met1);
}

}  // namespace tickora
