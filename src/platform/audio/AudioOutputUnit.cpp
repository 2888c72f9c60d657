/*
 * Holds the backend-independent part of the output unit. render either calls the installed
 * callback or writes silence. The null-backend choice comes from a process-wide flag or the
 * environment, and audioOutputError builds the unit's errors.
 */
#include "platform/audio/AudioOutputUnit.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace tickora {

void AudioOutputUnit::render(float* interleaved, std::uint32_t frameCount) {
    if (callback_)
        callback_(context_, interleaved, frameCount, kOutputChannels);
    else
        std::fill(interleaved, interleaved + std::size_t(frameCount) * kOutputChannels, 0.0f);
}

namespace {
// Relaxed atomic: a lone flag read from any thread, with no other data ordered by it.
std::atomic<bool> gNullBackend{false};
}

void AudioOutputUnit::setNullBackend(bool on) {
    gNullBackend.store(on, std::memory_order_relaxed);
}

bool AudioOutputUnit::usesNullBackend() {
    if (gNullBackend.load(std::memory_order_relaxed)) return true;
    const char* chosen = std::getenv("TICKORA_AUDIO_BACKEND");
    // Only the exact, case-sensitive value "null" selects the backend.
    return chosen && std::strcmp(chosen, "null") == 0;
}

Error audioOutputError(const char* message, std::int64_t status, const std::string& detail) {
    Dictionary info;
    // The detail entry is left out entirely when there is no text.
    if (!detail.empty()) info[kAudioOutputDetailKey] = Value(detail);
    return Error(kAudioOutputErrorDomain, status, message, std::move(info));
}

}  // namespace tickora
