// The day-key repair job.
#include "practice/goals/archive/PracticeEventTitleUpdater.h"

#include <memory>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "store/CoreDataManager.h"
#include "store/PracticeEvent.h"

namespace tickora {

// Fetches every practice event and forces each one to recompute its day key; a failed fetch
// returns 0. Nothing is saved here, so the caller's save decides whether the rewrites last.
std::size_t PracticeEventTitleUpdater::resetTitles(ManagedObjectContext& context) {
    const auto events = PracticeEvent::getAllPracticeEventsInManagedObjectContext(context);
    if (!events) return 0;
    std::size_t count = 0;
    for (const auto& event : *events) {
        event->forceUpdateDateCreatedSectionTitle();
        // One line per 10,000 events keeps the log readable over large stores.
        if (++count % 10000 == 0) {
            const auto stamp = event->timeStamp();
            // An event with no time stamp is logged as 0.0 rather than skipped; its key is still
            // recomputed above.
            devlog("Reset title %zu: %f -> %s", count, stamp ? stamp->timeIntervalSinceReferenceDate : 0.0,
                   event->dateCreatedSectionTitle().c_str());
        }
    }
    return count;
}

void PracticeEventTitleUpdater::resetPracticeEventSectionTitlesWithCompletionHandler(
    std::function<void(bool success)> completion) {
    // The work and completion blocks run separately, so they share the outcome through this heap
    // flag; it starts true, so only a failed save turns it false.
    auto saved = std::make_shared<bool>(true);
    CoreDataManager::sharedManager().enqueueWithOperationName(
        kClearPracticeEventTitlesJobName, false,
        [saved](ManagedObjectContext& context) {
            devlog("1. Resetting practice event titles");
            const std::size_t count = resetTitles(context);
            devlog("2. Practice events processed: %zu", count);
            // One save after all rewrites, so the store takes either every new key or, on failure,
            // none of them from this run.
            const Status result = context.save();
            if (!result) {
                *saved = false;
                devlog("!!!Error saving changes in practice event dates: %s",
                       result.error().localizedDescription.c_str());
            }
            devlog("3. Practice event titles saved");
        },
        [saved, completion = std::move(completion)] {
            // The completion is always moved to the main queue, with the flag read there after the
            // work block has set it.
            DispatchQueue::main().async([saved, completion] {
                if (completion) completion(*saved);
            });
        });
}

}  // namespace tickora
