// The cloud key-value store's stand-in: the same typed access as the user
// defaults, kept in its own local file ("<root>/Preferences/CloudKeyValueStore.plist").
// Linux has no service that carries these values to the user's other devices, so
// nothing ever arrives from outside; callers ask `isSyncAvailable()` and show
// `syncUnavailableReason()` where the feature would be offered.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/data/KeyValueStore.h"

namespace tickora {

// Would announce values changed on another device; never posted on Linux.
inline constexpr const char* kCloudKeyValueStoreDidChangeExternallyNotification =
    "NSUbiquitousKeyValueStoreDidChangeExternallyNotification";

class CloudKeyValueStore : public KeyValueStore {
  public:
    static CloudKeyValueStore& defaultStore();
    static void resetForTesting();
    static std::filesystem::path defaultFile();

    explicit CloudKeyValueStore(PersistentDomain::Options options);

    static bool isSyncAvailable() { return false; }
    static std::string syncUnavailableReason() {
        return "Syncing settings with other devices is not available on Linux.";
    }
};

}  // namespace tickora
