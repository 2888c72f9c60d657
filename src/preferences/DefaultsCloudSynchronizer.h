// Keeps chosen keys of the user defaults equal to the same keys of the cloud
// key-value store: once on request, and then on every change on either side for
// as long as it runs.
//
// At the first sync a value the cloud store holds wins (it is what the user's
// other devices agreed on); a key only the device holds is copied up. On Linux the
// cloud store is a local file that nothing outside this program changes, so no
// value ever arrives from another device: the mirroring keeps the two stores equal
// and is ready for a service that would carry them.
#pragma once

#include <string>
#include <vector>

#include "platform/NotificationCenter.h"
#include "platform/data/KeyValueStore.h"

namespace tickora {

class DefaultsCloudSynchronizer {
  public:
    // Over the standard user defaults and the default cloud store.
    static DefaultsCloudSynchronizer& shared();
    static void resetSharedForTesting();

    DefaultsCloudSynchronizer(KeyValueStore& local, KeyValueStore& cloud);
    DefaultsCloudSynchronizer(const DefaultsCloudSynchronizer&) = delete;
    DefaultsCloudSynchronizer& operator=(const DefaultsCloudSynchronizer&) = delete;

    bool isDebugLoggingEnabled() const { return debugLogging_; }
    void setDebugLoggingEnabled(bool on) { debugLogging_ = on; }

    void syncKeysNow(const std::vector<std::string>& keys);
    // Later changes of these keys on either side are carried to the other.
    void monitorKeys(const std::vector<std::string>& keys);
    const std::vector<std::string>& monitoredKeys() const { return monitored_; }

  private:
    void copy(const std::string& key, const Value& value, KeyValueStore& to, const char* direction);

    KeyValueStore& local_;
    KeyValueStore& cloud_;
    bool debugLogging_ = true;
    bool copying_ = false;  // a copy in progress must not echo back
    std::vector<std::string> monitored_;
    std::vector<ScopedObserver> observers_;
};

}  // namespace tickora
