// The store stack in one object: the model, the SQLite store file, the view
// context (main queue) and new private contexts for background work. A save in
// any context is merged into every context that asked for automatic merging,
// on that context's own queue.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "platform/objectstore/Model.h"

namespace tickora {

class SqliteStore;
struct SavedChanges;

class PersistentContainer {
  public:
    PersistentContainer(std::string name, std::shared_ptr<const ManagedObjectModel> model);
    ~PersistentContainer();
    PersistentContainer(const PersistentContainer&) = delete;
    PersistentContainer& operator=(const PersistentContainer&) = delete;

    const std::string& name() const { return name_; }
    const ManagedObjectModel& managedObjectModel() const { return *model_; }

    // "<Application Support>/<name>.sqlite" unless set before loading.
    std::filesystem::path storeURL() const;
    void setStoreURL(std::filesystem::path url) { storeURL_ = std::move(url); }

    // Opens (or creates) the store; the completion runs before this returns.
    void loadPersistentStores(const std::function<void(const Status&)>& completion);
    // Whether loading failed because another process holds the store's lock.
    static bool isStoreInUseError(const Error& error);
    bool isLoaded() const { return store_ != nullptr; }

    // Null until the store has loaded.
    const std::shared_ptr<ManagedObjectContext>& viewContext() const { return viewContext_; }
    std::shared_ptr<ManagedObjectContext> newBackgroundContext();
    // Runs the block on a new private context's queue; the context lives as long as the block.
    void performBackgroundTask(std::function<void(ManagedObjectContext&)> block);

    // Reads an ID back from its URI representation; invalid when it names nothing of this model.
    ObjectID managedObjectIDForURIRepresentation(const std::string& uri) const;

    SqliteStore& store() const { return *store_; }

  private:
    friend class ManagedObjectContext;
    void addMergeTarget(const std::shared_ptr<ManagedObjectContext>& context);
    bool hasMergeTargetsBesides(const ManagedObjectContext& saver);
    void contextDidSave(ManagedObjectContext& saver, const std::shared_ptr<const SavedChanges>& changes);

    std::string name_;
    std::shared_ptr<const ManagedObjectModel> model_;
    std::filesystem::path storeURL_;
    std::unique_ptr<SqliteStore> store_;
    std::shared_ptr<ManagedObjectContext> viewContext_;
    std::mutex mergeMutex_;
    std::vector<std::weak_ptr<ManagedObjectContext>> mergeTargets_;
};

}  // namespace tickora
