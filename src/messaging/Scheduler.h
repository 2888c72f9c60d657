// Counters and "last time" marks kept in the user defaults: how often a prompt
// or tip was shown, and how long ago something was last done. The counter is
// the shell's one implementation; this class only gives it the name its callers use.
#pragma once

#include <cstdint>
#include <string>

namespace tickora {

class Scheduler {
  public:
    static constexpr double kSecondsPerDay = 86'400.0;

    // The integer under `key` (0 when absent or not a number), raised by one and stored first when asked.
    static std::int64_t numberOfTimesAlertShownForKey(const std::string& key, bool incrementCount);
    // Whole seconds (truncated) from the date under `key` to now. No date there:
    // 0, storing now first when asked. A value that is not a date: 0 and a
    // developer-log line; the value is left as it is.
    static std::int64_t timeSinceLastSetKey(const std::string& key, bool setToNowIfNoExist);
    // Whole days of 86,400 s since the date under `key`, by the same rules.
    static std::int64_t daysSinceLastSetKey(const std::string& key, bool setToNowIfNoExist);
};

}  // namespace tickora
