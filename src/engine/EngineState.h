// All playback state of the metronome in one record: two holders (the one that
// plays and the one a queued item is loaded into), four slots (a line of a
// holder), fifteen voices and the fixed sample banks.
//
// Threads. The main thread writes the record; the render callback reads and
// advances it on the real-time thread. Nothing here locks:
// - every scalar is a relaxed atomic (`Relaxed`), read and written whole;
// - lists inside a slot are written only for a holder that is not playing (or
//   while stopped); the holder and its switch request live in one atomic word, so
//   the main thread and the callback agree on which holder is spare;
// - timing for the playing holder is computed on the main thread into a staged
//   record that the callback installs at the cycle start (or the next frame);
// - samples are published as whole records (data and length together);
// - voices belong to the callback; the main thread only asks for them to be cleared.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/EngineConstants.h"
#include "engine/Relaxed.h"
#include "engine/SampleBanks.h"
#include "engine/SoundRecord.h"
#include "engine/StagedLineChange.h"
#include "engine/StaticLoadedMetronome.h"
#include "engine/TempoTiming.h"
#include "engine/VoiceRecord.h"

namespace tickora::engine {

template <typename T>
using PerHolder = std::array<Relaxed<T>, kHolders>;
template <typename T>
using PerSlot = std::array<Relaxed<T>, kSlots>;
template <typename T>
using PerPan = std::array<Relaxed<T>, kPanChannels>;
using SlotRoles = std::array<SoundRecord, kRolesPerSlot>;
using SlotRoleSamples = std::array<SamplePointer, kRolesPerSlot>;

class EngineState {
  public:
    EngineState();
    EngineState(const EngineState&) = delete;
    EngineState& operator=(const EngineState&) = delete;

    // --- Holders -----------------------------------------------------------
    std::int64_t currentHolder() const { return holderWord_.load(std::memory_order_acquire) & kHolderBit; }
    // The slot of a line: line + 2 x holder, the spare holder when useBackup.
    std::size_t getStateMetronome(std::size_t line, bool useBackup) const;
    // Flips the playing holder (and drops any switch request).
    void switchPresetHolder();

    // The main thread writes the spare holder between these two calls. The holder
    // returned is the spare one; the callback does not switch holders meanwhile.
    // `switchWhenRewound` asks the next rewind to switch the written holder in.
    std::size_t beginBackupWrite();
    void endBackupWrite(bool switchWhenRewound);
    bool backupHolderWaiting() const { return holderWord_.load(std::memory_order_acquire) & kSwitchBit; }
    // A rewind's switch: flips the holder when a finished backup waits. Any thread.
    bool switchToWaitingBackup();

    // --- Timing ------------------------------------------------------------
    // Installs finished timing into holder h. Lists are swapped in, so `timing`
    // comes back holding the previous lists (freed by its owner, off the audio thread).
    // `atCycleStart`: the callback installs it on the first frame of a cycle of the
    // longest line; every line keeps its exact place on the sixteenth grid there,
    // whatever `timing.previousTempo` says.
    void applyHolderTiming(std::size_t h, HolderTiming& timing, bool atCycleStart = false);
    // Hands timing for the playing holder to the callback: at the next cycle start
    // of the longest line, or at the next frame. Main thread.
    void stageTiming(HolderTiming timing, bool atCycleStart);
    // Callback: installs staged timing when it is due; `atCycleStart` on the first
    // frame of a cycle of the longest line. Returns true when it did.
    bool installStagedTiming(bool atCycleStart);
    bool timingIsStaged() const { return stagedState_.load(std::memory_order_acquire) != kStagedNone; }
    // Timing staged for the next frame rather than the next cycle start.
    bool timingStagedNow() const { return stagedState_.load(std::memory_order_acquire) == kStagedNow; }
    // The exact sixteenth grid holder h plays on.
    SixteenthGrid sixteenthGrid(std::size_t h) const {
        return SixteenthGrid(sixteenthLength[h], sixteenthOrigin[h]);
    }

