/*
 * Reads the count under the caller's key; with incrementCount it stores and returns the count plus
 * one, so a stored 2 returns 3.
 */
#include "app/shell/UserActionCounter.h"

#include "platform/data/UserDefaults.h"

namespace tickora {

std::int64_t UserActionCounter::numberOfTimesAlertShownWithKey(const std::string& key, bool incrementCount) {
    auto& defaults = UserDefaults::standardUserDefaults();
    std::int64_t count = defaults.integerForKey(key);
    if (incrementCount) defaults.setInteger(++count, key);
    return count;
}

}  // namespace tickora
