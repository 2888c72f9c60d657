// The metronome's audio engine as the main thread sees it: it owns the engine
// record, the output unit, the recorder and the event queue, loads holders from
// snapshots, changes the tempo through staged timing, and reports audio errors.
// Everything here runs on the main thread; only the render callback runs on the
// audio thread.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/AudioErrorReporter.h"
#include "engine/EngineSettings.h"
#include "engine/EngineState.h"
#include "engine/MusicalEvent.h"
#include "engine/OneShotLane.h"
#include "engine/OutputRecorder.h"
#include "engine/PlaybackCallback.h"
#include "engine/RandomSource.h"
#include "engine/StaticLoadedMetronome.h"
#include "platform/DispatchTimer.h"
#include "platform/FrameClock.h"
#include "platform/audio/AudioOutputUnit.h"

namespace tickora::engine {

inline constexpr const char* kRecordingFileName = "tickora_recording.wav";
inline constexpr const char* kErrorCreatingAudioFile = "Error creating audio file";
inline constexpr const char* kErrorWithEndRecording = "Error with endRecording";
inline constexpr const char* kErrorWritingAudioFile = "Error writing audio file";
// Posted by the main screen's record function; the application answers it with
// toggleRecordEnable.
inline constexpr const char* kNC_toggleRecord = "kNC_toggleRecord";

class AudioEngine {
  public:
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    EngineState& state() { return state_; }
    MusicalEventQueue& events() { return events_; }
    // Single sounds heard over the metronome (tap clicks, count-ins, previews).
    OneShotLane& oneShots() { return oneShots_; }
    // The callback's context, for an output unit driven by hand.
    RenderContext& renderContext() { return context_; }

    // Audio thread's random source; the engine keeps a default one.
    void setRandomSource(RandomSource* random) { context_.random = random ? random : &defaultRandom_; }

    void applySettings(const EngineSettings& settings);
    // Wires the fixed banks once the samples are loaded; then the current holder's roles.
    void setStaticSounds(const SampleBanks& banks);

    // Writes a holder from a snapshot: the current one while stopped, the spare one
    // while playing or when asked (it then takes over at the next rewind).
    // Returns the holder written.
    std::size_t loadHolder(const HolderSnapshot& snapshot, bool intoBackup, bool resetRepeats);
    const HolderSnapshot& snapshotOfHolder(std::size_t h) const { return snapshots_[h]; }

    // Sets the tempo of the playing holder. While playing the new timing is staged:
    // installed at the next cycle start of the longest line, or at the next frame.
    // previousTempo is the displayed BPM before the change (0: keep no position);
    // a change that waits for the cycle start keeps every line's place exactly there.
    void changeTempo(float tempo, std::int64_t previousTempo, double tempoMultiplierType, bool atNextCycle);
    // Recomputes the timing of a holder from its snapshot (no position kept).
    void computeMetronomeTimingForHolder(std::size_t h);
    // A line of the playing holder changed its notes, stickings or accents while
    // playing: the callback swaps the new lists in on the first frame of that
    // line's next cycle (EngineState::stagedLines). Returns false, changing
    // nothing, when nothing plays: the caller loads the holder instead.
    bool stageLineChange(std::size_t line, const StaticLoadedMetronome& changed);

    // The output unit: opens the named device (empty: default), wires the
    // callback and starts it. Failures are reported to the user; returns success.
    bool createToneUnit(const std::string& deviceName = {});
    // Puts in a unit made elsewhere (the offline unit for tests and benchmarks).
    void useOutputUnit(std::unique_ptr<AudioOutputUnit> unit);
    AudioOutputUnit* outputUnit() { return unit_.get(); }
    bool audioUnitSystemStart();
    void pauseAudioUnit();

    // Sequencing from the top (a rewind of both lines, repeats and timer), and its end.
    void startPlayback();
    void stopPlayback();

    // Recording of the output into the documents folder.
    static std::filesystem::path pathToRecordedAudio();
    bool prepareAudioFileToRecord(bool on);
    void toggleRecordEnable() { prepareAudioFileToRecord(!recordEnabled_); }
    bool recordEnabled() const { return recordEnabled_; }
    bool isRecording() const { return recorder_.running(); }
    // Closes the file and hands it on for sharing; returns success.
    bool endRecording();
    void setRecordingFinishedHandler(std::function<void(const std::filesystem::path&)> handler) {
        shareRecordedAudio_ = std::move(handler);
    }
    const OutputRecorder& recorder() const { return recorder_; }

    // Whether the callback can make nothing now but silence and raise no
    // event: nothing plays, no voice rings on, no single sound sounds or waits.
    bool isQuiet() const;
    // Something may sound again: an output that rests while the callback is
    // quiet, and the pump of each frame, take their frames again. Any thread;
    // a play's start and every single sound asked for call it.
    void wake();

    // Hands the queued musical events to the handler, in order. Main thread.
    std::size_t pumpEvents(EngineEventHandler& handler);
    // Pumps every `interval` seconds on the main queue until stopEventPump.
    void startEventPump(EngineEventHandler& handler, double interval = 0.005);
    // Pumps once per frame of the frame clock, after the output without a
    // device rendered and before the display polls, until stopEventPump or
    // another pump: while playing, the events reach the screen in the frame
    // they were raised in, with no wake-up of their own. Once the engine has
    // been quiet for a few frames the pump rests until `wake`.
    void pumpEventsEachFrame(EngineEventHandler& handler);
    // A device's callback may hand over what it raised just before the play
    // stopped a callback later: the pump rests only after this many quiet frames.
    static constexpr int kQuietFramesBeforePumpRests = 15;
    bool eventPumpRests() const { return !framePump_.wantsFrames(); }
    void stopEventPump();

  private:
    void writeLine(std::size_t slot, const StaticLoadedMetronome& line, bool intoBackup);
    TimingInputs timingInputs(std::size_t h, std::int64_t previousTempo, double multiplierType) const;
    // Installs timing into holder h while it does not play, replacing any staged timing of it.
    void applyTimingNow(std::size_t h, HolderTiming& timing);
    // Forgets the lines before a staged change once the callback swapped it in.
    void forgetInstalledLineChanges();
    void pumpThisFrame(EngineEventHandler& handler);

    EngineState state_;
    MusicalEventQueue events_;
    DefaultRandomSource defaultRandom_;
    OutputRecorder recorder_;
    OneShotLane oneShots_;
    RenderContext context_;
    std::unique_ptr<AudioOutputUnit> unit_;
    std::array<HolderSnapshot, kHolders> snapshots_;
    // A line whose change waits for its cycle start, as it plays until then (the
    // snapshot already holds the change); a tempo change meanwhile times it.
    struct LineBeforeChange {
        std::size_t slot = 0;
        StaticLoadedMetronome line;
    };
    std::array<std::optional<LineBeforeChange>, kLinesPerHolder> linesBeforeChange_;
    EngineSettings settings_;
    bool recordEnabled_ = false;
    std::function<void(const std::filesystem::path&)> shareRecordedAudio_;
    std::shared_ptr<bool> pumpAlive_;
    FrameClock::Client framePump_;
    int quietPumpFrames_ = 0;
    // Wakes asked on other threads reach the main queue after the engine may have gone.
    CancelToken alive_;
};

}  // namespace tickora::engine
