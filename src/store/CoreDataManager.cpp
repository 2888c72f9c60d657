/*
 * Owns the store's lifetime and its jobs. The shared instance is made on first use and starts
 * loading the container, retrying on the main queue while another process holds the store. Jobs
 * run either on a private context from the container or on the view context through the main
 * queue. Each job is bracketed by jobStarting and jobEnding, whose shared count pauses list
 * updates until it falls back to zero. Every save outcome is logged, and saveContext reduces a
 * multiple-validation error to one readable message for the crash log.
 */
#include "store/CoreDataManager.h"

#include <iterator>
#include <sstream>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "store/CrashReportLog.h"
#include "store/TickoraModel.h"

namespace tickora {

namespace {

// Together with the code below, picks out the multiple-validation error that
// filterToCoreDataErrorsWithError unpacks; every other error passes through unchanged.
constexpr const char* kCocoaErrorDomain = "NSCocoaErrorDomain";
constexpr std::int64_t kMultipleValidationErrorsCode = 1560;

std::mutex gSharedMutex;
// Held as a shared_ptr because the methods call shared_from_this and weak_from_this, which need
// the object to be owned that way.
std::shared_ptr<CoreDataManager> gShared;

// The log text for a failure: its description followed by the whole user-info dictionary.
std::string unresolved(const Error& e) {
    return "Unresolved error " + e.localizedDescription + ", " + Value(e.userInfo).debugDescription();
}

}  // namespace

CoreDataManager& CoreDataManager::sharedManager() {
    std::lock_guard lock(gSharedMutex);
    if (!gShared) {
        gShared = std::make_shared<CoreDataManager>();
        gShared->loadStore(0);
    }
    return *gShared;
}

void CoreDataManager::resetSharedManagerForTesting() {
    std::lock_guard lock(gSharedMutex);
    gShared.reset();
}

CoreDataManager::CoreDataManager() {
    DevLog::write("CoreDataManager: setting up persistentContainer");
    persistentContainer_ = std::make_shared<PersistentContainer>("Tickora", TickoraModel::model());
}

// Attempt n waits kRetryDelays[n] before attempt n+1. With six delays there are seven attempts and
// 31.5 s of waiting; when attempt 6 fails, the in-use notice is posted.
void CoreDataManager::loadStore(std::size_t attempt) {
    // Another process holding the store (a second copy of the program under
    // another user session, a database tool) usually lets go soon: try again with
    // growing pauses, then tell the user rather than run a session without it.
    static constexpr double kRetryDelays[] = {0.5, 1, 2, 4, 8, 16};
    Status loaded;
    // The status is read as soon as the call returns, so this relies on the callback having run
    // before loadPersistentStores returns.
    persistentContainer_->loadPersistentStores([&](const Status& status) { loaded = status; });
    if (loaded) {
        DevLog::write("CoreDataManager: loadPersistentStores complete");
        viewContext_ = persistentContainer_->viewContext();
        // Lets changes saved by background jobs reach the view context. On a conflict, the merge
        // policy keeps the view context's in-memory values.
        viewContext_->setAutomaticallyMergesChangesFromParent(true);
        viewContext_->setMergePolicy(MergePolicy::MergeByPropertyObjectTrump);
        // Always a later turn, so a launch routine that registers after creating the store still hears it.
        DispatchQueue::main().async([] { NotificationCenter::defaultCenter().post(kCoreDataIsReady); });
        return;
    }
    const Error& error = loaded.error();
    DevLog::write(unresolved(error));
    // Any other error is only logged, which leaves viewContext_ null and posts neither notice.
    if (!PersistentContainer::isStoreInUseError(error)) return;  // nothing in the system works without it
    if (attempt < std::size(kRetryDelays)) {
        std::ostringstream line;
        line << "CoreDataManager: the store is in use by another process; trying again in "
             << kRetryDelays[attempt] << " s";
        DevLog::write(line.str());
        // The weak pointer lets a manager dropped by resetSharedManagerForTesting skip the retry,
        // rather than being kept alive by it.
        DispatchQueue::main().asyncAfter(kRetryDelays[attempt], [weak = weak_from_this(), attempt] {
            if (auto self = weak.lock()) self->loadStore(attempt + 1);
        });
        return;
    }
    // Only the reason text is captured, since the Error reference does not outlive this call.
    DispatchQueue::main().async([reason = error.localizedDescription] {
        NotificationCenter::defaultCenter().post(kCoreDataStoreIsInUse, nullptr,
                                                 Dictionary{{"error", Value(reason)}});
    });
}

void CoreDataManager::retryLoadingStore() {
    // Starts again from attempt 0, so the full series of waits is tried again.
    if (!persistentContainer_->isLoaded()) loadStore(0);
}

std::int64_t CoreDataManager::bulkUpdatesRunningCount() const {
    // Locked because jobs start and end on background threads as well as on the main one.
    std::lock_guard lock(countMutex_);
    return bulkUpdatesRunningCount_;
}

void CoreDataManager::jobStarting(const std::string& name) {
    {
        std::lock_guard lock(countMutex_);
        ++bulkUpdatesRunningCount_;
    }
    DevLog::write("CDJ!> Adding CoreData job " + name);
    DevLog::write("CDJ> ***UPDATES PAUSED");
}

// An end with no matching start is ignored instead of driving the count below zero. Only the end
// that reaches zero posts the refresh: with two overlapping jobs, the first end (2 to 1) only
// logs, and the second (1 to 0) posts.
void CoreDataManager::jobEnding(const std::string& name) {
    std::int64_t running;
    {
        std::lock_guard lock(countMutex_);
        if (bulkUpdatesRunningCount_ == 0) {
            DevLog::write("CDJ!> bulk update = NO, called without previous YES, so do nothing");
            return;
        }
        running = --bulkUpdatesRunningCount_;
    }
    DevLog::write("CDJ!> removing CoreData job " + name);
    DevLog::write("CDJ!> CoreData jobs running = " + std::to_string(running));
    if (running == 0) {
        DevLog::write(
            "CDJ!> bulkUpdatesRunning == 0. ***UPDATES RESUMED -  Refresh FetchedResultsControllers");
        DispatchQueue::main().async(
            [] { NotificationCenter::defaultCenter().post(kNC_refreshFetchedResultsControllers); });
    }
}

void CoreDataManager::enqueueWithOperationName(const std::string& name, JobBlock block,
                                               JobCompletion completion) {
    enqueueWithOperationName(name, true, std::move(block), std::move(completion));
}

void CoreDataManager::enqueueWithOperationName(const std::string& name, bool performBlockShouldSaveChanges,
                                               JobBlock block, JobCompletion completion) {
    // The captured shared_ptr keeps the manager alive until the task has run.
    persistentContainer_->performBackgroundTask(
        [self = shared_from_this(), name, performBlockShouldSaveChanges, block = std::move(block),
         completion = std::move(completion)](ManagedObjectContext& context) {
            self->runBackgroundJob(context, name, performBlockShouldSaveChanges, block, completion);
        });
}

// The order is merge policy, count up, block, optional save, completion, count down. Because
// jobEnding comes last, the refresh notice cannot be posted before the completion has run.
void CoreDataManager::runBackgroundJob(ManagedObjectContext& context, const std::string& name, bool save,
                                       const JobBlock& block, const JobCompletion& completion) {
    context.setMergePolicy(MergePolicy::MergeByPropertyObjectTrump);
    jobStarting(name);
    DevLog::write("performing block " + name);
    block(context);
    Status result;
    // When no save is asked for, result keeps its default value, which the completion receives as
    // success.
    if (save) {
        DevLog::write("trying to save " + name);
        result = context.save();
        DevLog::write(result ? "enqueue operation (" + name + ") finished and saved"
                             : unresolved(result.error()));
    }
    completion(result);
    jobEnding(name);
    DevLog::write("completion called. enque exited");
}

void CoreDataManager::enqueueOnMainContextWithOperationName(const std::string& name, JobBlock block,
                                                            JobCompletion completion) {
    // The same bracket as a background job, but always on a later turn of the main queue, even
    // when called from it.
    DispatchQueue::main().async(
        [self = shared_from_this(), name, block = std::move(block), completion = std::move(completion)] {
            self->jobStarting(name);
            DevLog::write("TEST: performing block on main thread and context " + name);
            ManagedObjectContext& context = *self->viewContext_;
            block(context);
            DevLog::write("trying to save " + name);
            const Status result = context.save();
            DevLog::write(result ? "enqueue operation (" + name + ") finished and saved"
                                 : unresolved(result.error()));
            completion(result);
            self->jobEnding(name);
            DevLog::write("completion called. enque exited");
        });
}

void CoreDataManager::saveContext(JobCompletion completion) {
    DispatchQueue::main().async([self = shared_from_this(), completion = std::move(completion)] {
        DevLog::write("CoreDataManager.saveContext()");
        ManagedObjectContext& context = *self->viewContext_;
        // With nothing changed, no save is tried and the completion gets a default status.
        if (!context.hasChanges()) {
            DevLog::write("No Changes");
            completion(Status());
            return;
        }
        DevLog::write("Changes to save");
        const Status result = context.save();
        if (result) {
            DevLog::write("saveContext() did Save");
        } else {
            // Only the crash log gets the filtered message; the developer log and the completion
            // get the original error.
            const Error filtered = filterToCoreDataErrorsWithError(result.error());
            CrashReportLog::write("CoreDataManager  ► saveContext, " + filtered.localizedDescription);
            DevLog::write(unresolved(result.error()));
        }
        completion(result);
    });
}

// Example: a code 1560 error whose NSDetailedErrors holds two entries becomes "There are 2
// validation errors:-" followed by each description on its own line. Missing or non-array details
// return the error unchanged.
Error CoreDataManager::filterToCoreDataErrorsWithError(const Error& error) {
    if (error.domain != kCocoaErrorDomain || error.code != kMultipleValidationErrorsCode) return error;
    auto details = error.userInfo.find("NSDetailedErrors");
    if (details == error.userInfo.end() || !details->second.isArray()) return error;
    const Array& underlying = *details->second.asArray();
    std::string message = "There are " + std::to_string(underlying.size()) + " validation errors:-";
    for (const Value& e : underlying) {
        // An underlying error is its user-info dictionary, or just its description.
        message += e.isString() ? *e.asString() : e["NSLocalizedDescription"].toString();
        message += "\n";
    }
    // Domain and code are kept, so a caller matching on them still sees 1560.
    return Error(error.domain, error.code, message, {{"NSLocalizedDescription", message}});
}

}  // namespace tickora
