// How big the user's library is, reported when the application leaves the
// foreground: coarse buckets only, so the numbers say nothing about one user.
#include "library/manage/PresetHelpers.h"

#include <mutex>

#include "app/shell/Tracking.h"
#include "platform/DevLog.h"
#include "store/CoreDataManager.h"
#include "store/Preset.h"
#include "store/Setlist.h"

namespace tickora {

namespace {

std::mutex goalsCounterMutex;
// Reads and writes of this function object go through goalsCounterMutex.
std::function<std::int64_t()> goalsCounter;

// An absent list counts as zero presets.
std::int64_t countOf(const std::optional<std::vector<std::shared_ptr<Preset>>>& list) {
    return list ? static_cast<std::int64_t>(list->size()) : 0;
}

}  // namespace

std::string PresetHelpers::presetCountBucket(std::int64_t count) {
    // Upper bounds are inclusive, so 10 gives "1-10", 11 gives "10-20" and 101 gives "100+";
    // negative counts fall into "0".
    if (count <= 0) return "0";
    if (count <= 10) return "1-10";
    if (count <= 20) return "10-20";
    if (count <= 50) return "20-50";
    if (count <= 100) return "50-100";
    return "100+";
}

void PresetHelpers::setGoalsCounter(std::function<std::int64_t()> counter) {
    std::lock_guard lock(goalsCounterMutex);
    goalsCounter = std::move(counter);
}

void PresetHelpers::logPresetCounts() {
    auto context = CoreDataManager::sharedManager().viewContext();
    // Without a view context nothing is logged or reported.
    if (!context) return;
    const std::int64_t presets = countOf(Preset::getAllNonePlaylistPresetsInManagedObjectContext(*context));
    const std::int64_t playlists =
        static_cast<std::int64_t>(Setlist::getAllSetlistsInManagedObjectContext(*context).size());
    std::function<std::int64_t()> counter;
    {
        std::lock_guard lock(goalsCounterMutex);
        // The function is copied under the lock and called after the lock is released, so a
        // counter that itself calls setGoalsCounter does not deadlock on the non-recursive mutex.
        counter = goalsCounter;
    }
    // Until the goals subsystem gives its own count, the presets that carry a goal.
    const std::int64_t goals = counter ? counter() : countOf(Preset::presetsWithGoalsInManagedObjectContext(*context));
    const std::int64_t markups = countOf(Preset::getAllTranscribePresetsInManagedObjectContext(*context));
    devlog("Library counts: presets %lld, playlists %lld, goals %lld, markups %lld", static_cast<long long>(presets),
           static_cast<long long>(playlists), static_cast<long long>(goals), static_cast<long long>(markups));
    // Only the bucket strings reach analytics; the exact counts go to the developer log alone.
    Tracking::setProductAnalyticsUserInfoWithKey("number of Presets", Value(presetCountBucket(presets)));
    Tracking::setProductAnalyticsUserInfoWithKey("number of Playlists", Value(presetCountBucket(playlists)));
    Tracking::setProductAnalyticsUserInfoWithKey("number of Goals", Value(presetCountBucket(goals)));
    Tracking::setProductAnalyticsUserInfoWithKey("number of Markups", Value(presetCountBucket(markups)));
}

}  // namespace tickora
