// Mixing voices a block at a time, between the frames where a voice starts.
// Within such a block every voice just reads on (or waits on), so four frames
// are mixed at once with no per-frame bookkeeping; each frame's sum still adds
// the voices one after another in slot order, with the products grouped as the
// frame-by-frame scan groups them, so the output is the scan's bit for bit.
// Audio thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/EngineState.h"

namespace tickora::engine {

struct PanGains {
    std::array<double, kPanChannels> left{};
    std::array<double, kPanChannels> right{};
};

// The voices with something to do in the coming frames, in slot order.
struct ActiveVoices {
    std::array<std::uint8_t, kVoiceCount> slots{};
    std::size_t count = 0;
    // Frames until the first frame that needs the exact scan: a waiting voice
    // starts (and may chain or move a stroke), or, when stopped, a voice ends or
    // a waiting one is cancelled. 0: this very frame.
    std::int64_t framesToEvent = INT64_MAX;
};

ActiveVoices collectActiveVoices(const EngineState& state, bool playing);

// The pan gains of the output, from the pan positions, as the frame step sets them.
PanGains updatePanGains(EngineState& state);
PanGains currentPanGains(const EngineState& state);

// Whether blocks are mixed with the processor's wide (AVX) instructions, where it
// has them. Tests turn it off to check the portable mixing against the scan.
bool wideMixingEnabled();
void setWideMixingEnabled(bool enabled);

// Mixes `frames` frames (at most voices.framesToEvent) and moves the voices on.
// With `interleaved` (a stereo output of two channels) the frames go straight
// into it; otherwise the sums go into left and right (mono: left, right stays 0).
void mixVoiceBlock(EngineState& state, const ActiveVoices& voices, const PanGains& gains, bool stereo,
                   std::int64_t frames, double* left, double* right, float* interleaved);

}  // namespace tickora::engine
