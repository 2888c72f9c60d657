// One decoded sound: 16-bit mono frames at 44,100 Hz, as the sample files hold
// them, at half the memory of 32-bit floats. The render turns a frame into a
// float by multiplying by 2^-15, which is exact, so a 16-bit file plays as the
// very same floats a 32-bit decode of it held. The data and its length travel
// together in this one record, and the engine hands out pointers to whole
// records, so the audio thread can never pair a new pointer with an old length.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace tickora::engine {

using SampleFrame = std::int16_t;

// A stored frame times this is its value in [-1, 1).
inline constexpr float kSampleFrameScale = 1.0f / 32768.0f;

inline float sampleFrameValue(SampleFrame frame) {
    return float(frame) * kSampleFrameScale;
}

// Float frames (a decoder's output) to stored frames, rounded to the nearest
// step and held to the 16-bit range: exact for what a 16-bit file decoded to,
// within half a step for anything finer.
inline std::vector<SampleFrame> sampleFramesFromFloats(const std::vector<float>& frames) {
    std::vector<SampleFrame> stored(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const float scaled = std::nearbyint(frames[i] * 32768.0f);
        stored[i] =
            std::isnan(scaled) ? SampleFrame(0) : SampleFrame(std::clamp(scaled, -32768.0f, 32767.0f));
    }
    return stored;
}

struct SampleBuffer {
    std::uint32_t bufferCount = 1;
    std::uint32_t channelCount = 1;
    std::uint32_t byteSize = 0;
    const SampleFrame* data = nullptr;

    std::int64_t frames() const { return byteSize / sizeof(SampleFrame); }
};

// A decoded sound that owns its frames; its `buffer` points into them for life.
class OwnedSample {
  public:
    explicit OwnedSample(std::vector<SampleFrame> frames) : frames_(std::move(frames)) {
        buffer_.byteSize = static_cast<std::uint32_t>(frames_.size() * sizeof(SampleFrame));
        buffer_.data = frames_.data();
    }
    OwnedSample(const OwnedSample&) = delete;
    OwnedSample& operator=(const OwnedSample&) = delete;
    const SampleBuffer& buffer() const { return buffer_; }

  private:
    std::vector<SampleFrame> frames_;
    SampleBuffer buffer_;
};

}  // namespace tickora::engine