    // --- Samples -----------------------------------------------------------
    // Wires the record's fixed banks to the process-wide banks, once, at audio
    // set-up: the sounds the callback picks by itself (counts, cues) are decoded
    // here if they were not yet; the others as a line that plays them is handed over.
    void setStaticSounds(const SampleBanks& banks);
    bool didLoadAllSamples() const { return banks_.get() != nullptr; }
    // Wires the catalogue samples to the sound roles of the current holder's
    // lines. Decodes nothing (the callback calls it at a rewind): what it wires
    // was prepared when the roles were written.
    void setSounds();
    // Decodes the sounds that roles or stickings play, before they are written
    // into the record, so that a line never reaches the callback with a sound
    // still on disk; a bank sound is published into its fixed bank at once.
    // Main thread; nothing until the banks are wired (setStaticSounds then
    // prepares what was written meanwhile).
    void prepareRoleSounds(const std::array<SoundRoleSetting, kRolesPerSlot>& roles);
    void prepareStickingSounds(const std::vector<std::int64_t>& rudimentA,
                               const std::vector<std::int64_t>& rudimentB);
    void prepareLineSounds(const StaticLoadedMetronome& line);

    // --- Rewind ------------------------------------------------------------
    // Returns the chosen lines of the current holder to their start (switching a
    // waiting backup holder in first); with `reps`, repeats and timer restart too.
    // `carriedPhase`: where the exact time of the run it continues stood, under
    // the frame, in grid units (the next item at a cycle boundary); 0 starts afresh.
    // Allocates nothing, so the callback can run it at the end of an item.
    void rewind(bool line0, bool line1, bool reps, std::int64_t carriedPhase = 0);

    // Changes of a playing line's lists, swapped in at that line's next cycle start.
    StagedLineChanges stagedLines;

    // Asks the callback to silence every voice at its next render call.
    void clearVoices() { clearVoicesRequested.store(true, std::memory_order_release); }

    // --- Scalars -----------------------------------------------------------
    Relaxed<std::int64_t> linesPerHolder{2};
    Relaxed<std::int64_t> flashCounter;
    Relaxed<std::int64_t> flashPeriod;
    Relaxed<bool> overlayMutedByLink;
    Relaxed<bool> isPlaying;
    Relaxed<bool> voicesActive;
    Relaxed<std::int32_t> channelCount;
    Relaxed<bool> accentFaderForAllItems;
    Relaxed<bool> linkedMuteState;
    Relaxed<bool> autoAdvanceContinuePlaying;
    Relaxed<bool> nextItemWillPlayWhenReached;
    Relaxed<bool> autoVoiceCue;
    Relaxed<bool> cueOneBar;
    Relaxed<bool> voiceCue34;
    Relaxed<bool> playSoundWhenAdvancing;
    Relaxed<bool> logAfterMinimumSeconds;
    Relaxed<bool> endOfRatesListNotified;
    // The callback ends the item at the next cycle start when set. The main thread
    // sets it only after the spare holder is filled and its switch published, so
    // this flag is the release that makes the filled holder visible: the callback
    // that sees it also sees the switch (sequentially consistent both ways).
    std::atomic<bool> presetWaitingForNextCycle{false};
    Relaxed<std::int64_t> timerStartSeconds;
    Relaxed<bool> timerEndsThisCycle;
    Relaxed<std::int64_t> timerFramesRemaining;
    Relaxed<std::int64_t> positionInSixteenth;
    // How far the current sixteenth's exact start lies after its first frame, in grid units.
    Relaxed<std::int64_t> sixteenthPhase;
    Relaxed<std::int64_t> frameCounter;
    Relaxed<std::int64_t> accentVolumeOverride;
    Relaxed<float> volumeScale{100.0f};
    Relaxed<float> gainDivisor{102.0f};
    Relaxed<float> masterVolume{1.01f};  // above 1: not yet read from the settings
    Relaxed<std::int64_t> countSoundsPerLine{16};
    Relaxed<std::int64_t> generalVoiceCount{std::int64_t(kGeneralVoiceCount)};
    Relaxed<std::int64_t> chokeVoiceCount{std::int64_t(kChokeVoiceCount)};
    Relaxed<bool> practiceStretchOpen;
    Relaxed<double> practiceStretchStart;
    Relaxed<double> pauseStartTime;
    Relaxed<double> practiceStretchSeconds;
    Relaxed<double> completedTimerSeconds;
    Relaxed<std::int64_t> advanceSoundChoice;
    Relaxed<std::int64_t> flashResetChoice;  // the setting: 1 restart at cycles, 2 at bars

    // Voices: the callback's alone.
    std::int64_t nextVoice = 0;
    std::array<VoiceRecord, kVoiceCount> voices{};
    std::array<const SampleFrame*, kVoiceCount> voiceSamples{};
    std::array<double, kVoiceCount> voiceGains{};
    std::atomic<bool> clearVoicesRequested{false};

