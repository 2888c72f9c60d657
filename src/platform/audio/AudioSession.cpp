/*
 * Keeps a process-wide audio session: category, mode, options, active state, activation count and
 * route outputs, all behind one mutex. When setFailureForTesting has stored an error, the setters
 * return it and change nothing. A change of route outputs posts
 * kAudioSessionRouteChangeNotification only when the list really differs. portForDeviceName
 * classifies a device by words in its name.
 */
#include "platform/audio/AudioSession.h"

#include <algorithm>
#include <cctype>

#include "platform/NotificationCenter.h"

namespace tickora {

AudioSession& AudioSession::sharedInstance() {
    static AudioSession session;
    return session;
}

Status AudioSession::setCategory(Category category, const std::string& mode, unsigned options) {
    std::lock_guard lock(mutex_);
    // The stored failure makes the call fail with no change to any state.
    if (failure_) return *failure_;
    category_ = category;
    mode_ = mode;
    options_ = options;
    return {};
}

Status AudioSession::setActive(bool active) {
    std::lock_guard lock(mutex_);
    if (failure_) return *failure_;
    active_ = active;
    // Counts every call, including deactivations and repeats of the same state.
    ++activations_;
    return {};
}

AudioSession::Category AudioSession::category() const {
    std::lock_guard lock(mutex_);
    return category_;
}

std::string AudioSession::mode() const {
    std::lock_guard lock(mutex_);
    return mode_;
}

bool AudioSession::mixesWithOthers() const {
    std::lock_guard lock(mutex_);
    return (options_ & mixWithOthers) != 0;
}

bool AudioSession::isActive() const {
    std::lock_guard lock(mutex_);
    return active_;
}

int AudioSession::activationCount() const {
    std::lock_guard lock(mutex_);
    return activations_;
}

std::vector<AudioSessionPortDescription> AudioSession::currentRouteOutputs() const {
    std::lock_guard lock(mutex_);
    return outputs_;
}

void AudioSession::setCurrentRouteOutputs(std::vector<AudioSessionPortDescription> outputs) {
    {
        std::lock_guard lock(mutex_);
        // An identical list returns early, so repeated updates post no notification.
        if (outputs == outputs_) return;
        outputs_ = std::move(outputs);
    }
    // Posted after the lock is released, so observers that read the session find the mutex free.
    NotificationCenter::defaultCenter().post(kAudioSessionRouteChangeNotification);
}

AudioSessionPortDescription AudioSession::portForDeviceName(const std::string& deviceName) {
    std::string lower = deviceName;
    // Lowercased first so names such as "BlueZ" or "AirPlay" match the lowercase words.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const auto says = [&](const char* word) { return lower.find(word) != std::string::npos; };
    const char* type = kAudioSessionPortBuiltInSpeaker;
    // Order decides ties: "Bluetooth Headphones" is A2DP and "AirPlay Headphones" is AirPlay. A
    // name matching no word is a built-in speaker.
    if (says("bluez") || says("bluetooth") || says("a2dp"))
        type = kAudioSessionPortBluetoothA2DP;
    else if (says("airplay") || says("raop"))
        type = kAudioSessionPortAirPlay;
    else if (says("headphone"))
        type = kAudioSessionPortHeadphones;
    return {deviceName, type};
}

void AudioSession::setFailureForTesting(std::optional<Error> error) {
    std::lock_guard lock(mutex_);
    failure_ = std::move(error);
}

// Restores every field to its defaults and clears the failure, without posting a route-change
// notification.
void AudioSession::resetForTesting() {
    std::lock_guard lock(mutex_);
    category_ = Category::soloAmbient;
    mode_ = kModeDefault;
    options_ = none;
    active_ = false;
    activations_ = 0;
    failure_.reset();
    outputs_.clear();
}

}  // namespace tickora
