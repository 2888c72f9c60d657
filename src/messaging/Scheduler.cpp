/*
 * Both date measures share one helper that reads the date under a key. A missing value or a
 * non-date value makes both return 0. The count of shown alerts is passed straight to
 * UserActionCounter.
 */
#include "messaging/Scheduler.h"

#include <cmath>
#include <optional>

#include "app/shell/UserActionCounter.h"
#include "platform/Date.h"
#include "platform/DevLog.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

namespace {

// Seconds since the date under the key, or nullopt when there is none to measure from.
std::optional<double> secondsSinceDateUnder(const std::string& key, bool setToNowIfNoExist) {
    auto& defaults = UserDefaults::standardUserDefaults();
    const Value stored = defaults.objectForKey(key);
    // With no value stored, the helper can store now. The caller still gets nullopt and returns 0,
    // so measuring starts from this call.
    if (stored.isNull()) {
        if (setToNowIfNoExist) defaults.setObject(Value(Date::now()), key);
        return std::nullopt;
    }
    const auto date = stored.toDate();
    if (!date) {
        devlog("Scheduler: the value under %s is not a date", key.c_str());
        return std::nullopt;
    }
    return Date::now().timeIntervalSince(*date);
}

}  // namespace

std::int64_t Scheduler::numberOfTimesAlertShownForKey(const std::string& key, bool incrementCount) {
    return UserActionCounter::numberOfTimesAlertShownWithKey(key, incrementCount);
}

std::int64_t Scheduler::timeSinceLastSetKey(const std::string& key, bool setToNowIfNoExist) {
    const auto seconds = secondsSinceDateUnder(key, setToNowIfNoExist);
    // Truncation drops fractions toward zero: 59.9 s becomes 59.
    return seconds ? static_cast<std::int64_t>(std::trunc(*seconds)) : 0;
}

std::int64_t Scheduler::daysSinceLastSetKey(const std::string& key, bool setToNowIfNoExist) {
    const auto seconds = secondsSinceDateUnder(key, setToNowIfNoExist);
    // Floor counts whole days: 172,799 s is 1 day. A date in the future gives a negative count,
    // for example -10 s becomes -1.
    return seconds ? static_cast<std::int64_t>(std::floor(*seconds / kSecondsPerDay)) : 0;
}

}  // namespace tickora
