// The device's haptics as the subsystems see them: whether there is haptic
// hardware, a pattern engine that plays lists of short taps, the short system
// vibration and the one-shot impact and notification feedback. A desktop has no
// haptic hardware: the default device says so and does nothing. Tests put in a
// device of their own to follow what would be felt.
#pragma once

#include <memory>
#include <vector>

#include "platform/Error.h"

namespace tickora {

// One short tap of a pattern: when (seconds after the start) and how strongly and sharply (0 to 1).
struct HapticEvent {
    double relativeTime = 0.0;
    float intensity = 0.0f;
    float sharpness = 0.0f;
};

class HapticPatternEngine {
  public:
    virtual ~HapticPatternEngine() = default;
    virtual Status start() = 0;
    virtual void stop() = 0;
    // Plays the events as one pattern from now.
    virtual Status playPattern(const std::vector<HapticEvent>& events) = 0;
};

enum class HapticImpactStyle { light, medium, heavy, soft, rigid };
enum class HapticNotificationType { success, warning, error };

class HapticDevice {
  public:
    virtual ~HapticDevice() = default;

    // The device in use: the desktop's (no hardware) unless another was put in.
    static std::shared_ptr<HapticDevice> current();
    // Null puts the desktop's device back.
    static void setCurrent(std::shared_ptr<HapticDevice> device);

    virtual bool supportsHaptics() const = 0;
    virtual Result<std::shared_ptr<HapticPatternEngine>> makePatternEngine() = 0;
    // A system sound that is felt (1520: a short pop).
    virtual void playSystemSound(int soundID) = 0;
    virtual void impactOccurred(HapticImpactStyle style) = 0;
    virtual void notificationOccurred(HapticNotificationType type) = 0;
};

inline constexpr const char* kHapticErrorDomain = "Haptics";

}  // namespace tickora
