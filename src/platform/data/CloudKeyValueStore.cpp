/*
 * Keeps one process-wide store, made on first use under a mutex and backed by the file returned by
 * defaultFile. Tests can drop it with resetForTesting, which flushes it first.
 */
#include "platform/data/CloudKeyValueStore.h"

#include <mutex>

#include "platform/Paths.h"

namespace tickora {

namespace {

struct SharedStore {
    std::mutex mutex;
    std::shared_ptr<CloudKeyValueStore> store;
};

SharedStore& sharedStore() {
    // The holder is allocated and never freed, so that it and its mutex stay valid while the
    // exit-time flush runs.
    static auto* shared = new SharedStore;  // outlives the exit-time flush
    return *shared;
}

}  // namespace

std::filesystem::path CloudKeyValueStore::defaultFile() {
    return Paths::root() / "Preferences" / "CloudKeyValueStore.plist";
}

CloudKeyValueStore& CloudKeyValueStore::defaultStore() {
    auto& shared = sharedStore();
    std::lock_guard lock(shared.mutex);
    if (!shared.store)
        shared.store =
            std::make_shared<CloudKeyValueStore>(PersistentDomain::Options{defaultFile(), nullptr, 0.5});
    return *shared.store;
}

void CloudKeyValueStore::resetForTesting() {
    std::shared_ptr<CloudKeyValueStore> old;
    {
        auto& shared = sharedStore();
        std::lock_guard lock(shared.mutex);
        // The store is taken out under the lock but flushed after the lock is released. A
        // concurrent defaultStore call then creates a fresh store instead of waiting on the flush.
        old.swap(shared.store);
    }
    if (old) old->synchronize();
}

CloudKeyValueStore::CloudKeyValueStore(PersistentDomain::Options options)
    : KeyValueStore(PersistentDomain::open(std::move(options))) {}

}  // namespace tickora
