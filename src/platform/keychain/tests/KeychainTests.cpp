#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Paths.h"
#include "platform/keychain/Keychain.h"

namespace tickora {
namespace {

TEST(Keychain, WithoutASecretServiceCredentialsStayInThePrivateFile) {
    TemporaryDirectory temp;
    Paths::setRootForTesting(temp.path());
    // A session bus that is not there: as on a machine without a desktop keyring.
    const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string saved = previous ? previous : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (temp.path() / "no-bus").string()).c_str(), 1);

    EXPECT_FALSE(Keychain::installIfAvailable());
    ASSERT_TRUE(Credentials::store("TK_UID", "TK_1"));
    EXPECT_EQ(Credentials::lookup("TK_UID"), "TK_1");
    EXPECT_TRUE(std::filesystem::exists(CredentialsFile::path()));

    // As the program installs it: the bus is asked at the first use, and the
    // file serves from then on.
    std::filesystem::remove(CredentialsFile::path());
    Keychain::installOnFirstUse();
    ASSERT_TRUE(Credentials::store("TK_UID", "TK_2"));
    EXPECT_EQ(Credentials::lookup("TK_UID"), "TK_2");
    EXPECT_TRUE(std::filesystem::exists(CredentialsFile::path()));

    if (previous)
        setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    Credentials::setStore(nullptr);
    Paths::setRootForTesting({});
}

// The keychain's library is opened at the first use, not at start; where it
// cannot be opened, every call says so and credentials keep to the file.
TEST(Keychain, WithoutItsLibraryEachCallSaysSoAndCredentialsStayInThePrivateFile) {
    TemporaryDirectory temp;
    Paths::setRootForTesting(temp.path());
    Keychain::setLibraryNameForTesting("libtickora-no-such-secret.so.0");

    EXPECT_FALSE(Keychain::isAvailable());
    Keychain keychain;
    EXPECT_EQ(keychain.lookup("TK_UID"), std::nullopt);
    for (const Status& status : {keychain.store("TK_UID", "TK_1"), keychain.remove("TK_UID")}) {
        ASSERT_FALSE(status.ok());
        EXPECT_NE(status.error().localizedDescription.find(
                      "the keychain library libtickora-no-such-secret.so.0 is not available"),
                  std::string::npos)
            << status.error().localizedDescription;
    }
    Keychain::installOnFirstUse();
    ASSERT_TRUE(Credentials::store("TK_UID", "TK_3"));
    EXPECT_EQ(Credentials::lookup("TK_UID"), "TK_3");
    EXPECT_TRUE(std::filesystem::exists(CredentialsFile::path()));

    Keychain::setLibraryNameForTesting("");
    Credentials::setStore(nullptr);
    Paths::setRootForTesting({});
}

}  // namespace
}  // namespace tickora
