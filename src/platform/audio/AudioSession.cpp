#include "platform/audio/AudioSession.h"

namespace tickora {

AudioSession& AudioSession::sharedInstance() {
    static AudioSession session;
    return session;
}

Status AudioSession::setCategory(Category category, const std::string& mode, unsigned options) {
    std::lock_guard lock(mutex_);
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

void AudioSession::setFailureForTesting(std::optional<Error> error) {
    std::lock_guard lock(mutex_);
    failure_ = std::move(error);
}

void AudioSession::resetForTesting() {
    std::lock_guard lock(mutex_);
    category_ = Category::soloAmbient;
    mode_ = kModeDefault;
    options_ = none;
    active_ = false;
    activations_ = 0;
    failure_.reset();
}

}  // namespace tickora
