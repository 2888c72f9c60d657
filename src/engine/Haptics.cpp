/*
 * Keeps one shared instance whose calls pass a soft impact or an error notification straight to
 * the current haptic device.
 */
#include "engine/Haptics.h"

#include "platform/HapticDevice.h"

namespace tickora::engine {

Haptics& Haptics::shared() {
    static Haptics haptics;
    return haptics;
}

void Haptics::softImpact() {
    HapticDevice::current()->impactOccurred(HapticImpactStyle::soft);
}

void Haptics::errorNotification() {
    HapticDevice::current()->notificationOccurred(HapticNotificationType::error);
}

}  // namespace tickora::engine
