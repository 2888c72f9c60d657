// How often the user has met something (a prompt, a help page): a count kept
// in the user defaults under the caller's key.
#pragma once

#include <cstdint>
#include <string>

namespace tickora {

class UserActionCounter {
  public:
    // The count under `key` (0 when missing), raised by one and stored first when asked.
    static std::int64_t numberOfTimesAlertShownWithKey(const std::string& key, bool incrementCount);
};

}  // namespace tickora
