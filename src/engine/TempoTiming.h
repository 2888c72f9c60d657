// Turning a tempo and two lines into frame counts: the exact sixteenth grid (see
// SixteenthGrid.h: every point on the floor of its exact place), the whole-frame
// lengths of a sixteenth, a triplet, a bar and a pattern that other code reads,
// the note grid of every group, the grace-note lead and the point at which
// end-of-cycle events fire. Computed on the main thread into a plain record; the
// audio thread only installs finished records.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/EngineConstants.h"
#include "engine/SixteenthGrid.h"
#include "engine/StaticLoadedMetronome.h"

namespace tickora::engine {

struct LineTiming {
    bool isEmpty = true;
    bool hasNoAccents = false;
    std::int64_t sixteenthsInPattern = 0;
    // Whole frames of the first cycle and bar; later ones may last a frame longer.
    std::int64_t patternFrames = 0;
    std::int64_t barFrames = 0;
    std::int64_t notesInPattern = 0;
    std::vector<std::int64_t> groupNoteRates;
    // Per group, where its n grid entries lie in a sixteenth: k / n of the
    // sixteenth's exact length, in grid units. The callback places entry k of
    // sixteenth j on framesInto(phase of j, offset).
    std::vector<std::vector<std::int64_t>> groupNoteOffsets;
    std::vector<std::vector<std::int64_t>> groupNoteValues;
};

struct HolderTiming {
    float tempo = 120.0f;
    float secondsPerSixteenth = 0.0f;
    std::int64_t sixteenthsPerBeat = 0;
    std::int64_t sixteenthsPerPulse = 0;
    float secondsPerBeat = 0.0f;
    float secondsPerPulse = 0.0f;
    // The grid the callback plays: grid units a sixteenth.
    std::int64_t sixteenthLength = 0;
    // Whole frames, rounded down, for code that needs a nominal length: the
    // grid's first sixteenth (5,512 at 120 BPM) and a third of its first beat.
    std::int64_t framesPerSixteenth = 0;
    std::int64_t framesPerTriplet = 0;
    std::array<LineTiming, kLinesPerHolder> lines;
    std::int64_t longestLine = 1;  // line index; a tie goes to line 1
    std::int64_t notifyFramesBeforeEnd = 0;
    float secondsBeforeEndOfPatternToNotify = 0.0f;

    // A sixteenth over the preset's tempo multiplier, in grid units: the spacing
    // of a type-2 roll on a long note (type 1 doubles it, type 3 halves it).
    std::int64_t rollSpacingUnit = 0;
    // Those spacings in whole frames, rounded down.
    std::int64_t rollSpacing1Frames = 0;
    std::int64_t rollSpacing2Frames = 0;
    std::int64_t rollSpacing3Frames = 0;
    std::int64_t graceDelayFrames = 0;
    float graceNoteVolume = 0.6f;

    // Set on a tempo change: mid-cycle the frame counter keeps its whole
    // sixteenths and scales the offset inside the current one, never past a note
    // that has or has not sounded; at a cycle start it keeps the whole sixteenths
    // alone (EngineState::applyHolderTiming). The multiplier is kept for callers.
    std::int64_t previousTempo = 0;  // displayed BPM before the change; 0 = not a change
    double tempoMultiplierType = 1.0;
};

// What the timing of a holder is computed from.
struct TimingInputs {
    float tempo = 120.0f;
    std::int64_t line0TimeSignatureTop = 1;
    std::int64_t line0BarlineBottom = 1;
    std::array<std::int64_t, kLinesPerHolder> sixteenthsPerBar{1, 1};
    std::array<const StaticLoadedMetronome*, kLinesPerHolder> lines{};
    float tempoMultiplier = 1.0f;      // the preset's multiplier, for roll spacings
    double tempoMultiplierType = 1.0;  // the multiplier the displayed tempo leaves out
    std::int64_t latencyLevel = 0;     // the larger latency need of the lines (and the playlist's lock)
    std::int64_t previousTempo = 0;
};

// The exact grid of a tempo (661,500 / tempo frames a sixteenth).
SixteenthGrid sixteenthGridForTempo(float tempo);

// The whole frames of a sixteenth, rounded down: 5,512 at 120 BPM, where the
// grid's sixteenths alternate 5,512 and 5,513 frames (5,512.5 exactly).
std::int64_t framesPerSixteenthForTempo(float tempo);

// The tempo a holder plays: (decimal suffix + whole BPM) x the note-value
// multiplier, at least 1 BPM. A dotted quarter (1.5) at 80 plays 120.
float tempoForHolder(std::int64_t wholeBpm, float decimalSuffix, float multiplierType);

// The grace-note lead for a latency level: 1,000 frames for flams, 7,500 for drags
// and ruffs, 10,000 for five-stroke ruffs, else none.
std::int64_t graceDelayFramesForLatency(std::int64_t latencyLevel);

HolderTiming computeHolderTiming(const TimingInputs& inputs);

}  // namespace tickora::engine
