// Credentials of web services (API keys, client secrets). They never live in the
// code: they come from the keychain layer when one is plugged in, else from the
// file "credentials" in Paths::configuration() ($XDG_CONFIG_HOME/tickora), which
// must be private to the user (mode 0600) and holds one "name=value" per line
// ("#" starts a comment line). Only a regular file of at most 64 KB is read.
//
// A client asks before it builds a request; without its credential it takes its
// failure path and sends nothing:
//
//     auto key = Credentials::require(kVideoSearchKeyName);
//     if (!key.ok()) return completion(key.error());
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/Error.h"

namespace tickora {

inline constexpr const char* kCredentialsErrorDomain = "Credentials";
inline constexpr const char* kCredentialsFileName = "credentials";

enum class CredentialsErrorCode : std::int64_t {
    missing = 1,  // no credential of that name
    unsafe = 2,   // the file is readable by others, or not a regular file, and is ignored
    unwritable = 3,
    tooLarge = 4,  // larger than any credentials file (64 KB) and not read
};

// Where credentials are kept; the keychain layer implements this and plugs itself in.
class CredentialStore {
  public:
    virtual ~CredentialStore() = default;
    virtual std::optional<std::string> lookup(const std::string& name) = 0;
    virtual Status store(const std::string& name, const std::string& value) = 0;
    virtual Status remove(const std::string& name) = 0;
};

// The 0600 file under Paths::configuration(). A file that others may read is
// refused (and logged) rather than trusted, as a private key file would be.
class CredentialsFile : public CredentialStore {
  public:
    std::optional<std::string> lookup(const std::string& name) override;
    Status store(const std::string& name, const std::string& value) override;
    Status remove(const std::string& name) override;

    static std::filesystem::path path();
};

// A store chosen the first time a credential is asked for, stored or removed.
// Finding out which store serves can be slow (the keychain asks the desktop's
// Secret Service over the session bus, which may first have to start it), and
// nothing needs a credential while the program starts; the choice is made once,
// whichever thread asks first.
class StoreChosenOnFirstUse : public CredentialStore {
  public:
    explicit StoreChosenOnFirstUse(std::function<std::shared_ptr<CredentialStore>()> choose)
        : choose_(std::move(choose)) {}
    std::optional<std::string> lookup(const std::string& name) override { return chosen().lookup(name); }
    Status store(const std::string& name, const std::string& value) override {
        return chosen().store(name, value);
    }
    Status remove(const std::string& name) override { return chosen().remove(name); }

  private:
    CredentialStore& chosen();

    std::function<std::shared_ptr<CredentialStore>()> choose_;
    std::once_flag once_;
    std::shared_ptr<CredentialStore> store_;
};

class Credentials {
  public:
    static std::optional<std::string> lookup(const std::string& name);
    // The credential, or an Error of kCredentialsErrorDomain naming what is missing.
    static Result<std::string> require(const std::string& name);
    static Status store(const std::string& name, const std::string& value);
    static Status remove(const std::string& name);

    // Installs the store to use (null restores the file).
    static void setStore(std::shared_ptr<CredentialStore> store);
};

}  // namespace tickora
