/*
 * Keeps the installed set of optional app-state callbacks and gives wrappers that read the current
 * installation on each call. When a slot is empty, each wrapper falls back: not playing, empty
 * cues, and a day count or show count kept in the standard user defaults.
 */
#include "main/state/AppDataServices.h"

#include <cmath>

#include "platform/ServiceCensus.h"
#include "platform/data/UserDefaults.h"
#include "store/InstalledServices.h"

namespace tickora {

void AppDataServices::install(AppDataServices services) {
    InstalledServices<AppDataServices>::install(std::move(services));
}

std::shared_ptr<const AppDataServices> AppDataServices::current() {
    return InstalledServices<AppDataServices>::current();
}

bool AppDataServices::playing() {
    auto s = current();
    return s->isPlaying ? s->isPlaying() : false;
}

PlaylistCues AppDataServices::cues() {
    auto s = current();
    return s->playlistCues ? s->playlistCues() : PlaylistCues{};
}

// Without the service, the answer is the whole days since the stored date, rounded down. For
// example, 36 hours gives 1. With no stored date it returns 0, and it stores now first when asked
// to.
std::int64_t AppDataServices::daysSinceLastSet(const std::string& key, bool setToNowIfNoExist) {
    auto s = current();
    if (s->daysSinceLastSetKey) return s->daysSinceLastSetKey(key, setToNowIfNoExist);
    auto& defaults = UserDefaults::standardUserDefaults();
    const auto stored = defaults.objectForKey(key).toDate();
    const Date now = Date::now();
    if (!stored) {
        if (setToNowIfNoExist) defaults.setObject(Value(now), key);
        return 0;
    }
    return static_cast<std::int64_t>(std::floor(now.timeIntervalSince(*stored) / 86400.0));
}

// The fallback increments before returning, so a stored 2 comes back as 3 and is written as 3.
// Without incrementCount it only reads.
std::int64_t AppDataServices::timesShown(const std::string& key, bool incrementCount) {
    auto s = current();
    if (s->numberOfTimesAlertShownForKey) return s->numberOfTimesAlertShownForKey(key, incrementCount);
    auto& defaults = UserDefaults::standardUserDefaults();
    std::int64_t count = defaults.integerForKey(key);
    if (incrementCount) defaults.setInteger(++count, key);
    return count;
}

TICKORA_SERVICE_SLOTS(AppDataServices, AppDataServices::current());

}  // namespace tickora
