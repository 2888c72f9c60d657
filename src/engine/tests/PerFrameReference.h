// The reference render for the tests: every frame through the exact frame step,
// one at a time, as the callback once rendered. The shipped callback skips the
// line passes and mixes in blocks where nothing happens; it must match this
// sample for sample.
#pragma once

#include "engine/FrameStep.h"
#include "engine/PlaybackCallback.h"

namespace tickora::engine::testing {

inline void perFrameReferenceCallback(void* context, float* out, std::uint32_t frameCount,
                                      std::uint32_t channels) {
    auto& c = *static_cast<RenderContext*>(context);
    if (!beginRenderCall(c, out, frameCount, channels)) return;
    for (std::uint32_t k = 0; k < frameCount; ++k) {
        renderFrameStep(c, out + std::size_t(k) * channels, channels);
        ++c.renderedFrames;
    }
    clampToFullScale(out, std::size_t(frameCount) * channels);
    endRenderCall(c, out, frameCount, channels);
}

}  // namespace tickora::engine::testing
