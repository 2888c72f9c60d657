/*
 * Counts how often a tip was shown. A non-empty installed counter answers every call. Otherwise
 * the count comes from the sounds settings, where a missing or non-integer value counts as 0, and
 * an increment of a stored 2 writes 3 and still returns 2.
 */
#include "sounds/UserActionCounting.h"

#include "sounds/SoundsDefaults.h"

namespace tickora::sounds {

namespace {
UserActionCounting::Counter& installed() {
    static UserActionCounting::Counter counter;
    return counter;
}
}  // namespace

std::int64_t UserActionCounting::numberOfTimesAlertShownWithKey(const std::string& key, bool incrementCount) {
    if (installed()) return installed()(key, incrementCount);
    SoundsDefaults& defaults = *soundsDefaults();
    const Value stored = defaults.objectForKey(key);
    const std::int64_t count = stored.isInteger() ? stored.toInt() : 0;
    if (incrementCount) defaults.setObject(Value(count + 1), key);
    return count;
}

void UserActionCounting::install(Counter counter) {
    installed() = std::move(counter);
}

}  // namespace tickora::sounds
