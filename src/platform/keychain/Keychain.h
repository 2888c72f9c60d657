// The keychain: small secrets (an installation identifier, service credentials)
// kept by the desktop's Secret Service through libsecret, as the system keyring
// keeps them on the phone. Entries are stored per user under the schema
// "app.tickora.Credential" with the attribute "name".
//
// A desktop without a Secret Service (a bare window manager, a container, a CI
// machine) still works: `installIfAvailable` then leaves Credentials on its
// private 0600 file. The program installs it with `installOnFirstUse`, which
// asks the session bus only when a credential is first needed, not at start.
#pragma once

#include <memory>
#include <string>

#include "platform/net/Credentials.h"

namespace tickora {

class Keychain : public CredentialStore {
  public:
    std::optional<std::string> lookup(const std::string& name) override;
    Status store(const std::string& name, const std::string& value) override;
    Status remove(const std::string& name) override;

    // Whether a Secret Service answers on the session bus now.
    static bool isAvailable();
    // Makes the keychain the store of Credentials when a Secret Service answers;
    // returns whether it did.
    static bool installIfAvailable();
    // Makes Credentials ask, at their first use, whether a Secret Service
    // answers, and keep to the keychain or the private file from then on.
    static void installOnFirstUse();

    // The library file opened at the next use (empty: the usual one), so a
    // test can stand for a machine without it.
    static void setLibraryNameForTesting(const std::string& fileName);
};

}  // namespace tickora
