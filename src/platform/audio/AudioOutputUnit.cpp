#include "platform/audio/AudioOutputUnit.h"

#include <algorithm>

namespace tickora {

void AudioOutputUnit::render(float* interleaved, std::uint32_t frameCount) {
    if (callback_)
        callback_(context_, interleaved, frameCount, kOutputChannels);
    else
        std::fill(interleaved, interleaved + std::size_t(frameCount) * kOutputChannels, 0.0f);
}

Error audioOutputError(const char* message, std::int64_t status, const std::string& detail) {
    Dictionary info;
    if (!detail.empty()) info[kAudioOutputDetailKey] = Value(detail);
    return Error(kAudioOutputErrorDomain, status, message, std::move(info));
}

}  // namespace tickora
