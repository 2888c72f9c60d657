/*
 * Wires one engine state, event queue, random source, recorder and one-shot player into a context
 * for the output unit's render callback, and drives that state from the main thread. Loading a
 * holder writes its two lines, sounds and timing; while playing it always writes the spare holder,
 * so the callback's holder is never rewritten under it. Line and tempo changes made while playing
 * are staged for the callback to swap in at a cycle start. Events the callback posts are drained
 * on the main thread, by a repeating timer or once per frame until the engine stays quiet.
 * Recording writes a file in documents and removes it when no frames were taken.
 */
#include "engine/AudioEngine.h"

#include <algorithm>
#include <atomic>
#include <system_error>

#include "engine/LineSettings.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"

namespace tickora::engine {

// The context points into this engine's own members. The destructor stops the unit before those
// members go. A posted one-shot request wakes the engine.
AudioEngine::AudioEngine() {
    context_.state = &state_;
    context_.events = &events_;
    context_.random = &defaultRandom_;
    context_.recorder = &recorder_;
    context_.oneShots = &oneShots_;
    oneShots_.setRequestPosted([this] { wake(); });
}

// alive_ is cancelled first, so wakes already queued from other threads do nothing. The unit stops
// before the recorder, so the callback no longer writes into it.
AudioEngine::~AudioEngine() {
    alive_.cancel();
    stopEventPump();
    if (unit_) unit_->stop();
    recorder_.stop();
}

void AudioEngine::applySettings(const EngineSettings& settings) {
    settings_ = settings;
    state_.flashResetChoice = settings.flashResetChoice;
    // Every holder gets the same short-sound flag.
    for (auto& s : state_.useShortSounds) s = settings.shouldUseShortSounds ? 1.0f : 0.0f;
    state_.panPositions[0] = settings.seq0Pan;
    state_.panPositions[1] = settings.seq1Pan;
    state_.panPositions[2] = settings.metronomePan;
    // The fourth pan is fixed at 0.5 whatever the settings say.
    state_.panPositions[3] = 0.5f;
    // A factor of zero or less keeps the previous divisor and avoids dividing by zero; a factor of
    // 51 gives a divisor of 2.
    if (settings.volumeLimitingFactor > 0.0f) state_.gainDivisor = 102.0f / settings.volumeLimitingFactor;
    state_.advanceSoundChoice = settings.useFrickinAmazingSound ? 1 : 0;
}

void AudioEngine::setStaticSounds(const SampleBanks& banks) {
    state_.setStaticSounds(banks);
    // What was loaded before the banks came is decoded now, before setSounds
    // wires it: the holders as loaded, and the roles and (while nothing plays)
    // the lists an editor wrote into the record since.
    for (const HolderSnapshot& holder : snapshots_)
        for (const StaticLoadedMetronome& line : holder.lines) state_.prepareLineSounds(line);
    // Role 0 of each slot is left at its default setting; roles 1 and up take the sound index
    // currently set for them.
    for (std::size_t s = 0; s < kSlots; ++s) {
        std::array<SoundRoleSetting, kRolesPerSlot> roles{};
        for (std::size_t k = 1; k < kRolesPerSlot; ++k)
            roles[k].soundIndex = state_.soundRoles[s][k].soundIndex;
        state_.prepareRoleSounds(roles);
        if (!state_.isPlaying) state_.prepareStickingSounds(state_.rudimentA[s], state_.rudimentB[s]);
    }
    state_.setSounds();
}

// Copies one loaded line into slot s. Rudiment sounds are prepared before the rudiment lists are
// set.
void AudioEngine::writeLine(std::size_t s, const StaticLoadedMetronome& line, bool intoBackup) {
    EngineState& st = state_;
    writeSoundRoles(st, s, line.sounds);
    st.prepareStickingSounds(line.rudimentA, line.rudimentB);
    st.rudimentA[s] = line.rudimentA;
    st.rudimentB[s] = line.rudimentB;
    st.accents[s] = line.accents;
    writeTimeSignature(st, s, line.timeSignatureTop, line.barlineBottom);
    st.swingValue[s] = line.swingValue;
    writeDelayValue(st, s, line.delayAmount);
    st.konnakolDrum[s] = line.konnakolDrum;
    writeSwingType(st, s, line.swingType);
    // The two flags are stored inverted from the line: a line with accents stores 0. Only an
    // auto-counting value of exactly 1 turns auto counting on.
    st.lineHasNoAccents[s] = line.containsAccents ? 0 : 1;
    st.autoCountingOnLine[s] = line.autoCountingOnLine == 1 ? 1 : 0;
    st.lineVolumeA[s] = line.lineVolumeA;
    st.lineVolumeB[s] = line.lineVolumeB;
    st.accentResetType[s] = line.accentResetType;
    st.rudimentResetType[s] = line.rudimentResetType;
    st.muteProbability[s] = line.muteProbability;
    st.randomType[s] = line.randomType;
    // A tie that spans the switch of holders carries over.
    const std::size_t playingSlot = s % 2 + 2 * std::size_t(st.currentHolder());
    st.tiedFromPrevious[s] = intoBackup ? st.tiedFromPrevious[playingSlot].load() : false;
    calculateVolumesForMetronome(st, s, line.accentVolumeLevel);
    st.overlayMarkerPeriod[s] = line.overlayMarkerPeriod;
}

TimingInputs AudioEngine::timingInputs(std::size_t h, std::int64_t previousTempo,
                                       double multiplierType) const {
    const HolderSnapshot& snap = snapshots_[h];
    TimingInputs in;
    in.tempo = state_.tempo[h];
    in.line0TimeSignatureTop = state_.timeSignatureTop[2 * h];
    in.line0BarlineBottom = state_.barlineBottom[2 * h];
    in.sixteenthsPerBar = {state_.sixteenthsPerBar[2 * h].load(), state_.sixteenthsPerBar[2 * h + 1].load()};
    in.lines = {&snap.lines[0], &snap.lines[1]};
    in.tempoMultiplier = snap.tempoMultiplier;
    in.tempoMultiplierType = multiplierType;
    in.latencyLevel = std::max({snap.lines[0].longestLatencyRequired, snap.lines[1].longestLatencyRequired,
                                snap.playlistCompensationLock});
    in.previousTempo = previousTempo;
    return in;
}

void AudioEngine::computeMetronomeTimingForHolder(std::size_t h) {
    // Uses no previous tempo and a multiplier type of 1.0.
    HolderTiming timing = computeHolderTiming(timingInputs(h, 0, 1.0));
    applyTimingNow(h, timing);
}

// Returns false when nothing plays or the line is out of range, and leaves the caller to load
// another way. Stale records are cleared first, so the check below sees only a change still
// waiting.
bool AudioEngine::stageLineChange(std::size_t line, const StaticLoadedMetronome& changed) {
    EngineState& st = state_;
    if (!st.isPlaying || line >= kLinesPerHolder) return false;
    forgetInstalledLineChanges();
    // The new stickings' sounds are decoded before the callback can swap them in.
    st.prepareStickingSounds(changed.rudimentA, changed.rudimentB);
    const auto h = static_cast<std::size_t>(st.currentHolder());
    const std::size_t slot = 2 * h + line;
    // The line as it was is kept only for the first change to this slot. Repeated changes before
    // the swap keep the line that is actually still playing, which changeTempo uses.
    if (!linesBeforeChange_[line] || linesBeforeChange_[line]->slot != slot)
        linesBeforeChange_[line] = LineBeforeChange{slot, snapshots_[h].lines[line]};
    snapshots_[h].lines[line] = changed;
    HolderTiming timing = computeHolderTiming(timingInputs(h, 0, 1.0));
    st.stagedLines.stage(slot, LineLists{std::move(timing.lines[line]), timing.sixteenthLength,
                                         changed.rudimentA, changed.rudimentB, changed.accents});
    return true;
}

// A record is dropped once its slot has nothing pending, meaning its change was swapped in or
// cancelled.
void AudioEngine::forgetInstalledLineChanges() {
    for (auto& before : linesBeforeChange_)
        if (before && !state_.stagedLines.pending(before->slot)) before.reset();
}

void AudioEngine::applyTimingNow(std::size_t h, HolderTiming& timing) {
    EngineState& st = state_;
    // A holder that is not playing takes its timing directly.
    if (h != static_cast<std::size_t>(st.currentHolder())) {
        st.applyHolderTiming(h, timing);
        return;
    }
    // Timing staged for a cycle start that never came (playing stopped first)
    // would be installed on the first frame of the next start, over this one:
    // this timing takes its place and is installed at once.
    st.stageTiming(std::move(timing), false);
    st.installStagedTiming(false);
}

std::size_t AudioEngine::loadHolder(const HolderSnapshot& snapshot, bool intoBackup, bool resetRepeats) {
    EngineState& st = state_;
    // Lists of the playing holder are never rewritten under the callback: while
    // playing, a load always goes into the spare holder.
    const bool backup = intoBackup || st.isPlaying;
    // beginBackupWrite chooses the spare holder, and endBackupWrite below closes that same write.
    const std::size_t h = backup ? st.beginBackupWrite() : std::size_t(st.currentHolder());
    snapshots_[h] = snapshot;
    // A line change staged for this holder belongs to what it held before.
    st.stagedLines.cancelForHolder(h);
    forgetInstalledLineChanges();

    // Tempo is held at 1 or more, so a snapshot tempo of 0 loads as 1.
    st.tempo[h] = std::max(snapshot.tempo, 1.0f);
    st.overlayMuteLink[h] = snapshot.overlayMuteLink;
    st.overlaySwingLink[h] = snapshot.overlaySwingLink;
    st.linkedMuteState = false;
    st.metMuteLink[h] = snapshot.metMuteLink;
    for (auto& muted : st.isRandomlyMuted) muted = false;
    // Without resetRepeats, the holder keeps its current repeats and timer.
    if (resetRepeats) {
        st.repeats[h] = snapshot.repeats;
        st.timerMode[h] = snapshot.timerMode;
        st.timerSecondsForHolder[h] = snapshot.timerSeconds;
    }
    st.delayUnitSixteenths[h] = snapshot.delayUnitSixteenths;
    st.useShortSounds[h] = settings_.shouldUseShortSounds ? 1.0f : 0.0f;
    for (std::size_t line = 0; line < kLinesPerHolder; ++line)
        writeLine(2 * h + line, snapshot.lines[line], backup);
    computeMetronomeTimingForHolder(h);

    // A spare-holder write ends through endBackupWrite; a direct write wires its sounds at once.
    // Either way the written holder's index is returned.
    if (backup)
        st.endBackupWrite(true);
    else
        st.setSounds();
    return h;
}

void AudioEngine::changeTempo(float tempo, std::int64_t previousTempo, double tempoMultiplierType,
                              bool atNextCycle) {
    EngineState& st = state_;
    const auto h = static_cast<std::size_t>(st.currentHolder());
    forgetInstalledLineChanges();
    TimingInputs in = timingInputs(h, previousTempo, tempoMultiplierType);
    // Tempo is held at 1 or more, as in loadHolder.
    in.tempo = std::max(tempo, 1.0f);
    // A line whose change waits keeps playing its old lists until its cycle start.
    for (std::size_t line = 0; line < kLinesPerHolder; ++line)
        if (linesBeforeChange_[line] && linesBeforeChange_[line]->slot / kLinesPerHolder == h)
            in.lines[line] = &linesBeforeChange_[line]->line;
    HolderTiming timing = computeHolderTiming(in);
    snapshots_[h].tempo = in.tempo;
    // The waiting change is timed again for the new grid; the callback swaps it
    // in at the line's first cycle start on that grid.
    for (std::size_t line = 0; line < kLinesPerHolder; ++line) {
        if (!linesBeforeChange_[line] || linesBeforeChange_[line]->slot / kLinesPerHolder != h) continue;
        // Each waiting line is timed in a copy of the inputs that holds its new line, so the other
        // line keeps the grid worked out above.
        TimingInputs changed = in;
        changed.lines[line] = &snapshots_[h].lines[line];
        HolderTiming retimed = computeHolderTiming(changed);
        const StaticLoadedMetronome& m = snapshots_[h].lines[line];
        st.stagedLines.stage(2 * h + line, LineLists{std::move(retimed.lines[line]), retimed.sixteenthLength,
                                                     m.rudimentA, m.rudimentB, m.accents});
    }
    // While playing, the tempo waits for the next cycle when atNextCycle asks for that; otherwise
    // it applies now.
    if (st.isPlaying)
        st.stageTiming(std::move(timing), atNextCycle);
    else
        applyTimingNow(h, timing);
}

bool AudioEngine::createToneUnit(const std::string& deviceName) {
    context_.recorder = &recorder_;
    auto unit = AudioOutputUnit::openDevice(deviceName);
    // A device that fails to open is reported, and the current unit is kept.
    if (!unit) {
        AudioErrorReporter::reportOutputUnitError(unit.error());
        return false;
    }
    useOutputUnit(std::move(*unit));
    return audioUnitSystemStart();
}

// The old unit is stopped before it is replaced; passing null leaves the engine with no output.
void AudioEngine::useOutputUnit(std::unique_ptr<AudioOutputUnit> unit) {
    if (unit_) unit_->stop();
    unit_ = std::move(unit);
    if (!unit_) return;
    unit_->setRenderCallback(&playbackCallback, &context_);
    unit_->setQuietCheck([this] { return isQuiet(); });
}

bool AudioEngine::audioUnitSystemStart() {
    if (!unit_) return false;
    Status started = unit_->start();
    // A failed start is reported, and the result says whether the unit runs.
    if (!started) AudioErrorReporter::reportOutputUnitError(started.error());
    return started.ok();
}

void AudioEngine::pauseAudioUnit() {
    if (unit_) unit_->stop();
}

void AudioEngine::startPlayback() {
    EngineState& st = state_;
    st.timerEndsThisCycle = false;
    st.rewind(true, true, true);
    for (auto& muted : st.isRandomlyMuted) muted = false;
    // Everything written above is complete before the callback sees the engine play.
    std::atomic_thread_fence(std::memory_order_release);
    st.isPlaying = true;
    // Waking restarts the unit and the frame pump if they had gone quiet.
    wake();
}

void AudioEngine::stopPlayback() {
    EngineState& st = state_;
    st.isPlaying = false;
    const auto h = static_cast<std::size_t>(st.currentHolder());
    // The next start counts the current holder's repeats from the full number again.
    st.repeatsRemaining[h] = st.repeats[h].load();
}

std::filesystem::path AudioEngine::pathToRecordedAudio() {
    return Paths::documents() / kRecordingFileName;
}

bool AudioEngine::prepareAudioFileToRecord(bool on) {
    recordEnabled_ = on;
    // Turning recording off only stops taking frames; the file is closed by endRecording.
    if (!on) {
        recorder_.stopTaking();
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(pathToRecordedAudio().parent_path(), ec);
    Status started = recorder_.start(pathToRecordedAudio(), kOutputChannels, [](const Error& error) {
        // The writer thread found the disk full or fell behind; tell the user on the main thread.
        DispatchQueue::main().async(
            [error] { AudioErrorReporter::handleAudioErrorWithMessage(kErrorWritingAudioFile, &error); });
    });
    // A failed start clears the record flag, so the engine does not believe it is recording.
    if (!started) {
        recordEnabled_ = false;
        AudioErrorReporter::handleAudioErrorWithMessage(kErrorCreatingAudioFile, &started.error());
        return false;
    }
    return true;
}

bool AudioEngine::endRecording() {
    recorder_.stopTaking();
    Status closed = recorder_.stop();
    // On a failed close, this returns false and recordEnabled_ stays as it was.
    if (!AudioErrorReporter::checkAudioSuccess(closed.ok(), kErrorWithEndRecording,
                                               closed.ok() ? nullptr : &closed.error()))
        return false;
    recordEnabled_ = false;
    // A recording that took no frames (stopped before anything played) is only
    // a header: nothing to offer, and no empty file left to find.
    if (recorder_.inStartingByte() == 0) {
        std::error_code ec;
        std::filesystem::remove(pathToRecordedAudio(), ec);
        DevLog::write("The recording took no frames; nothing to save");
        return true;
    }
    if (shareRecordedAudio_) {
        auto share = shareRecordedAudio_;
        // The callback is copied and called on the main thread with the file's path.
        DispatchQueue::main().async([share] { share(pathToRecordedAudio()); });
    }
    return true;
}

std::size_t AudioEngine::pumpEvents(EngineEventHandler& handler) {
    std::size_t count = 0;
    MusicalEvent event;
    // Drains every queued event in order and returns how many it handed on.
    while (events_.pop(event)) {
        dispatchMusicalEvent(event, handler);
        ++count;
    }
    return count;
}

void AudioEngine::startEventPump(EngineEventHandler& handler, double interval) {
    stopEventPump();
    pumpAlive_ = std::make_shared<bool>(true);
    std::weak_ptr<bool> alive = pumpAlive_;
    auto tick = std::make_shared<std::function<void()>>();
    *tick = [this, &handler, interval, alive, weakTick = std::weak_ptr<std::function<void()>>(tick)] {
        if (alive.expired()) return;
        pumpEvents(handler);
        if (auto next = weakTick.lock()) DispatchQueue::main().asyncAfter(interval, [next] { (*next)(); });
    };
    DispatchQueue::main().asyncAfter(interval, [tick] { (*tick)(); });
}

bool AudioEngine::isQuiet() const {
    // The engine counts as quiet only when nothing plays, no voice sounds, no one-shot is busy and
    // no voice clear is pending.
    return !state_.isPlaying && !state_.voicesActive && !oneShots_.isBusy() &&
           !state_.clearVoicesRequested.load(std::memory_order_acquire);
}

void AudioEngine::wake() {
    if (!isMainThread()) {
        // On another thread, the wake is posted to the main thread. A wake that arrives after the
        // engine has been destroyed does nothing.
        DispatchQueue::main().async([this, alive = alive_] {
            if (!alive.isCancelled()) wake();
        });
        return;
    }
    if (unit_) unit_->wake();
    quietPumpFrames_ = 0;
    framePump_.setWantsFrames(true);
}

void AudioEngine::pumpEventsEachFrame(EngineEventHandler& handler) {
    // Replaces any timer pump, so only one kind of pump drains events.
    stopEventPump();
    framePump_ = FrameClock::Client(FrameClock::Stage::events, [this, &handler] { pumpThisFrame(handler); });
    quietPumpFrames_ = 0;
    framePump_.setWantsFrames(true);
}

void AudioEngine::pumpThisFrame(EngineEventHandler& handler) {
    const bool handed = pumpEvents(handler) > 0;
    // A frame that hands an event, or finds the engine not quiet, resets the count. Quiet frames
    // in a row count up until the limit stops frame requests, and wake() starts them again.
    quietPumpFrames_ = handed || !isQuiet() ? 0 : quietPumpFrames_ + 1;
    if (quietPumpFrames_ >= kQuietFramesBeforePumpRests) framePump_.setWantsFrames(false);
}

void AudioEngine::stopEventPump() {
    // Ends both kinds of pump: the timer's next tick finds its flag gone, and the frame client is
    // dropped.
    pumpAlive_.reset();
    framePump_ = {};
}

}  // namespace tickora::engine
