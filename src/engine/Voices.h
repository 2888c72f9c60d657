// Voices and mixing: every sound is a voice, one sample played once from its
// start with a gain, a pan channel and an optional start delay. Audio thread only.
#pragma once

#include <cstdint>

#include "engine/EngineState.h"

namespace tickora::engine {

// What a chain of strokes carries below whole frames, in grid units (see
// SixteenthGrid.h): the fraction of a frame in its spacing, and how far the
// first stroke's exact place lies after its frame. Each later stroke then lands
// on the floor of its own exact place, so a long roll does not drift.
struct StrokeFractions {
    std::int64_t spacing = 0;
    std::int64_t phase = 0;
};

// The only way a sound starts.
void triggerVoice(EngineState& state, const SampleFrame* sample, std::int64_t frames, std::int64_t volume,
                  std::int64_t delay, std::int64_t panChannel, std::int64_t chokeGroup, std::int64_t repeats,
                  std::int64_t spacing, bool noLatency, std::int64_t repeatVolume,
                  const StrokeFractions& fractions = {});

struct MixSums {
    double left = 0.0;
    double right = 0.0;
    double mono = 0.0;
};

// One output frame of all voices. Runs while playing or while voices still ring.
MixSums scanVoices(EngineState& state, bool playing, bool stereo);

// Silences every voice at once (the transport's clear), on the audio thread.
void clearAllVoices(EngineState& state);

}  // namespace tickora::engine
