/*
 * Mirrors chosen settings keys between the device's key-value store and a cloud key-value store. A
 * lazily created shared instance wraps the standard user defaults and the default cloud store.
 * syncKeysNow reconciles the listed keys once, preferring the cloud's value whenever it has one.
 * monitorKeys then observes the same keys in both stores and copies each later change to the other
 * side. Every write goes through copy, whose copying_ flag ignores a change that is notified while
 * a copy is still writing.
 */
#include "preferences/DefaultsCloudSynchronizer.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/DevLog.h"
#include "platform/data/CloudKeyValueStore.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

namespace {

// The mutex guards only the creation and reset of the shared instance. A reference from shared()
// must not be kept across resetSharedForTesting.
std::mutex gSharedMutex;
std::unique_ptr<DefaultsCloudSynchronizer> gShared;

}  // namespace

DefaultsCloudSynchronizer& DefaultsCloudSynchronizer::shared() {
    std::lock_guard lock(gSharedMutex);
    if (!gShared)
        gShared = std::make_unique<DefaultsCloudSynchronizer>(UserDefaults::standardUserDefaults(),
                                                              CloudKeyValueStore::defaultStore());
    return *gShared;
}

void DefaultsCloudSynchronizer::resetSharedForTesting() {
    std::lock_guard lock(gSharedMutex);
    gShared.reset();
}

// Both stores are held by reference, so they must outlive the synchronizer.
DefaultsCloudSynchronizer::DefaultsCloudSynchronizer(KeyValueStore& local, KeyValueStore& cloud)
    : local_(local), cloud_(cloud) {}

void DefaultsCloudSynchronizer::copy(const std::string& key, const Value& value, KeyValueStore& to,
                                     const char* direction) {
    // While one copy is writing, a nested copy, such as one started by the other store's change
    // notification, returns at once.
    if (copying_) return;
    copying_ = true;
    // A null value means the key was removed, so the removal is mirrored instead of storing a
    // null.
    if (value.isNull())
        to.removeObjectForKey(key);
    else
        to.setObject(value, key);
    copying_ = false;
    if (debugLogging_) DevLog::write("SYNC: " + key + " copied " + direction);
}

void DefaultsCloudSynchronizer::syncKeysNow(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        // The device's own value, not a registered default, is what may go up.
        const Value mine = local_.persistentDomain().objectForKey(key);
        const Value shared = cloud_.persistentDomain().objectForKey(key);
        // For example, local 3 and cloud 5 sets local to 5. Cloud empty and local 3 sends 3 up.
        // Equal values, or two empty stores, write nothing.
        if (!shared.isNull()) {
            if (shared != mine) copy(key, shared, local_, "from the cloud");
        } else if (!mine.isNull()) {
            copy(key, mine, cloud_, "to the cloud");
        }
    }
}

void DefaultsCloudSynchronizer::monitorKeys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        // A key already monitored is skipped, so each key gets exactly one observer in each store.
        if (std::find(monitored_.begin(), monitored_.end(), key) != monitored_.end()) continue;
        monitored_.push_back(key);
        // The observers capture this, and they are kept in observers_ for as long as the
        // synchronizer lives.
        observers_.push_back(local_.observeKey(key, [this, key](const Notification& n) {
            copy(key, n.userInfo[kUserDefaultsChangedValue], cloud_, "to the cloud");
        }));
        observers_.push_back(cloud_.observeKey(key, [this, key](const Notification& n) {
            copy(key, n.userInfo[kUserDefaultsChangedValue], local_, "from the cloud");
        }));
    }
}

}  // namespace tickora