    // --- Per holder --------------------------------------------------------
    PerHolder<float> tempo;
    PerHolder<float> useShortSounds;
    PerHolder<std::int64_t> graceDelayFrames;
    PerHolder<std::int64_t> graceDelayLevel1Frames;
    PerHolder<std::int64_t> graceDelayLevel2Frames;
    PerHolder<std::int64_t> graceDelayLevel3Frames;
    PerHolder<std::int64_t> graceDelayLevel4Frames;
    PerHolder<float> graceNoteVolume;
    PerHolder<std::int64_t> rollSpacing1Frames;
    PerHolder<std::int64_t> rollSpacing2Frames;
    PerHolder<std::int64_t> rollSpacing3Frames;
    PerHolder<std::int64_t> rollSpacingUnit;  // grid units (see HolderTiming)
    PerHolder<std::int64_t> repeats;
    PerHolder<std::int64_t> repeatsRemaining;
    PerHolder<std::int64_t> notifyFramesBeforeEnd;
    PerHolder<std::int64_t> metMuteLink;
    PerHolder<std::int64_t> overlaySwingLink;
    PerHolder<std::int64_t> overlayMuteLink;
    PerHolder<std::int64_t> longestLineSlot;
    PerHolder<std::int64_t> timerMode;
    PerHolder<std::int64_t> timerSecondsForHolder;
    PerHolder<std::int64_t> sixteenthsPerBeat;
    PerHolder<float> secondsPerBeat;
    PerHolder<std::int64_t> sixteenthsPerPulse;
    PerHolder<float> secondsPerPulse;
    PerHolder<float> secondsPerSixteenth;
    // The grid the callback plays, in grid units a sixteenth; the whole-frame
    // lengths beside it are for code that needs a nominal figure.
    PerHolder<std::int64_t> sixteenthLength;
    PerHolder<std::int64_t> sixteenthOrigin;  // grid units: where the run's exact time began (SixteenthGrid)
    PerHolder<std::int64_t> framesPerSixteenth;
    PerHolder<std::int64_t> framesPerTriplet;
    PerHolder<std::int64_t> delayUnitSixteenths;

    // --- Per pan channel ---------------------------------------------------
    PerPan<float> panPositions;
    PerPan<float> leftGains;
    PerPan<float> rightGains;

    // --- Per slot ----------------------------------------------------------
    PerSlot<std::int64_t> konnakolDrum;
    PerSlot<bool> atPatternStart;
    PerSlot<std::int64_t> lineHasNoAccents;
    PerSlot<std::int64_t> autoCountingOnLine;
    PerSlot<std::int64_t> notesInPattern;
    PerSlot<std::int64_t> sixteenthsInPattern;
    PerSlot<std::int64_t> patternFrames;
    PerSlot<std::int64_t> barFrames;
    PerSlot<std::int64_t> positionInPattern;
    PerSlot<std::int64_t> positionInBar;
    PerSlot<std::int64_t> cyclesStarted;
    PerSlot<std::int64_t> notesPlayed;
    PerSlot<std::int64_t> sixteenthsPlayed;
    PerSlot<std::int64_t> rudimentIndex;
    PerSlot<std::int64_t> accentIndex;
    PerSlot<bool> tickFlag;
    PerSlot<bool> noteFlag;
    PerSlot<bool> groupStartFlag;
    PerSlot<bool> patternWrapFlag;
    PerSlot<std::int64_t> swingType;
    PerSlot<std::int64_t> timeSignatureTop;
    PerSlot<std::int64_t> barlineBottom;
    PerSlot<std::int64_t> sixteenthsPerBar;
    PerSlot<std::int64_t> currentGroupNoteCount;
    PerSlot<std::int64_t> currentGroupNoteRate;
    PerSlot<std::int64_t> tickInNote;
    PerSlot<std::int64_t> sixteenthInGroup;
    PerSlot<bool> lineIsEmpty;
    PerSlot<std::int64_t> groupIndex;
    PerSlot<std::int64_t> noteOffsetIndex;
    PerSlot<std::int64_t> noteValueIndex;
    PerSlot<std::int64_t> noteIndexInPattern;
    PerSlot<std::int64_t> sixteenthInPattern;
    PerSlot<std::int64_t> sixteenthCounter;
    PerSlot<std::int64_t> tripletCounter;
    PerSlot<std::int64_t> overlayMarkerPeriod;
    PerSlot<float> swingValue;
    PerSlot<float> delayValue;
    PerSlot<double> muteProbability;
    PerSlot<bool> isRandomlyMuted;
    PerSlot<std::int32_t> randomType;
    PerSlot<std::int64_t> stickingA;
    PerSlot<std::int64_t> stickingB;
    PerSlot<std::int64_t> lastStickingA;
    PerSlot<std::int64_t> lastStickingB;
    PerSlot<std::int64_t> lineVolumeA;
    PerSlot<std::int64_t> lineVolumeB;
    PerSlot<std::int64_t> rudimentAPosition;
    PerSlot<std::int64_t> rudimentBPosition;
    PerSlot<std::int32_t> rudimentResetType;
    PerSlot<std::int64_t> accentPosition;
    PerSlot<double> unaccentedFactor;
    PerSlot<bool> isAccented;
    PerSlot<std::int32_t> rollType;
    PerSlot<std::int32_t> graceType;
    PerSlot<bool> tiesToNext;
    PerSlot<bool> tiedFromPrevious;
    PerSlot<std::int32_t> accentResetType;

