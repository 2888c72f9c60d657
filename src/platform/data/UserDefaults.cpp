/*
 * Keeps one UserDefaults per suite name in a process-wide map, and layers a registration
 * dictionary under each instance's persistent domain. suiteNamed checks the name through
 * fileForSuite and creates the instance under the map's mutex on first use, so concurrent callers
 * get the same shared pointer. Reads look in the persistent domain first and fall back to the
 * registered defaults, which have their own lock.
 */
#include "platform/data/UserDefaults.h"

#include <map>

#include "platform/Paths.h"

namespace tickora {

namespace {

struct SharedSuites {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<UserDefaults>> suites;
};

SharedSuites& sharedSuites() {
    static auto* suites = new SharedSuites;  // outlives the exit-time flush
    return *suites;
}

}  // namespace

std::filesystem::path UserDefaults::fileForSuite(const std::string& suiteName) {
    // An empty result from safeChild marks a name that cannot be a file; suiteNamed treats the
    // empty path as refusal.
    if (Paths::safeChild("Preferences", suiteName).empty()) return {};
    return Paths::root() / "Preferences" / (suiteName + ".plist");
}

UserDefaults& UserDefaults::standardUserDefaults() {
    return *suiteNamed(kStandardSuiteName);
}

std::shared_ptr<UserDefaults> UserDefaults::suiteNamed(const std::string& suiteName) {
    const auto file = fileForSuite(suiteName);
    if (file.empty()) return nullptr;
    auto& shared = sharedSuites();
    std::lock_guard lock(shared.mutex);
    // operator[] inserts an empty slot for a new name; the slot is filled below while the lock is
    // still held.
    auto& slot = shared.suites[suiteName];
    if (!slot)
        slot = std::make_shared<UserDefaults>(suiteName, PersistentDomain::Options{file, nullptr, 0.5});
    return slot;
}

void UserDefaults::resetForTesting() {
    // The instances are moved out under the lock and synchronized after it is released, so no
    // flush runs while the map is locked.
    std::map<std::string, std::shared_ptr<UserDefaults>> old;
    {
        auto& shared = sharedSuites();
        std::lock_guard lock(shared.mutex);
        old.swap(shared.suites);
    }
    for (auto& [name, defaults] : old) defaults->synchronize();
}

UserDefaults::UserDefaults(std::string suiteName, PersistentDomain::Options options)
    : KeyValueStore(PersistentDomain::open(std::move(options))), suiteName_(std::move(suiteName)) {}

void UserDefaults::registerDefaults(const Dictionary& defaults) {
    std::lock_guard lock(registrationMutex_);
    // insert_or_assign lets a later registration of a key replace the earlier value.
    for (const auto& [key, value] : defaults) registered_.insert_or_assign(key, value);
}

Value UserDefaults::objectForKey(const std::string& key) const {
    // A stored null counts as absent, so the registered default is returned instead.
    Value stored = domain_->objectForKey(key);
    if (!stored.isNull()) return stored;
    std::lock_guard lock(registrationMutex_);
    auto it = registered_.find(key);
    return it == registered_.end() ? Value() : it->second;
}

Dictionary UserDefaults::dictionaryRepresentation() const {
    Dictionary merged = registeredDefaults();
    // Persistent values overwrite registered ones with the same key, the same precedence
    // objectForKey uses.
    for (auto& [key, value] : domain_->snapshot()) merged.insert_or_assign(key, std::move(value));
    return merged;
}

Dictionary UserDefaults::registeredDefaults() const {
    std::lock_guard lock(registrationMutex_);
    return registered_;
}

}  // namespace tickora
