// Chooses the user-defaults keys that follow the user between devices through the
// cloud key-value store, and switches that mirroring on at every launch (early,
// before the object store is created). Settings of the settings object stay on
// the device.
#pragma once

#include <string>
#include <vector>

namespace tickora {

class UserDefaultsSync {
  public:
    UserDefaultsSync() = delete;

    // The mirrored keys, in order: the inbox's read and deleted messages, the
    // favourite sounds and the saved rhythm buttons.
    static const std::vector<std::string>& mirroredKeys();

    static void syncAppropriateKeys();
};

}  // namespace tickora
