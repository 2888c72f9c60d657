/*
 * Holds the process-wide haptic device behind a mutex. `current()` builds the desktop device on
 * first use, and `setCurrent` swaps in another. A null device makes the next `current()` build the
 * desktop one again.
 */
#include "platform/HapticDevice.h"

#include <mutex>

namespace tickora {

namespace {

class DesktopHapticDevice : public HapticDevice {
  public:
    bool supportsHaptics() const override { return false; }
    Result<std::shared_ptr<HapticPatternEngine>> makePatternEngine() override {
        return Error(kHapticErrorDomain, 1, "this device has no haptic hardware");
    }
    void playSystemSound(int) override {}
    void impactOccurred(HapticImpactStyle) override {}
    void notificationOccurred(HapticNotificationType) override {}
};

std::mutex gHapticMutex;
std::shared_ptr<HapticDevice> gDevice;

}  // namespace

std::shared_ptr<HapticDevice> HapticDevice::current() {
    std::lock_guard lock(gHapticMutex);
    // Each caller gets its own `shared_ptr`, so a device replaced later stays alive for whoever
    // still holds it.
    if (!gDevice) gDevice = std::make_shared<DesktopHapticDevice>();
    return gDevice;
}

void HapticDevice::setCurrent(std::shared_ptr<HapticDevice> device) {
    std::lock_guard lock(gHapticMutex);
    gDevice = std::move(device);
}

}  // namespace tickora
