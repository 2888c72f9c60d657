// The exact step of one output frame: every line pass, then the voices scanned
// slot by slot. Advances the frame counter; the caller counts rendered frames.
// Audio thread only; allocates nothing, locks nothing.
#pragma once

#include <cstdint>

#include "engine/PlaybackCallback.h"

namespace tickora::engine {

void renderFrameStep(RenderContext& context, float* out, std::uint32_t channels);

// What every render call does first: a clear of the voices the main thread asked
// for; before the audio set-up, silence. False: the buffer is done.
bool beginRenderCall(RenderContext& context, float* out, std::uint32_t frameCount, std::uint32_t channels);
// And last: while playing, the recording takes the buffer.
void endRenderCall(RenderContext& context, const float* out, std::uint32_t frameCount,
                   std::uint32_t channels);

}  // namespace tickora::engine
