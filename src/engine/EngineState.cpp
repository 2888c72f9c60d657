#include "engine/EngineState.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "engine/LinePosition.h"
#include "engine/PlaybackCallback.h"
#include "platform/DevLog.h"

namespace tickora::engine {

EngineState::EngineState() {
    for (auto& t : tempo) t = 120.0f;
    for (auto& p : panPositions) p = 0.5f;
    for (auto& g : leftGains) g = 1.0f;
    for (auto& g : rightGains) g = 1.0f;
    for (std::size_t s = 0; s < kSlots; ++s) {
        atPatternStart[s] = true;
        tickFlag[s] = true;
        noteFlag[s] = true;
        groupStartFlag[s] = true;
        patternWrapFlag[s] = true;
        swingType[s] = 2;
        timeSignatureTop[s] = 1;
        barlineBottom[s] = 1;
        sixteenthsPerBar[s] = 1;
        lineIsEmpty[s] = true;
        stickingA[s] = 1;
        stickingB[s] = 1;
        lastStickingA[s] = 1;
        lastStickingB[s] = 1;
    }
    for (auto& d : delayUnitSixteenths) d = 1;
    DevLog::write("Initialiasation done");
}

std::size_t EngineState::getStateMetronome(std::size_t line, bool useBackup) const {
    const auto h = static_cast<std::size_t>(currentHolder());
    return line + 2 * (useBackup ? 1 - h : h);
}

void EngineState::switchPresetHolder() {
    std::int64_t word = holderWord_.load(std::memory_order_acquire);
    while (!holderWord_.compare_exchange_weak(word, (word ^ kHolderBit) & ~kSwitchBit,
                                              std::memory_order_acq_rel)) {
    }
}

std::size_t EngineState::beginBackupWrite() {
    std::int64_t word = holderWord_.load(std::memory_order_acquire);
    while (!holderWord_.compare_exchange_weak(word, (word | kWritingBit) & ~kSwitchBit,
                                              std::memory_order_acq_rel)) {
    }
    return static_cast<std::size_t>(1 - (word & kHolderBit));
}

void EngineState::endBackupWrite(bool switchWhenRewound) {
    std::int64_t word = holderWord_.load(std::memory_order_acquire);
    std::int64_t next;
    do {
        next = word & ~kWritingBit;
        if (switchWhenRewound) next |= kSwitchBit;
    } while (!holderWord_.compare_exchange_weak(word, next, std::memory_order_acq_rel));
}

bool EngineState::switchToWaitingBackup() {
    std::int64_t word = holderWord_.load(std::memory_order_acquire);
    while ((word & kSwitchBit) && !(word & kWritingBit)) {
        if (holderWord_.compare_exchange_weak(word, (word ^ kHolderBit) & ~kSwitchBit,
                                              std::memory_order_acq_rel))
            return true;
    }
    return false;
}

void EngineState::applyHolderTiming(std::size_t h, HolderTiming& t, bool atCycleStart) {
    const SixteenthGrid oldGrid = sixteenthGrid(h);
    const std::int64_t oldCounter = frameCounter;
    const CycleMarks oldMarks = cycleMarks(h, oldCounter);
    tempo[h] = t.tempo;
    secondsPerSixteenth[h] = t.secondsPerSixteenth;
    sixteenthsPerBeat[h] = t.sixteenthsPerBeat;
    sixteenthsPerPulse[h] = t.sixteenthsPerPulse;
    secondsPerPulse[h] = t.secondsPerPulse;
    secondsPerBeat[h] = t.secondsPerBeat;
    sixteenthLength[h] = t.sixteenthLength;
    framesPerSixteenth[h] = t.framesPerSixteenth;
    framesPerTriplet[h] = t.framesPerTriplet;

    for (std::size_t line = 0; line < kLinesPerHolder; ++line) {
        const std::size_t s = 2 * h + line;
        LineTiming& l = t.lines[line];
        if (!l.isEmpty && t.previousTempo == 0 && !atCycleStart) {
            sixteenthInPattern[s] = 0;
            sixteenthCounter[s] = 0;
            tripletCounter[s] = 0;
        }
        lineHasNoAccents[s] = l.isEmpty ? lineHasNoAccents[s].load() : std::int64_t(l.hasNoAccents);
        sixteenthsInPattern[s] = l.sixteenthsInPattern;
        patternFrames[s] = l.patternFrames;
        barFrames[s] = l.barFrames;
        if (!l.isEmpty) notesInPattern[s] = l.notesInPattern;
        std::swap(groupNoteOffsets[s], l.groupNoteOffsets);
        std::swap(groupNoteValues[s], l.groupNoteValues);
        std::swap(groupNoteRates[s], l.groupNoteRates);
        lineIsEmpty[s] = l.isEmpty;
    }
    longestLineSlot[h] = std::int64_t(2 * h) + t.longestLine;
    notifyFramesBeforeEnd[h] = t.notifyFramesBeforeEnd;
    if (atCycleStart && !oldGrid.empty()) {
        // At a cycle start of the longest line the counter is the first frame of
        // sixteenth j. The new grid's sixteenth j is the same musical point: the
        // new tempo starts on this very frame, from the exact time the old grid
        // reached (fraction included), and the other line keeps its place.
        const GridPosition boundary = oldGrid.at(oldCounter);
        const SixteenthGrid grid =
            SixteenthGrid(t.sixteenthLength).withPhaseAt(boundary.sixteenth, boundary.phase);
        sixteenthOrigin[h] = grid.origin();
        frameCounter = grid.startOf(boundary.sixteenth);
    } else if (t.previousTempo >= 1 && !oldGrid.empty() && oldCounter >= 0) {
        frameCounter = counterAfterTempoChange(h, oldGrid, oldCounter, oldMarks);
    }

    rollSpacingUnit[h] = t.rollSpacingUnit;
    rollSpacing1Frames[h] = t.rollSpacing1Frames;
    rollSpacing2Frames[h] = t.rollSpacing2Frames;
    rollSpacing3Frames[h] = t.rollSpacing3Frames;
    graceDelayLevel1Frames[h] = kGraceLevel1Frames;
    graceDelayLevel2Frames[h] = kGraceLevel2Frames;
    graceDelayLevel3Frames[h] = kGraceLevel3Frames;
    graceDelayLevel4Frames[h] = kGraceLevel4Frames;
    graceDelayFrames[h] = t.graceDelayFrames;
    graceNoteVolume[h] = t.graceNoteVolume;
}

EngineState::CycleMarks EngineState::cycleMarks(std::size_t h, std::int64_t counter) const {
    // Both events fire on one frame a cycle, found by the frames left in the
    // longest line's cycle (see the frame step).
    const SixteenthGrid grid = sixteenthGrid(h);
    CycleMarks m;
    if (grid.empty()) return m;
    const auto longest = static_cast<std::size_t>(longestLineSlot[h]);
    const LinePosition p = linePosition(grid, grid.at(counter), counter, sixteenthsInPattern[longest],
                                        sixteenthsPerBar[longest]);
    const std::int64_t cycle = p.cycleFrames;
    if (cycle <= 0) return m;
    m.position = p.inPattern;
    const std::int64_t notice = notifyFramesBeforeEnd[h];
    if (notice >= 1 && notice <= cycle) m.notice = cycle - notice;
    const std::int64_t cue = framesBeforeCycleEnd(grid, p, sixteenthsPerBar[longest]) - 1;
    if (cueOneBar && cue >= 1 && cue <= cycle) m.finalBarCue = cycle - cue;
    return m;
}

std::int64_t EngineState::counterAfterTempoChange(std::size_t h, const SixteenthGrid& oldGrid,
                                                  std::int64_t oldCounter, const CycleMarks& oldMarks) {
    // A change mid-cycle keeps the whole sixteenths already counted and scales
    // only the offset inside the current one. The frame being installed on has
    // not been stepped yet: every event before the offset has sounded, none at or
    // after it. The new offset must keep that split exactly, or a note sounds
    // twice or never (plain scaling can land back on the tick that just played).
    // So the proportional offset is held between the last event that sounded and
    // the next one, at the new tempo: the sixteenth tick first, then each line's
    // note grid, then the count layer's triplet, then the once-a-cycle
    // end-of-cycle notice and final-bar cue (one skipped would let a timed item
    // run a cycle long); a bound that would empty the range is left out.
    const GridPosition was = oldGrid.at(oldCounter);
    const std::int64_t j = was.sixteenth;
    const std::int64_t offset = oldCounter - was.start;
    // The share of the sixteenth already played, measured from its exact start.
    // The new sixteenth's exact start lies that share of its new length before
    // this frame, so the exact time goes on from here.
    const double played = (double(offset) - fractionOfFrame(was.phase)) / oldGrid.frames();
    const std::int64_t sincePlayed = gridUnits(played * SixteenthGrid(sixteenthLength[h]).frames());
    const SixteenthGrid grid = sixteenthGrid(h).withPhaseAt(j, -sincePlayed & kGridFractionMask);
    sixteenthOrigin[h] = grid.origin();
    const std::int64_t start = grid.startOf(j);
    const std::int64_t length = grid.startOf(j + 1) - start;
    if (offset == 0 || length < 2) return start;
    const std::int64_t phase = grid.phaseOf(j);

    std::int64_t lo = 1, hi = length - 1;
    auto keep = [&](std::int64_t a, std::int64_t b) {
        const std::int64_t l = std::max(lo, a), u = std::min(hi, b);
        if (l <= u) lo = l, hi = u;
    };
    for (std::size_t line = 0; line < kLinesPerHolder; ++line) {
        const std::size_t s = 2 * h + line;
        if (lineIsEmpty[s]) continue;
        const std::int64_t g = groupIndex[s];
        if (g < 0 || std::size_t(g) >= groupNoteOffsets[s].size()) continue;
        const auto& offsets = groupNoteOffsets[s][std::size_t(g)];
        const std::int64_t k = noteOffsetIndex[s];
        // The index wraps to 0 once the sixteenth's last note has sounded.
        if (k <= 0 || std::size_t(k) >= offsets.size()) continue;
        keep(framesInto(phase, offsets[std::size_t(k - 1)]) + 1, framesInto(phase, offsets[std::size_t(k)]));
    }
    if (!lineIsEmpty[2 * h]) {
        const std::int64_t n = sixteenthsInPattern[2 * h], bar = sixteenthsPerBar[2 * h];
        const std::int64_t sounded =
            tripletInSixteenth(oldGrid, linePosition(oldGrid, was, oldCounter, n, bar));
        const std::int64_t due = tripletInSixteenth(grid, linePosition(grid, grid.at(start), start, n, bar));
        if (sounded >= 0 && due >= 0) {
            if (sounded < offset)
                keep(due + 1, hi);
            else
                keep(lo, due);
        }
    }
    const CycleMarks newMarks = cycleMarks(h, start);
    const std::int64_t newStart = newMarks.position;  // of the current sixteenth
    for (const auto& [before, now] : {std::pair{oldMarks.notice, newMarks.notice},
                                      std::pair{oldMarks.finalBarCue, newMarks.finalBarCue}}) {
        if (before < 0 || now < 0) continue;
        if (before < oldMarks.position)
            keep(now - newStart + 1, hi);  // fired: stays behind the counter
        else
            keep(lo, now - newStart);  // to come: stays ahead
    }
    return start + std::clamp(framesInto(phase, sincePlayed), lo, hi);
}

void EngineState::stageTiming(HolderTiming timing, bool atCycleStart) {
    // Take the staged record away from the callback; if it is installing the
    // previous one right now, that takes a few hundred nanoseconds.
    for (;;) {
        int state = stagedState_.load(std::memory_order_acquire);
        if (state == kStagedInstalling || state == kStagedWriting) {
            std::this_thread::yield();
            continue;
        }
        if (stagedState_.compare_exchange_weak(state, kStagedWriting, std::memory_order_acq_rel)) break;
    }
    staged_ = std::move(timing);
    stagedHolder_ = static_cast<std::size_t>(currentHolder());
    stagedState_.store(atCycleStart ? kStagedAtCycle : kStagedNow, std::memory_order_release);
}

bool EngineState::installStagedTiming(bool atCycleStart) {
    int state = stagedState_.load(std::memory_order_acquire);
    if (state != kStagedNow && !(state == kStagedAtCycle && atCycleStart)) return false;
    if (!stagedState_.compare_exchange_strong(state, kStagedInstalling, std::memory_order_acq_rel))
        return false;
    // Timing computed for a holder that has since been switched out belongs to the
    // item that ended; the new item brought its own.
    const bool install = stagedHolder_ == static_cast<std::size_t>(currentHolder());
    if (install) applyHolderTiming(stagedHolder_, staged_, atCycleStart);
    stagedState_.store(kStagedNone, std::memory_order_release);
    return install;
}

void EngineState::setStaticSounds(const SampleBanks& banks) {
    banks.requireSoundsTheCallbackChooses();
    const std::pair<SoundBank*, const SampleBank*> pairs[] = {
        {&advanceSoundBank, &banks.advanceSoundBank},
        {&keysBank, &banks.keysBank},
        {&bassBank, &banks.bassBank},
        {&staticVoiceCountBank, &banks.staticVoiceCountBank},
        {&konnakolBank, &banks.konnakolBank},
        {&konnakolDrumBank1, &banks.konnakolDrumBank1},
        {&konnakolDrumBank2, &banks.konnakolDrumBank2},
        {&countNumberBank, &banks.countNumberBank},
        {&partialVoiceBank, &banks.partialVoiceBank},
        {&andAVoiceBank, &banks.andAVoiceBank},
        {&tripletVoiceBank, &banks.tripletVoiceBank},
        {&cueVoiceBank, &banks.cueVoiceBank},
    };
    for (auto [bank, source] : pairs) {
        for (std::size_t i = 0; i < bank->size(); ++i) {
            const SampleBuffer* sample = source->at(i);
            bank->records[i].frameCount = sample ? sample->frames() : 0;
            bank->samples[i].publish(sample);
        }
    }
    for (std::size_t i = 0; i < konnakolBank.size(); ++i)
        konnakolBank.records[i].monophonic = banks.polyphonicKonnakolIndexes.test(i) ? 0 : 1;
    banks_.publish(&banks);
}

void EngineState::setSounds() {
    const SampleBanks* banks = banks_.get();
    if (!banks) return;
    const auto h = static_cast<std::size_t>(currentHolder());
    for (std::size_t line = 0; line < kLinesPerHolder; ++line) {
        const std::size_t s = line + 2 * h;
        for (std::size_t k = 1; k < kRolesPerSlot; ++k) {
            const auto i = static_cast<std::uint64_t>(soundRoles[s][k].soundIndex.load());
            if (i > std::uint64_t(kMaxSoundIndex)) continue;  // a voice bank plays it
            const SampleBuffer* sample = banks->mainSoundBank.at(i);
            soundRoles[s][k].frameCount = sample ? sample->frames() : 0;
            soundRoles[s][k].monophonic = banks->monophonicHihatIndexes.test(i) ? 1 : 0;
            soundRoleSamples[s][k].publish(sample);
        }
    }
}

void EngineState::prepareRoleSounds(const std::array<SoundRoleSetting, kRolesPerSlot>& roles) {
    const SampleBanks* banks = banks_.get();
    if (!banks) return;
    for (std::size_t k = 1; k < kRolesPerSlot; ++k) {
        const std::int64_t index = roles[k].soundIndex;
        // Negative: a spoken count, from a voice bank decoded with the banks.
        if (index < 0) continue;
        // An index past the catalogue plays the crash (see writeSoundRoles).
        banks->mainSoundBank.require(std::size_t(index > kMaxSoundIndex ? kUnknownSoundIndex : index));
    }
}

void EngineState::publishBankSound(SoundBank& bank, const SampleBank& source, std::size_t i) {
    const SampleBuffer* sample = source.require(i);
    if (bank.samples[i].get() == sample) return;
    bank.records[i].frameCount = sample ? sample->frames() : 0;
    bank.samples[i].publish(sample);
}

void EngineState::prepareStickingSounds(const std::vector<std::int64_t>& rudimentA,
                                        const std::vector<std::int64_t>& rudimentB) {
    const SampleBanks* banks = banks_.get();
    if (!banks) return;
    // The same ranges as the callback's bank sounds (NoteTrigger).
    auto prepare = [&](std::int64_t s) {
        if (s >= kBassStickBase && s < kBassStickBase + std::int64_t(kBassBankSize)) {
            publishBankSound(bassBank, banks->bassBank, std::size_t(s - kBassStickBase));
        } else if (s >= kKeysStickBase && s < kKeysStickBase + std::int64_t(kKeysBankSize)) {
            publishBankSound(keysBank, banks->keysBank, std::size_t(s - kKeysStickBase));
        } else if (s >= kStaticVoiceStickBase &&
                   s < kStaticVoiceStickBase + std::int64_t(kStaticVoiceCountBankSize)) {
            publishBankSound(staticVoiceCountBank, banks->staticVoiceCountBank,
                             std::size_t(s - kStaticVoiceStickBase));
        } else if (s >= kKonnakolStickBase && s < kKonnakolStickBase + std::int64_t(kKonnakolBankSize)) {
            // All three voicings: the line's drum choice can change on its own.
            const auto entry = std::size_t(s - kKonnakolStickBase);
            publishBankSound(konnakolBank, banks->konnakolBank, entry);
            publishBankSound(konnakolDrumBank1, banks->konnakolDrumBank1, entry);
            publishBankSound(konnakolDrumBank2, banks->konnakolDrumBank2, entry);
        }
    };
    for (std::int64_t s : rudimentA) prepare(s);
    for (std::int64_t s : rudimentB) prepare(s);
}

void EngineState::prepareLineSounds(const StaticLoadedMetronome& line) {
    prepareRoleSounds(line.sounds);
    prepareStickingSounds(line.rudimentA, line.rudimentB);
}

void EngineState::rewind(bool line0, bool line1, bool reps, std::int64_t carriedPhase) {
    switchToWaitingBackup();
    const auto h = static_cast<std::size_t>(currentHolder());
    if (reps) repeatsRemaining[h] = repeats[h] == 0 ? -10 : repeats[h].load();
    frameCounter = 0;
    sixteenthOrigin[h] = carriedPhase & kGridFractionMask;
    for (std::size_t line = 0; line < kLinesPerHolder; ++line) {
        if ((line == 0 && !line0) || (line == 1 && !line1)) continue;
        const std::size_t s = line + 2 * h;
        cyclesStarted[s] = 0;
        noteOffsetIndex[s] = 0;
        noteValueIndex[s] = 0;
        groupIndex[s] = 0;
        rudimentIndex[s] = 0;
        accentIndex[s] = 0;
        sixteenthInGroup[s] = 0;
        tickInNote[s] = 0;
        accentPosition[s] = 0;
        rudimentAPosition[s] = 0;
        rudimentBPosition[s] = 0;
        noteIndexInPattern[s] = -1;
        flashCounter = 0;
        endOfRatesListNotified = false;
        if (reps) {
            notesPlayed[s] = 0;
            sixteenthsPlayed[s] = 0;
        }
        atPatternStart[s] = true;
        if (!isPlaying) tiedFromPrevious[s] = false;
        for (auto& role : soundRoles[s]) role.rotation = 0;
    }
    if (reps)
        timerFramesRemaining =
            static_cast<std::int64_t>(double(timerStartSeconds.load()) * double(kSampleRate));
    setSounds();
}

}  // namespace tickora::engine
