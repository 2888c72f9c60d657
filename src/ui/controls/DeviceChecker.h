// Device questions of the menus, exporters and backups: tablet or not, a small
// tablet, the hardware model and a short identifier of this machine for file
// names. A desktop is a tablet (DeviceInfo); its "screen" is the one the
// interface layer reports. The tablet answers are worked out once.
#pragma once

#include <optional>
#include <string>

namespace tickora {

class DeviceChecker {
  public:
    static constexpr const char* kNoVendorIdentifierPlaceholder = "0000";
    static constexpr double kSmallTabletShorterSide = 768;

    static bool isIpad();
    // A tablet whose screen's shorter side is under 768 points.
    static bool isIpadMini();
    // The machine's model (the firmware's product name), or the kernel's machine name.
    static std::string deviceHardwareString();
    // "<host name>-<last four characters of the machine identifier>".
    static std::string deviceIdentifierString();
    static std::string deviceIdentifierString(const std::string& deviceName,
                                              const std::optional<std::string>& vendorIdentifier);

    // Forgets the answers worked out once (tests change the idiom and screen).
    static void resetForTesting();
};

}  // namespace tickora
