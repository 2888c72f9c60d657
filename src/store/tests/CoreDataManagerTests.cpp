/*
 * Tests for the shared store manager, run through StoreFixture, which supplies the main queue
 * driven by hand, the captured log lines and the notification observers. Each test reaches the
 * manager through CoreDataManager::sharedManager(). It moves time and queued main-queue work
 * forward with runPending(), advance() or settle(), then checks posted notifications, log lines
 * and the store file. The tests cover loading and retrying a store locked by another connection,
 * counting overlapping background jobs, saving from background and main contexts, reporting failed
 * saves, flattening validation errors and passing objects between contexts by ID.
 */
#include <sqlite3.h>

#include <atomic>

#include "StoreFixture.h"
#include "platform/NotificationCenter.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "store/CrashReportLog.h"
#include "store/Preset.h"

namespace tickora::testing {
namespace {

using CoreDataManagerTest = StoreFixture;

// The ready notification is queued, not posted while loading. An observer registered after
// sharedManager() returns still receives it, but only once pending main-queue work runs, so the
// count goes 0 and then 1.
TEST_F(CoreDataManagerTest, ReadyReachesAnObserverRegisteredLaterInTheSameTurn) {
    CoreDataManager& manager = CoreDataManager::sharedManager();
    // When nothing holds the file, the store is already loaded by the time sharedManager()
    // returns.
    ASSERT_TRUE(manager.persistentContainer()->isLoaded());
    int ready = 0;
    auto observer = observe(kCoreDataIsReady, [&](const Notification&) { ++ready; });
    EXPECT_EQ(ready, 0);
    mainQueue->runPending();
    EXPECT_EQ(ready, 1);
    // A second call returns the same instance.
    EXPECT_EQ(&CoreDataManager::sharedManager(), &manager);
    EXPECT_TRUE(std::filesystem::exists(Paths::applicationSupport() / "Tickora.sqlite"));
    EXPECT_TRUE(logged("CoreDataManager: setting up persistentContainer"));
    EXPECT_TRUE(logged("CoreDataManager: loadPersistentStores complete"));
    EXPECT_EQ(manager.viewContext()->mergePolicy(), MergePolicy::MergeByPropertyObjectTrump);
}

// Another connection holding the store's file locked, as another process would.
class StoreHolder {
  public:
    // Creates the store's folder if needed and opens the file before the manager does. It takes an
    // exclusive lock with an exclusive transaction in exclusive locking mode and writes a table.
    // The transaction is left open, so the lock lasts until release().
    StoreHolder() {
        const auto file = Paths::applicationSupport() / "Tickora.sqlite";
        std::filesystem::create_directories(file.parent_path());
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; CREATE TABLE held(x);", nullptr,
                     nullptr, nullptr);
    }
    ~StoreHolder() { release(); }
    // Committing ends the transaction and closing frees the lock. sqlite3_close accepts a null
    // pointer as a no-op, so release() may run twice: once by hand and again from the destructor.
    void release() {
        if (db_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

  private:
    // Null once released.
    sqlite3* db_ = nullptr;
};

// While the file is locked, loading fails and is retried on the main queue. After the lock goes, a
// later retry loads the store and posts ready exactly once, with no in-use notification. Advancing
// another 60 s posts no second ready, so retries stop after a success.
TEST_F(CoreDataManagerTest, AStoreHeldByAnotherProcessIsTriedAgainUntilItIsFree) {
    StoreHolder holder;
    int ready = 0, inUse = 0;
    auto readyObserver = observe(kCoreDataIsReady, [&](const Notification&) { ++ready; });
    auto inUseObserver = observe(kCoreDataStoreIsInUse, [&](const Notification&) { ++inUse; });
    CoreDataManager& manager = CoreDataManager::sharedManager();
    // Until an attempt succeeds there is no view context, so callers must allow viewContext() to
    // be null.
    EXPECT_FALSE(manager.persistentContainer()->isLoaded());
    EXPECT_EQ(manager.viewContext(), nullptr);

    mainQueue->advance(3.5);  // three more attempts, at 0.5, 1.5 and 3.5 s
    // One line for the first attempt, made inside sharedManager(), plus one for each of the three
    // retries.
    EXPECT_EQ(linesStartingWith("CoreDataManager: the store is in use by another process").size(), 4u);
    holder.release();
    // This takes the clock to 7.5 s. By then an attempt has run against the freed file.
    mainQueue->advance(4);
    // Delivers the ready notification that the successful attempt queued.
    mainQueue->runPending();
    EXPECT_TRUE(manager.persistentContainer()->isLoaded());
    ASSERT_NE(manager.viewContext(), nullptr);
    EXPECT_EQ(manager.viewContext()->mergePolicy(), MergePolicy::MergeByPropertyObjectTrump);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(inUse, 0);
    mainQueue->advance(60);
    EXPECT_EQ(ready, 1);
}

// If the lock outlasts every retry within 60 s, the in-use notification is posted once. It carries
// the store's error text, which mentions "locked", under userInfo["error"]. Nothing more happens
// until retryLoadingStore() is called by hand. That call loads the now-free store and posts ready
// once, without a second in-use report.
TEST_F(CoreDataManagerTest, AStoreStillHeldAfterEveryAttemptIsReportedInUse) {
    StoreHolder holder;
    int ready = 0;
    std::vector<std::string> reasons;
    auto readyObserver = observe(kCoreDataIsReady, [&](const Notification&) { ++ready; });
    auto inUseObserver = observe(kCoreDataStoreIsInUse, [&](const Notification& n) {
        reasons.push_back(n.userInfo["error"].toString());
    });
    CoreDataManager& manager = CoreDataManager::sharedManager();
    mainQueue->advance(60);
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_NE(reasons[0].find("locked"), std::string::npos) << reasons[0];
    EXPECT_FALSE(manager.persistentContainer()->isLoaded());

    // The user closed the other program and asks to try again.
    holder.release();
    // A manual retry also delivers its ready notification through the main queue, hence the
    // runPending() that follows.
    manager.retryLoadingStore();
    mainQueue->runPending();
    EXPECT_TRUE(manager.persistentContainer()->isLoaded());
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(reasons.size(), 1u);
}

// Each job counts as a bulk update. Starting one logs that updates are paused and makes
// isSafeToUpdate() false. Ending one lowers the running count, and only when the count reaches 0
// are updates resumed and one refresh notification posted. Two overlapping jobs therefore log
// "paused" twice, end counts of 1 and then 0, and a single resume with one refresh.
TEST_F(CoreDataManagerTest, OverlappingJobsCountUpAndDownAndRefreshOnce) {
    CoreDataManager& manager = CoreDataManager::sharedManager();
    int refreshes = 0;
    auto observer = observe(kNC_refreshFetchedResultsControllers, [&](const Notification&) { ++refreshes; });
    // Starts true and is ANDed with what each job sees, so it stays true only if isSafeToUpdate()
    // was false inside both jobs. It is atomic because A blocks until B is enqueued from this
    // thread, so the jobs run off the test thread.
    std::atomic<bool> unsafeInside{true};

    // A waits for B to start; B waits for A to end: the counts must go 1, 2, 1, 0.
    manager.enqueueWithOperationName("A", false, [&](ManagedObjectContext&) {
        unsafeInside = unsafeInside && !manager.isSafeToUpdate();
        waitForLine("CDJ!> Adding CoreData job B");
    });
    manager.enqueueWithOperationName("B", false, [&](ManagedObjectContext&) {
        waitForLine("CDJ!> CoreData jobs running = 1");  // A has ended
        unsafeInside = unsafeInside && !manager.isSafeToUpdate();
    });
    settle();

    EXPECT_TRUE(unsafeInside);
    EXPECT_EQ(
        linesStartingWith("CDJ!> CoreData jobs running = "),
        (std::vector<std::string>{"CDJ!> CoreData jobs running = 1", "CDJ!> CoreData jobs running = 0"}));
    EXPECT_EQ(linesStartingWith("CDJ> ***UPDATES PAUSED").size(), 2u);
    EXPECT_EQ(linesStartingWith(
                  "CDJ!> bulkUpdatesRunning == 0. ***UPDATES RESUMED -  Refresh FetchedResultsControllers")
                  .size(),
              1u);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(manager.isSafeToUpdate());
}

// Ending a job when none is running is logged and ignored. The count stays at 0 instead of going
// negative, and no refresh is posted.
TEST_F(CoreDataManagerTest, EndingWithNoJobRunningChangesNothing) {
    CoreDataManager& manager = CoreDataManager::sharedManager();
    mainQueue->runPending();
    int refreshes = 0;
    auto observer = observe(kNC_refreshFetchedResultsControllers, [&](const Notification&) { ++refreshes; });
    manager.jobEnding("AppData - NO");
    mainQueue->runPending();
    EXPECT_TRUE(logged("CDJ!> bulk update = NO, called without previous YES, so do nothing"));
    EXPECT_EQ(manager.bulkUpdatesRunningCount(), 0);
    EXPECT_EQ(refreshes, 0);
}

// A preset inserted and saved by a background job is merged into the view context. A controller
// fetching by name then sees exactly one insert: Bravo sorts between Alpha and Charlie, so it
// lands at IndexPath{0, 1}. This form of enqueueWithOperationName saves after the block and passes
// the save's Status to the completion.
TEST_F(CoreDataManagerTest, BackgroundJobSaveReachesAFetchedResultsControllerAsOneInsert) {
    CoreDataManager& manager = CoreDataManager::sharedManager();
    auto& view = *manager.viewContext();
    for (const char* n : {"Alpha", "Charlie"}) Preset::newInstanceInManagedObjectContext(view)->setName(n);
    ASSERT_TRUE(view.save());

    FetchRequest request = Preset::fetchRequest();
    request.sortDescriptors = {SortDescriptor::by("name")};
    FetchedResultsController frc(request, manager.viewContext());
    ASSERT_TRUE(frc.performFetch());
    // Records only object changes, keeping the name, type and new position. The other delegate
    // callbacks do nothing.
    struct Recorder : FetchedResultsController::Delegate {
        void controllerWillChangeContent(FetchedResultsController&) override {}
        void controllerDidChangeContent(FetchedResultsController&) override {}
        void didChangeSection(FetchedResultsController&, const FetchedResultsController::SectionInfo&,
                              std::size_t, FetchedResultsController::ChangeType) override {}
        void didChangeObject(FetchedResultsController&, const std::shared_ptr<ManagedObject>& o,
                             std::optional<IndexPath>, FetchedResultsController::ChangeType type,
                             std::optional<IndexPath> to) override {
            changes.push_back({o->stringForKey("name"), type, to});
        }
        struct Change {
            std::string name;
            FetchedResultsController::ChangeType type;
            std::optional<IndexPath> to;
        };
        std::vector<Change> changes;
    } recorder;
    frc.setDelegate(&recorder);

    // Starts as an error, so a completion that never runs cannot pass as a success.
    Status saved(Error("unset", 1));
    manager.enqueueWithOperationName(
        "addBravo",
        [](ManagedObjectContext& ctx) { Preset::newInstanceInManagedObjectContext(ctx)->setName("Bravo"); },
        [&](const Status& s) { saved = s; });
    settle();

    EXPECT_TRUE(saved.ok());
    ASSERT_EQ(recorder.changes.size(), 1u);
    EXPECT_EQ(recorder.changes[0].name, "Bravo");
    EXPECT_EQ(recorder.changes[0].type, FetchedResultsController::ChangeType::Insert);
    EXPECT_EQ(recorder.changes[0].to, (IndexPath{0, 1}));
    for (const char* line :
         {"performing block addBravo", "trying to save addBravo",
          "enqueue operation (addBravo) finished and saved", "completion called. enque exited"})
        EXPECT_TRUE(logged(line)) << line;
}

// With the flag false, the block runs and the plain completion is called, but no save is
// attempted. The preset inserted in the job's context never reaches the store, so the view context
// counts none. The job count is still logged back to 0.
TEST_F(CoreDataManagerTest, JobThatDoesNotSaveWritesNothing) {
    CoreDataManager& manager = CoreDataManager::sharedManager();
    bool ran = false, completed = false;
    manager.enqueueWithOperationName(
        "dryRun", false,
        [&](ManagedObjectContext& ctx) {
            Preset::newInstanceInManagedObjectContext(ctx);
            ran = true;
        },
        [&] { completed = true; });
    settle();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(logged("trying to save dryRun"));
    EXPECT_EQ(*manager.viewContext()->countForFetchRequest(Preset::fetchRequest()), 0u);
    EXPECT_EQ(linesStartingWith("CDJ!> CoreData jobs running = "),
              std::vector<std::string>{"CDJ!> CoreData jobs running = 0"});
}

// Both calls defer their work to the main queue, so nothing runs or logs until runPending(). The
// main-context job saves after its block, which leaves the view context with no changes.
// saveContext() logs "No Changes" when there is nothing to save, and otherwise "Changes to save"
// followed by "did Save".
TEST_F(CoreDataManagerTest, MainContextJobAndSaveContextRunOnLaterTurns) {
    CoreDataManager& manager = CoreDataManager::sharedManager();
    bool completed = false;
    manager.enqueueOnMainContextWithOperationName(
        "mainJob",
        [](ManagedObjectContext& ctx) { Preset::newInstanceInManagedObjectContext(ctx)->setName("M"); },
        [&] { completed = true; });
    EXPECT_FALSE(completed);
    mainQueue->runPending();
    EXPECT_TRUE(completed);
    EXPECT_TRUE(logged("TEST: performing block on main thread and context mainJob"));
    EXPECT_TRUE(logged("enqueue operation (mainJob) finished and saved"));
    EXPECT_FALSE(manager.viewContext()->hasChanges());

    manager.saveContext();
    // Absent here, which shows the save did not run inline.
    EXPECT_FALSE(logged("CoreDataManager.saveContext()"));
    mainQueue->runPending();
    EXPECT_TRUE(logged("No Changes"));

    Preset::newInstanceInManagedObjectContext(*manager.viewContext())->setName("N");
    manager.saveContext();
    mainQueue->runPending();
    EXPECT_TRUE(logged("Changes to save"));
    EXPECT_TRUE(logged("saveContext() did Save"));
}

// Dropping the Preset table under the open store makes any save that includes a preset fail.
// saveContext passes the error to its callback and keeps the unsaved changes. It also writes one
// crash-report line and one "Unresolved error" log line, both built from the error's description.
// A failing background job still calls its completion with the error and skips the "finished and
// saved" line. It still ends its bulk update, so updates become safe again.
TEST_F(CoreDataManagerTest, FailedSavesReachTheCallerAndTheLogs) {
    CoreDataManager& manager = CoreDataManager::sharedManager();
    mainQueue->runPending();
    std::vector<std::string> crashLines;
    // setWriter returns the writer it replaces, which is put back at the end of the test.
    auto previous = CrashReportLog::setWriter([&](const std::string& l) { crashLines.push_back(l); });
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((Paths::applicationSupport() / "Tickora.sqlite").c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "DROP TABLE Preset", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    Preset::newInstanceInManagedObjectContext(*manager.viewContext());
    Status viewResult;
    manager.saveContext([&](const Status& s) { viewResult = s; });
    mainQueue->runPending();
    ASSERT_FALSE(viewResult.ok());
    EXPECT_TRUE(manager.viewContext()->hasChanges());  // nothing is lost
    ASSERT_EQ(crashLines.size(), 1u);
    EXPECT_EQ(crashLines[0], "CoreDataManager  ► saveContext, " + viewResult.error().localizedDescription);
    EXPECT_EQ(linesStartingWith("Unresolved error " + viewResult.error().localizedDescription).size(), 1u);

    Status jobResult;
    manager.enqueueWithOperationName(
        "doomed", [](ManagedObjectContext& ctx) { Preset::newInstanceInManagedObjectContext(ctx); },
        [&](const Status& s) { jobResult = s; });
    settle();
    EXPECT_FALSE(jobResult.ok());
    EXPECT_FALSE(logged("enqueue operation (doomed) finished and saved"));
    EXPECT_TRUE(logged("completion called. enque exited"));
    EXPECT_TRUE(manager.isSafeToUpdate());
    CrashReportLog::setWriter(previous);
}

// A Cocoa error whose NSDetailedErrors holds several entries becomes one error with the same
// domain and code. Its description counts the entries and joins their texts with newlines, and its
// userInfo keeps a single entry. An error from another domain with the same code, 1560, comes back
// with its description and userInfo unchanged, so the code alone does not trigger the merge.
TEST_F(CoreDataManagerTest, ValidationErrorsBecomeOneReadableError) {
    const Error many(
        "NSCocoaErrorDomain", 1560, "Multiple validation errors occurred.",
        {{"NSDetailedErrors", Array{Dictionary{{"NSLocalizedDescription", "name is missing"}},
                                    Dictionary{{"NSLocalizedDescription", "tempo is too large"}},
                                    Dictionary{{"NSLocalizedDescription", "date is invalid"}}}}});
    const Error filtered = CoreDataManager::filterToCoreDataErrorsWithError(many);
    EXPECT_EQ(filtered.domain, "NSCocoaErrorDomain");
    EXPECT_EQ(filtered.code, 1560);
    EXPECT_EQ(filtered.localizedDescription,
              "There are 3 validation errors:-name is missing\ntempo is too large\ndate is invalid\n");
    EXPECT_EQ(filtered.userInfo.size(), 1u);

    const Error other("NSSQLiteErrorDomain", 1560, "disk I/O error", {{"k", 1}});
    const Error same = CoreDataManager::filterToCoreDataErrorsWithError(other);
    EXPECT_EQ(same.localizedDescription, "disk I/O error");
    EXPECT_EQ(same.userInfo, other.userInfo);
}

// An empty list gives no IDs, and a null object retrieves null. After a save, the preset's ID
// resolves in a new background context to an object with the same name. retrieveWithObject hands
// back an object that already belongs to the given context as it is.
TEST_F(CoreDataManagerTest, ObjectsMoveBetweenContextsByID) {
    CoreDataManager& manager = CoreDataManager::sharedManager();
    EXPECT_TRUE(CoreDataManager::objectIDsFor(std::vector<std::shared_ptr<Preset>>{}).empty());
    EXPECT_EQ(CoreDataManager::retrieveWithObject(std::shared_ptr<Preset>(), *manager.viewContext()),
              nullptr);
    auto p = Preset::newInstanceInManagedObjectContext(*manager.viewContext());
    p->setName("Shared");
    ASSERT_TRUE(manager.viewContext()->save());
    auto ids = CoreDataManager::objectIDsFor(std::vector<std::shared_ptr<Preset>>{p});
    auto bg = manager.persistentContainer()->newBackgroundContext();
    // performAndWait runs the block on the background context and returns only after it finishes,
    // so the captured ids and expectations stay valid.
    bg->performAndWait([&] {
        auto there = std::static_pointer_cast<Preset>(bg->objectWithID(ids.at(0)));
        EXPECT_EQ(there->name(), "Shared");
        EXPECT_EQ(CoreDataManager::retrieveWithObject(there, *bg), there);
    });
}

}  // namespace
}  // namespace tickora::testing
