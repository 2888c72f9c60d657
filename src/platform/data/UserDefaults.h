// The user-defaults store: settings kept per user, read through a volatile
// registration domain (defaults registered at every start; a later registration
// of a key wins) under the persistent domain (what the user stored wins over all).
//
// The persistent domain of a suite lives in "<root>/Preferences/<suite>.plist",
// a binary property list. Instances are shared per suite name, so every part of
// the program that names a suite sees the same values.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "platform/data/KeyValueStore.h"

namespace tickora {

class UserDefaults : public KeyValueStore {
  public:
    static constexpr const char* kStandardSuiteName = "app.tickora";
    // The suite shared with helper programs of the same application group.
    static constexpr const char* kAppGroupSuiteName = "group.app.tickora.shared";

    static UserDefaults& standardUserDefaults();
    // The shared instance of a named suite; null when the name cannot name a file
    // (empty, ".", "..", separators).
    static std::shared_ptr<UserDefaults> suiteNamed(const std::string& suiteName);
    // Flushes and forgets every shared instance, so that the next call opens the
    // suites again under the current Paths root. References obtained earlier
    // must not be used afterwards.
    static void resetForTesting();
    static std::filesystem::path fileForSuite(const std::string& suiteName);

    // A standalone instance over its own file, for tests and tools.
    UserDefaults(std::string suiteName, PersistentDomain::Options options);

    void registerDefaults(const Dictionary& defaults);
    Value objectForKey(const std::string& key) const override;
    Dictionary dictionaryRepresentation() const override;
    // The registration domain alone.
    Dictionary registeredDefaults() const;

    const std::string& suiteName() const { return suiteName_; }

  private:
    std::string suiteName_;
    mutable std::mutex registrationMutex_;
    Dictionary registered_;
};

}  // namespace tickora
