// The render callback: the metronome's clock. It advances the playing lines of
// the current holder, sends the musical events, plays the count layer and the
// notes, and mixes the voices: frame by frame where something can happen, in
// whole blocks between (the same output, sample for sample). It allocates
// nothing, takes no lock, does no file I/O and never logs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/EngineState.h"
#include "engine/MusicalEvent.h"
#include "engine/RandomSource.h"

namespace tickora::engine {

class OneShotLane;
class OutputRecorder;

struct RenderContext {
    EngineState* state = nullptr;
    MusicalEventQueue* events = nullptr;
    RandomSource* random = nullptr;
    OutputRecorder* recorder = nullptr;  // null: no recording
    OneShotLane* oneShots = nullptr;     // null: no single sounds over the metronome
    std::int64_t renderedFrames = 0;     // output frames so far; stamps the events
};

// The output unit's callback; `context` is a RenderContext.
void playbackCallback(void* context, float* interleaved, std::uint32_t frameCount, std::uint32_t channels);

// The mix leaves the callback in full scale: a device that takes integer
// samples then clips a loud moment instead of wrapping it round to the other sign.
void clampToFullScale(float* interleaved, std::size_t samples);

// x mod m as the engine counts: the remainder of signed division, and x mod 0 is x.
inline std::int64_t engineMod(std::int64_t x, std::int64_t m) {
    return m == 0 ? x : x % m;
}

// The note step of one line for one frame (stickings, accents, rolls, grace notes).
void noteStep(EngineState& state, std::size_t slot, std::size_t line);

}  // namespace tickora::engine
