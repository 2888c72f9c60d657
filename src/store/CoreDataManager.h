// The single owner of the application's object store: the container "Tickora",
// its main-thread view context, named jobs on background contexts or on the
// view context, and the count of running jobs that pauses list updates.
//
// Jobs that overlap add up; when the last one ends,
// kNC_refreshFetchedResultsControllers is posted once on the main queue. A job's
// completion is told how its save went (a failed save is also logged).
#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/objectstore/PersistentContainer.h"

namespace tickora {

inline constexpr const char* kNC_refreshFetchedResultsControllers = "kNC_refreshFetchedResultsControllers";
// Posted once, on a later turn of the main queue, after the store has loaded.
inline constexpr const char* kCoreDataIsReady = "CoreDataIsReady";
// Posted on the main queue when another process still holds the store after
// every attempt to load it; user info "error" holds the reason. The store stays
// unloaded until `retryLoadingStore()` succeeds.
inline constexpr const char* kCoreDataStoreIsInUse = "CoreDataStoreIsInUse";

// A job's completion: either takes nothing, or takes the outcome of the job's save
// (success when the job did not save).
class JobCompletion {
  public:
    JobCompletion() = default;
    JobCompletion(std::nullptr_t) {}
    template <class F>
    requires(std::invocable<F&> || std::invocable<F&, const Status&>) JobCompletion(F f) {
        if constexpr (std::invocable<F&, const Status&>)
            fn_ = std::move(f);
        else
            fn_ = [f = std::move(f)](const Status&) mutable { f(); };
    }
    void operator()(const Status& saveResult) const {
        if (fn_) fn_(saveResult);
    }

  private:
    std::function<void(const Status&)> fn_;
};

class CoreDataManager : public std::enable_shared_from_this<CoreDataManager> {
  public:
    using JobBlock = std::function<void(ManagedObjectContext& context)>;

    // Created on first use, once, whichever thread asks first. A store that
    // another process holds is tried again on the main queue after 0.5, 1, 2, 4,
    // 8 and 16 seconds before kCoreDataStoreIsInUse is posted.
    static CoreDataManager& sharedManager();
    // Drops the shared instance so the next call builds a new one (tests only; no job may be running).
    static void resetSharedManagerForTesting();

    const std::shared_ptr<PersistentContainer>& persistentContainer() const { return persistentContainer_; }
    // Main thread only. Null until the store has loaded.
    const std::shared_ptr<ManagedObjectContext>& viewContext() const { return viewContext_; }
    // Main thread only: starts the attempts to load the store over again, after
    // kCoreDataStoreIsInUse (the user closed the other program).
    void retryLoadingStore();

    void jobStarting(const std::string& name);
    void jobEnding(const std::string& name);
    bool isSafeToUpdate() const { return bulkUpdatesRunningCount() == 0; }
    std::int64_t bulkUpdatesRunningCount() const;

    // A job on a new private context that always saves.
    void enqueueWithOperationName(const std::string& name, JobBlock block, JobCompletion completion = {});
    // A job on a new private context that saves only when asked.
    void enqueueWithOperationName(const std::string& name, bool performBlockShouldSaveChanges, JobBlock block,
                                  JobCompletion completion = {});
    // A job on the main queue against the view context; always saves.
    void enqueueOnMainContextWithOperationName(const std::string& name, JobBlock block,
                                               JobCompletion completion = {});
    // Saves the view context on a later turn of the main queue when it has changes.
    void saveContext(JobCompletion completion = {});

    // Turns a multiple-validation error into one readable error; others come back unchanged.
    static Error filterToCoreDataErrorsWithError(const Error& error);

    template <class T>
    static std::vector<ObjectID> objectIDsFor(const std::vector<std::shared_ptr<T>>& objects) {
        std::vector<ObjectID> ids;
        ids.reserve(objects.size());
        for (const auto& o : objects) ids.push_back(o->objectID());
        return ids;
    }
    // The object with the same ID in `context`, or null when no object is given.
    template <class T>
    static std::shared_ptr<T> retrieveWithObject(const std::shared_ptr<T>& object,
                                                 ManagedObjectContext& context) {
        if (!object) return nullptr;
        return std::static_pointer_cast<T>(context.objectWithID(object->objectID()));
    }

    CoreDataManager();

  private:
    // One attempt; `attempt` counts the ones before it.
    void loadStore(std::size_t attempt);
    void runBackgroundJob(ManagedObjectContext& context, const std::string& name, bool save,
                          const JobBlock& block, const JobCompletion& completion);

    std::shared_ptr<PersistentContainer> persistentContainer_;
    std::shared_ptr<ManagedObjectContext> viewContext_;
    mutable std::mutex countMutex_;
    std::int64_t bulkUpdatesRunningCount_ = 0;
};

}  // namespace tickora