    // Lists of a slot: written only while its holder does not play.
    std::array<std::vector<std::int64_t>, kSlots> groupNoteRates;
    // In grid units inside a sixteenth (see LineTiming).
    std::array<std::vector<std::vector<std::int64_t>>, kSlots> groupNoteOffsets;
    std::array<std::vector<std::vector<std::int64_t>>, kSlots> groupNoteValues;
    std::array<std::vector<std::int64_t>, kSlots> rudimentA;
    std::array<std::vector<std::int64_t>, kSlots> rudimentB;
    std::array<std::vector<std::int64_t>, kSlots> accents;

    std::array<SlotRoles, kSlots> soundRoles;
    std::array<SlotRoleSamples, kSlots> soundRoleSamples;

    // --- Fixed banks -------------------------------------------------------
    SoundBank advanceSoundBank{kAdvanceBankSize};
    SoundBank keysBank{kKeysBankSize};
    SoundBank bassBank{kBassBankSize};
    SoundBank staticVoiceCountBank{kStaticVoiceCountBankSize};
    SoundBank konnakolBank{kKonnakolBankSize};
    SoundBank konnakolDrumBank1{kKonnakolBankSize};
    SoundBank konnakolDrumBank2{kKonnakolBankSize};
    SoundBank countNumberBank{kCountNumberBankSize};
    SoundBank partialVoiceBank{kPartialVoiceBankSize};
    SoundBank andAVoiceBank{kAndAVoiceBankSize};
    SoundBank tripletVoiceBank{kTripletVoiceBankSize};
    SoundBank cueVoiceBank{kCueVoiceBankSize};

  private:
    static constexpr std::int64_t kHolderBit = 1;
    static constexpr std::int64_t kSwitchBit = 2;
    static constexpr std::int64_t kWritingBit = 4;
    std::atomic<std::int64_t> holderWord_{0};

    static constexpr int kStagedNone = 0;
    static constexpr int kStagedAtCycle = 1;
    static constexpr int kStagedNow = 2;
    static constexpr int kStagedWriting = 3;
    static constexpr int kStagedInstalling = 4;
    std::atomic<int> stagedState_{kStagedNone};
    HolderTiming staged_;
    std::size_t stagedHolder_ = 0;

    Published<SampleBanks> banks_;
    // Publishes entry i of a fixed bank from its source, decoding it first.
    void publishBankSound(SoundBank& bank, const SampleBank& source, std::size_t i);

    // Where the longest line stood, and where its once-a-cycle events (the
    // end-of-cycle notice, the final-bar cue) fall, in the frames of the
    // timing installed when asked (-1: none this cycle).
    struct CycleMarks {
        std::int64_t position = 0;
        std::int64_t notice = -1;
        std::int64_t finalBarCue = -1;
    };
    CycleMarks cycleMarks(std::size_t h, std::int64_t counter) const;
    // After a tempo change installed mid-cycle: sets the new grid's origin and
    // returns the frame counter (see the .cpp).
    std::int64_t counterAfterTempoChange(std::size_t h, const SixteenthGrid& oldGrid, std::int64_t oldCounter,
                                         const CycleMarks& oldMarks);
};

}  // namespace tickora::engine
