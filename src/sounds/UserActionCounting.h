// How often a one-off tip has been shown, per tip key. The tips and inbox
// subsystem owns the counters and installs its own at start-up; until then the
// counts are kept as integers in the sounds settings under the tip's key.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tickora::sounds {

class UserActionCounting {
  public:
    // The count under `key`, read before it is increased when `incrementCount`.
    using Counter = std::function<std::int64_t(const std::string& key, bool incrementCount)>;

    static std::int64_t numberOfTimesAlertShownWithKey(const std::string& key, bool incrementCount);
    // Empty: back to the counts kept in the sounds settings.
    static void install(Counter counter);
};

}  // namespace tickora::sounds
