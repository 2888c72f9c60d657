/*
 * Mirrors four user-defaults keys through the shared cloud synchronizer. The key list is built
 * once in a function-local static and then reused. syncAppropriateKeys passes that same list first
 * to syncKeysNow and then to monitorKeys.
 */
#include "preferences/UserDefaultsSync.h"

#include "platform/DevLog.h"
#include "preferences/DefaultsCloudSynchronizer.h"
#include "preferences/PreferenceKeys.h"

namespace tickora {

const std::vector<std::string>& UserDefaultsSync::mirroredKeys() {
    static const std::vector<std::string> keys{kDefault_readInboxItems, kDefault_deletedInboxItems,
                                               kPrefKey_FavouriteSounds, kPrefKey_usersCustomButtons};
    return keys;
}

void UserDefaultsSync::syncAppropriateKeys() {
    auto& synchronizer = DefaultsCloudSynchronizer::shared();
    // Logging is set before the log line, so the line reports the state that was just chosen.
    synchronizer.setDebugLoggingEnabled(false);
    DevLog::write(std::string("SYNC: Setting up UserDefaults sync. Debug is ") +
                  (synchronizer.isDebugLoggingEnabled() ? "ON" : "OFF"));
    synchronizer.syncKeysNow(mirroredKeys());
    synchronizer.monitorKeys(mirroredKeys());
}

}  // namespace tickora
