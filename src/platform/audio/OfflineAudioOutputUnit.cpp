/*
 * Renders the unit's frames only when its owner asks: pull walks the requested count in blocks no
 * longer than blockFrames_, calling the render callback while running_ is set and writing silence
 * otherwise. start, stop and failStream only set or clear running_; failStream also reports the
 * end of the stream.
 */
#include "platform/audio/OfflineAudioOutputUnit.h"

#include <algorithm>

namespace tickora {

Status OfflineAudioOutputUnit::start() {
    running_.store(true, std::memory_order_release);
    return {};
}

Status OfflineAudioOutputUnit::stop() {
    running_.store(false, std::memory_order_release);
    return {};
}

void OfflineAudioOutputUnit::pull(float* out, std::size_t frameCount) {
    std::size_t done = 0;
    while (done < frameCount) {
        // Each block is the smaller of blockFrames_ and what is left, so 1300 frames at 512 come
        // as 512, 512, then 276.
        const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(blockFrames_, frameCount - done));
        float* block = out + done * kOutputChannels;
        if (isRunning())
            render(block, n);
        else
            std::fill(block, block + std::size_t(n) * kOutputChannels, 0.0f);
        done += n;
    }
}

void OfflineAudioOutputUnit::failStream() {
    running_.store(false, std::memory_order_release);
    streamEnded(audioOutputError(kOutputDeviceLost, 0));
}

std::vector<float> OfflineAudioOutputUnit::pull(std::size_t frameCount) {
    std::vector<float> out(frameCount * kOutputChannels);
    pull(out.data(), frameCount);
    return out;
}

}  // namespace tickora
