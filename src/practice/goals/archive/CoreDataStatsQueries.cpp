/*
 * Reads the shared store's persistent container and, if it is loaded, sums the logged practice
 * time between two dates in a background task of that container, passing the total to the
 * callback. Without a container, or before it has loaded, the callback gets 0 at once on the
 * caller's thread.
 */
#include "practice/goals/archive/CoreDataStatsQueries.h"

#include "platform/objectstore/PersistentContainer.h"
#include "store/CoreDataManager.h"
#include "store/PracticeEvent.h"

namespace tickora {

void CoreDataStatsQueries::totalLoggedPracticeTimeFromDate(Date from, Date to,
                                                           std::function<void(std::int64_t)> completionHandler) {
    const auto& container = CoreDataManager::sharedManager().persistentContainer();
    if (!container || !container->isLoaded()) {
        if (completionHandler) completionHandler(0);
        return;
    }
    // The dates and the callback are captured by value, so the task does not depend on this call's
    // stack once it returns.
    container->performBackgroundTask([from, to, completionHandler](ManagedObjectContext& context) {
        const std::int64_t total = PracticeEvent::totalLoggedPracticeTimeBetweenStartDate(from, to, context);
        if (completionHandler) completionHandler(total);
    });
}

}  // namespace tickora
