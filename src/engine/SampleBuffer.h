// One decoded sound: 32-bit float mono frames at 44,100 Hz. The data and its
// length travel together in this one record, and the engine hands out pointers to
// whole records, so the audio thread can never pair a new pointer with an old length.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tickora::engine {

struct SampleBuffer {
    std::uint32_t bufferCount = 1;
    std::uint32_t channelCount = 1;
    std::uint32_t byteSize = 0;
    const float* data = nullptr;

    std::int64_t frames() const { return byteSize / 4; }
};

// A decoded sound that owns its frames; its `buffer` points into them for life.
class OwnedSample {
  public:
    explicit OwnedSample(std::vector<float> frames) : frames_(std::move(frames)) {
        buffer_.byteSize = static_cast<std::uint32_t>(frames_.size() * sizeof(float));
        buffer_.data = frames_.data();
    }
    OwnedSample(const OwnedSample&) = delete;
    OwnedSample& operator=(const OwnedSample&) = delete;
    const SampleBuffer& buffer() const { return buffer_; }

  private:
    std::vector<float> frames_;
    SampleBuffer buffer_;
};

}  // namespace tickora::engine
