/*
 * Polls the engine's shared state once per display frame and pushes what changed into the progress
 * bar, the rhythm panels and the rates display. The engine raises per-slot atomic flags, and each
 * step takes its flag with exchange(false), so a change is drawn once and a flag raised between
 * frames waits for the next one. Slots are indexed as 2 × holder + line. Turning frames off draws
 * one last update. Posted work carries a copy of the cancel token, so it does nothing after
 * destruction.
 */
#include "main/state/DisplayPoll.h"

#include <algorithm>
#include <cmath>

#include "main/state/AppData.h"

namespace tickora {

DisplayPoll::DisplayPoll(engine::EngineState& state, AppData& appData, PresetProgress& progress,
                         ChangePropagation& changes)
    : st_(state),
      app_(appData),
      progress_(progress),
      changes_(changes),
      frames_(FrameClock::Stage::display, [this] { uiUpdateCallback(); }) {}

DisplayPoll::~DisplayPoll() {
    alive_.cancel();
}

void DisplayPoll::toggleUIUpdateTimerSetOn(bool on) {
    if (on) {
        frames_.setWantsFrames(true);
        return;
    }
    frames_.setWantsFrames(false);
    updateCountUIElements();
}

void DisplayPoll::updateCountUIElements() {
    const auto h = std::size_t(st_.currentHolder());
    // Clamping keeps the longest line's slot within 0 to kSlots - 1 before it indexes the arrays.
    const auto longest = std::size_t(std::clamp<std::int64_t>(st_.longestLineSlot[h], 0, engine::kSlots - 1));
    const bool playing = st_.isPlaying;
    // The progress step reads the longest line's flag; its panel step lowers it.
    if (st_.tickFlag[longest]) updateProgress(h, longest);
    updateRhythmPanel(h, 0, playing);
    updateRhythmPanel(h, 1, playing);
    // While playing with the rate numbers hidden, the rates steps are skipped and their flags stay
    // raised. While stopped, the rates are always drawn.
    if (!view_->rateNumbersVisible() && playing) return;
    updateRates(h, 0, playing);
    updateRates(h, 1, playing);
}

void DisplayPoll::updateProgress(std::size_t h, std::size_t longest) {
    float total = 0.0f, done = 0.0f;
    // Timer mode 1 measures seconds. Otherwise progress is sixteenths played against repeats ×
    // pattern length: 4 repeats of a 16-sixteenth pattern with 24 played gives 0.375.
    if (st_.timerMode[h] == 1) {
        total = float(st_.timerSecondsForHolder[h]);
        done = total - float(host_->countDownTimeRemaining());
    } else {
        total = float(st_.repeats[h] * st_.sixteenthsInPattern[longest]);
        done = float(st_.sixteenthsPlayed[longest]);
    }
    // An item without end has no total: 0/0 is not a number, x/0 is infinite.
    const float fraction = std::min(done / total, kProgressCap);
    // An infinite ratio is capped by min, and NaN passes through min. Either way, or at the cap,
    // the bar shows full and the big numbers show 0.
    if (!std::isnan(fraction) && fraction < kProgressCap) {
        progress_.moveProgressBarToPercentComplete(fraction);
        view_->setBigNumbersPercentComplete(fraction);
    } else {
        progress_.moveProgressBarToPercentComplete(1.0f);
        view_->setBigNumbersPercentComplete(0.0f);
    }
}

void DisplayPoll::updateRhythmPanel(std::size_t h, std::int64_t line, bool playing) {
    const std::size_t s = 2 * h + std::size_t(line);
    // Nothing changed on this slot since the last frame, so nothing is redrawn.
    if (!st_.tickFlag[s].exchange(false)) return;
    host_->refreshRepsLabel();
    view_->updateRhythmPanel(
        line, {playing, st_.sixteenthInPattern[s], st_.notesPlayed[s] - 1, st_.isRandomlyMuted[s]});
    const bool wrapped = st_.patternWrapFlag[s].exchange(false);
    // The wrap flag is taken either way. While stopped, every tick rebuilds the computed views;
    // while playing, only a pattern wrap does.
    if (!playing || wrapped) changes_.changesMadeThatWillAffectComputedDisplayForMet(line);
}

void DisplayPoll::updateRates(std::size_t h, std::int64_t line, bool playing) {
    const std::size_t s = 2 * h + std::size_t(line);
    if (!st_.noteFlag[s].exchange(false)) return;
    // While stopped, the LED count is 0.
    const std::int64_t count = playing ? std::int64_t(st_.noteIndexInPattern[s]) : 0;
    // The LED decay is half a beat: at 0.5 seconds per beat it is 0.25 seconds.
    const double decay = double(st_.secondsPerBeat[h]) * 0.5;
    if (st_.groupStartFlag[s].exchange(false)) {
        const std::int64_t notes = st_.currentGroupNoteCount[s];
        const std::int64_t rate = st_.currentGroupNoteRate[s];
        view_->updateRateForMet(line, notes, rate);
        // A rotation lasts rate × seconds per sixteenth: rate 3 at 0.125 seconds gives 0.375
        // seconds. A group with no notes, or a rotation of zero length, is not rotated.
        if (playing && notes >= 1) {
            const double seconds = double(rate) * double(st_.secondsPerSixteenth[h]);
            if (seconds > 0.0) view_->rotateLineForMet(line, seconds);
        }
    }
    view_->flashLedForMet(line, count, decay);
}

void DisplayPoll::updateRatesIfStopped() {
    if (st_.isPlaying) return;
    const auto h = std::size_t(st_.currentHolder());
    // Raising both flags and zeroing the counts forces the stopped display to redraw both lines of
    // the current holder from the pattern's start.
    for (std::size_t s : {2 * h, 2 * h + 1}) {
        st_.groupStartFlag[s] = true;
        st_.noteFlag[s] = true;
        st_.noteIndexInPattern[s] = 0;
        st_.currentGroupNoteCount[s] = 0;
    }
    updateCountUIElements();
}

void DisplayPoll::updateStaticUI() {
    updateRatesIfStopped();
    // The tempo and the preset label are posted to run after the rates redraw.
    DispatchQueue::main().async([this, alive = alive_] {
        if (alive.isCancelled()) return;
        host_->updateTempoUI();
        updatePresetLabel(app_.name());
    });
}

void DisplayPoll::updatePresetLabel(const std::string& name) {
    host_->setCurrentPresetName(name);
    // The cleaned name is computed now, and the title is set on a later pass of the main queue.
    DispatchQueue::main().async([this, alive = alive_, cleaned = Preset::cleanedPresetName(name)] {
        if (!alive.isCancelled()) view_->updatePresetTitle(cleaned);
    });
}

void DisplayPoll::newMetCycleStartedForMet(std::int64_t line) {
    if (line != 0 && line != 1) return;
    const std::size_t s = 2 * std::size_t(st_.currentHolder()) + std::size_t(line);
    // The callback counts a cycle as it starts; one that has not been counted yet
    // shows as the first, never as cycle −1. The engine's counter stays the
    // callback's alone.
    const std::int64_t cycles = std::max<std::int64_t>(st_.cyclesStarted[s], 1);
    // The view is given a count from 0, so a first cycle shows as 0.
    view_->updateCurrentCycle(line, cycles - 1);
}

}  // namespace tickora
