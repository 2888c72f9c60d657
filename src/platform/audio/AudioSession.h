// The audio session: how the application's sound is meant to share the output
// (a category, a mode, whether it mixes with other programs) and whether it is
// active. A Linux desktop has no session to negotiate, so this keeps the state
// the subsystems set and read; the sound server mixes every program anyway.
// Tests can make the next activations fail, as a phone's session may.
//
// The route is where the sound goes: the output unit reports the device it
// opened, and a change is announced with "AVAudioSessionRouteChangeNotification"
// on the default centre, on the thread that made it.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"

namespace tickora {

inline constexpr const char* kAudioSessionErrorDomain = "AudioSession";
inline constexpr const char* kAudioSessionRouteChangeNotification = "AVAudioSessionRouteChangeNotification";

// Kinds of output port. Wireless ones delay what is heard.
inline constexpr const char* kAudioSessionPortBuiltInSpeaker = "Speaker";
inline constexpr const char* kAudioSessionPortHeadphones = "Headphones";
inline constexpr const char* kAudioSessionPortLineOut = "LineOut";
inline constexpr const char* kAudioSessionPortBluetoothA2DP = "BluetoothA2DPOutput";
inline constexpr const char* kAudioSessionPortBluetoothLE = "BluetoothLE";
inline constexpr const char* kAudioSessionPortAirPlay = "AirPlay";

struct AudioSessionPortDescription {
    std::string portName;
    std::string portType;
    bool operator==(const AudioSessionPortDescription&) const = default;
};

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

    // The output ports of the current route, in order.
    std::vector<AudioSessionPortDescription> currentRouteOutputs() const;
    // Announces the change when the ports differ.
    void setCurrentRouteOutputs(std::vector<AudioSessionPortDescription> outputs);
    // The port of an output device by its name: wireless when the name says
    // Bluetooth or AirPlay, else a speaker.
    static AudioSessionPortDescription portForDeviceName(const std::string& deviceName);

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
    std::vector<AudioSessionPortDescription> outputs_;
};

}  // namespace tickora
