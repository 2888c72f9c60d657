// An output unit without a device: the owner pulls the render callback for an
// exact number of frames, in device-sized blocks, on its own thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/AudioOutputUnit.h"

namespace tickora {

class OfflineAudioOutputUnit : public AudioOutputUnit {
  public:
    // Frames per callback call, as a device would ask for them.
    explicit OfflineAudioOutputUnit(std::uint32_t blockFrames = 512)
        : blockFrames_(blockFrames ? blockFrames : 1) {}

    Status start() override;
    Status stop() override;
    bool isRunning() const override { return running_.load(std::memory_order_acquire); }
    // No device behind it, so no name to show.
    std::string deviceName() const override { return {}; }
    // Its owner pulls it whenever it likes: there is nothing to wake.
    void wake() override {}

    // Renders frameCount frames into out (frameCount × 2 floats). A stopped unit
    // does not call the callback, like a stopped device: the frames are silence.
    void pull(float* out, std::size_t frameCount);
    std::vector<float> pull(std::size_t frameCount);

    // The stream ends as when a device is unplugged: the unit stops and the
    // stream-ended handler hears of it on this thread.
    void failStream();

  private:
    std::uint32_t blockFrames_;
    std::atomic<bool> running_{false};
};

}  // namespace tickora
