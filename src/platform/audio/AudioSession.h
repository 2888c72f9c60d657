// The audio session: how the application's sound is meant to share the output
// (a category, a mode, whether it mixes with other programs) and whether it is
// active. A Linux desktop has no session to negotiate, so this keeps the state
// the subsystems set and read; the sound server mixes every program anyway.
// Tests can make the next activations fail, as a phone's session may.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "platform/Error.h"

namespace tickora {

inline constexpr const char* kAudioSessionErrorDomain = "AudioSession";

class AudioSession {
  public:
    enum class Category { ambient, soloAmbient, playback, playAndRecord };
    enum CategoryOptions : unsigned { none = 0, mixWithOthers = 1u << 0, duckOthers = 1u << 1 };

    inline static const std::string kModeDefault = "default";

    static AudioSession& sharedInstance();

    Status setCategory(Category category, const std::string& mode, unsigned options);
    Status setActive(bool active);

    Category category() const;
    std::string mode() const;
    bool mixesWithOthers() const;
    bool isActive() const;
    // Activations and deactivations so far, for whoever needs to see the hand-overs.
    int activationCount() const;

    // Every following call of setCategory and setActive fails with `error` (none: succeed again).
    void setFailureForTesting(std::optional<Error> error);
    // Back to the state of a new process.
    void resetForTesting();

  private:
    mutable std::mutex mutex_;
    Category category_ = Category::soloAmbient;
    std::string mode_ = kModeDefault;
    unsigned options_ = none;
    bool active_ = false;
    int activations_ = 0;
    std::optional<Error> failure_;
};

}  // namespace tickora
