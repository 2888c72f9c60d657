/*
 * Reads the identifier from the credential store, or creates one from the prefix and a new UUID
 * and stores it. Each log line passes the identifier through shown, which hides it whenever NDEBUG
 * is defined.
 */
#include "app/shell/IDRetriever.h"

#include "notation/UUID.h"
#include "app/shell/AppDetails.h"
#include "platform/DevLog.h"
#include "platform/net/Credentials.h"

namespace tickora {

namespace {

// The identifier itself only in builds for developers.
std::string shown(const std::string& id) {
#ifdef NDEBUG
    (void)id;
    return "(hidden)";
#else
    return id;
#endif
}

}  // namespace

std::string IDRetriever::getUserID() {
    if (auto stored = Credentials::lookup(key())) {
        DevLog::write("DBG Got UID from keychain : " + shown(*stored));
        return *stored;
    }
    const std::string created = AppDetails::prefix() + notation::UUID().uuidString();
    // A failed store is only logged; the new identifier is still returned.
    const bool saved = Credentials::store(key(), created).ok();
    DevLog::write("DBG Created UID = " + shown(created) + ". Saved = " + (saved ? "true" : "false"));
    return created;
}

void IDRetriever::wipeUID() {
    // The outcome of the removal is only logged.
    const bool removed = Credentials::remove(key()).ok();
    DevLog::write(std::string("Removed UID: ") + (removed ? "true" : "false"));
}

}  // namespace tickora
