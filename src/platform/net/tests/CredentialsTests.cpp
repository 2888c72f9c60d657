#include "platform/net/Credentials.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/DevLog.h"
#include "platform/Paths.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

class CredentialsTest : public ::testing::Test {
  protected:
    void SetUp() override { Paths::setRootForTesting(root.path()); }
    void TearDown() override {
        Credentials::setStore(nullptr);
        Paths::setRootForTesting({});
    }

    void writeFile(const std::string& content, fs::perms perms) {
        std::ofstream(CredentialsFile::path()) << content;
        fs::permissions(CredentialsFile::path(), perms);
    }

    TemporaryDirectory root;
};

TEST_F(CredentialsTest, StoredCredentialsAreReadBackFromAPrivateFile) {
    ASSERT_TRUE(Credentials::store("videoSearch.apiKey", "AIza-123=4"));
    ASSERT_TRUE(Credentials::store("songStats.apiKey", "k2"));
    ASSERT_TRUE(Credentials::store("videoSearch.apiKey", "AIza-567"));

    EXPECT_EQ(Credentials::lookup("videoSearch.apiKey"), "AIza-567");
    EXPECT_EQ(Credentials::require("songStats.apiKey").value(), "k2");
    EXPECT_EQ(CredentialsFile::path().parent_path(), Paths::configuration());
    EXPECT_EQ(fs::status(CredentialsFile::path()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(Credentials::remove("songStats.apiKey"));
    EXPECT_FALSE(Credentials::lookup("songStats.apiKey"));
    EXPECT_EQ(Credentials::lookup("videoSearch.apiKey"), "AIza-567");
}

TEST_F(CredentialsTest, AMissingCredentialIsAnErrorThatNamesIt) {
    auto missing = Credentials::require("streaming.clientSecret");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().domain, kCredentialsErrorDomain);
    EXPECT_EQ(missing.error().code, static_cast<std::int64_t>(CredentialsErrorCode::missing));
    EXPECT_NE(missing.error().localizedDescription.find("streaming.clientSecret"), std::string::npos);

    writeFile("# comment\nempty=\n  spaced = value with = sign\n",
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(Credentials::lookup("empty"));
    EXPECT_EQ(Credentials::lookup("spaced"), " value with = sign");
    EXPECT_FALSE(Credentials::lookup("# comment"));
}

TEST_F(CredentialsTest, AFileOthersCanReadIsIgnored) {
    writeFile("key=secret\n", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::others_read);
    DevLogCapture log;
    EXPECT_FALSE(Credentials::lookup("key"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].find("secret"), std::string::npos);
    // Nor is it rewritten, which would hide the problem.
    EXPECT_FALSE(Credentials::store("other", "v"));
}

TEST_F(CredentialsTest, NamesAndValuesCannotBreakTheFileFormat) {
    EXPECT_FALSE(Credentials::store("a=b", "v"));
    EXPECT_FALSE(Credentials::store("k", "v\nother=x"));
    EXPECT_FALSE(Credentials::lookup("other"));
}

TEST_F(CredentialsTest, APluggedInStoreIsAskedInsteadOfTheFile) {
    struct Memory : CredentialStore {
        std::optional<std::string> lookup(const std::string& name) override {
            return name == "k" ? std::optional<std::string>("from keychain") : std::nullopt;
        }
        Status store(const std::string&, const std::string&) override { return Status::success(); }
        Status remove(const std::string&) override { return Status::success(); }
    };
    writeFile("k=from file\n", fs::perms::owner_read | fs::perms::owner_write);
    Credentials::setStore(std::make_shared<Memory>());
    EXPECT_EQ(Credentials::lookup("k"), "from keychain");
    Credentials::setStore(nullptr);
    EXPECT_EQ(Credentials::lookup("k"), "from file");
}

}  // namespace
}  // namespace tickora
