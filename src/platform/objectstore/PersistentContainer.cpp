/*
 * Ties a model to one SQLite store and the contexts that work on it. loadPersistentStores opens
 * the store once and then creates the main-queue view context; private contexts are made on
 * demand. Contexts register as merge targets through weak pointers. When one saves, contextDidSave
 * queues mergeChanges on every other registered context that merges automatically. URI parsing
 * reverses ObjectID::uriRepresentation against this container's name.
 */
#include "platform/objectstore/PersistentContainer.h"

#include "platform/Paths.h"
#include "platform/objectstore/SavedChanges.h"
#include "platform/objectstore/SqliteStore.h"

namespace tickora {

PersistentContainer::PersistentContainer(std::string name, std::shared_ptr<const ManagedObjectModel> model)
    : name_(std::move(name)), model_(std::move(model)) {}

PersistentContainer::~PersistentContainer() {
    // Releases the view context while every other member, including the merge list and its mutex,
    // still exists.
    viewContext_.reset();
}

std::filesystem::path PersistentContainer::storeURL() const {
    return storeURL_.empty() ? Paths::applicationSupport() / (name_ + ".sqlite") : storeURL_;
}

void PersistentContainer::loadPersistentStores(const std::function<void(const Status&)>& completion) {
    Status status;
    // With a store already open nothing is reopened, and the completion gets a default-constructed
    // Status.
    if (!store_) {
        auto opened = SqliteStore::open(storeURL(), *model_);
        if (opened) {
            store_ = std::move(*opened);
            viewContext_ = std::make_shared<ManagedObjectContext>(
                *this, ManagedObjectContext::ConcurrencyType::MainQueue);
        } else {
            status = opened.error();
        }
    }
    if (completion) completion(status);
}

bool PersistentContainer::isStoreInUseError(const Error& error) {
    return SqliteStore::isInUseError(error);
}

std::shared_ptr<ManagedObjectContext> PersistentContainer::newBackgroundContext() {
    return std::make_shared<ManagedObjectContext>(*this, ManagedObjectContext::ConcurrencyType::PrivateQueue);
}

void PersistentContainer::performBackgroundTask(std::function<void(ManagedObjectContext&)> block) {
    auto context = newBackgroundContext();
    // The pointer is taken first because the shared pointer is moved into the capture below.
    ManagedObjectContext* raw = context.get();
    raw->perform([context = std::move(context), block = std::move(block)]() mutable {
        block(*context);
        // The capture keeps the context alive until the block has run; resetting here releases it
        // right after.
        context.reset();
    });
}

ObjectID PersistentContainer::managedObjectIDForURIRepresentation(const std::string& uri) const {
    const std::string prefix = "x-tickora://" + name_ + "/";
    if (uri.rfind(prefix, 0) != 0) return {};
    const std::string rest = uri.substr(prefix.size());
    const auto slash = rest.find("/p");
    if (slash == std::string::npos) return {};
    const EntityDescription* entity = model_->entity(rest.substr(0, slash));
    const std::string digits = rest.substr(slash + 2);
    // At most 18 digits always fits std::stoll's 64-bit range. "p0" still parses but gives an ID
    // that is not valid.
    if (!entity || digits.empty() || digits.size() > 18 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return {};
    return ObjectID(entity, std::stoll(digits));
}

void PersistentContainer::addMergeTarget(const std::shared_ptr<ManagedObjectContext>& context) {
    std::lock_guard lock(mergeMutex_);
    // Expired entries are pruned on each registration, and a context already in the list is not
    // added twice.
    std::erase_if(mergeTargets_, [](const auto& w) { return w.expired(); });
    for (const auto& w : mergeTargets_)
        if (w.lock() == context) return;
    mergeTargets_.push_back(context);
}

bool PersistentContainer::hasMergeTargetsBesides(const ManagedObjectContext& saver) {
    std::lock_guard lock(mergeMutex_);
    for (const auto& w : mergeTargets_)
        if (auto c = w.lock(); c && c.get() != &saver && c->automaticallyMergesChangesFromParent())
            return true;
    return false;
}

void PersistentContainer::contextDidSave(ManagedObjectContext& saver,
                                         const std::shared_ptr<const SavedChanges>& changes) {
    // Strong pointers are collected under the lock and perform is called after it is released, so
    // the mutex is never held while another context's queue is entered.
    std::vector<std::shared_ptr<ManagedObjectContext>> targets;
    {
        std::lock_guard lock(mergeMutex_);
        for (const auto& w : mergeTargets_)
            if (auto c = w.lock(); c && c.get() != &saver && c->automaticallyMergesChangesFromParent())
                targets.push_back(std::move(c));
    }
    for (auto& target : targets) {
        // The queued merge holds the target weakly; a context gone by then is skipped. All targets
        // share the one changes object.
        std::weak_ptr<ManagedObjectContext> weak = target;
        target->perform([weak, changes] {
            if (auto c = weak.lock()) c->mergeChanges(*changes);
        });
    }
}

}  // namespace tickora
