/*
 * Tests Credentials and CredentialsFile against a fresh temporary root for each test. SetUp points
 * Paths at that root, and TearDown clears both the plugged-in store and the root, so no test sees
 * another test's file or store. The cases cover round trips, the line format, refusal of files
 * that others can read, oversized files and FIFOs, and names or values that would break the
 * format. They also cover stores plugged in directly or chosen lazily on first use.
 */
#include "platform/net/Credentials.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <vector>

#include "platform/DevLog.h"
#include "platform/Paths.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

class CredentialsTest : public ::testing::Test {
  protected:
    void SetUp() override { Paths::setRootForTesting(root.path()); }
    void TearDown() override {
        // Clearing the store here keeps a store installed by one test from answering look-ups in
        // the next test.
        Credentials::setStore(nullptr);
        Paths::setRootForTesting({});
    }

    void writeFile(const std::string& content, fs::perms perms) {
        std::ofstream(CredentialsFile::path()) << content;
        // The mode is applied after the content is written, so each test decides the file's final
        // permissions.
        fs::permissions(CredentialsFile::path(), perms);
    }

    TemporaryDirectory root;
};

TEST_F(CredentialsTest, StoredCredentialsAreReadBackFromAPrivateFile) {
    ASSERT_TRUE(Credentials::store("videoSearch.apiKey", "AIza-123=4"));
    ASSERT_TRUE(Credentials::store("songStats.apiKey", "k2"));
    // Storing the same name a second time replaces its value, as the look-up below shows.
    ASSERT_TRUE(Credentials::store("videoSearch.apiKey", "AIza-567"));

    EXPECT_EQ(Credentials::lookup("videoSearch.apiKey"), "AIza-567");
    EXPECT_EQ(Credentials::require("songStats.apiKey").value(), "k2");
    EXPECT_EQ(CredentialsFile::path().parent_path(), Paths::configuration());
    // A file written by store must be exactly owner read and write, mode 0600.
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

    // This text exercises the parser. "#" lines are skipped, an empty value reads as absent, and
    // the name is trimmed. The value keeps everything after the first "=", including its leading
    // blank.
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
    // Exactly one log line is expected, and it must not contain the secret value.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].find("secret"), std::string::npos);
    // Nor is it rewritten, which would hide the problem.
    EXPECT_FALSE(Credentials::store("other", "v"));
}

// What stands where the file should be and is no credentials file: each is
// refused within a second, neither read whole nor waited on, and the file is
// not replaced by a store (which would hide it).
TEST_F(CredentialsTest, AHugeFileOrAFifoIsRefusedAtOnce) {
    const auto privateMode = fs::perms::owner_read | fs::perms::owner_write;
    struct Case {
        const char* what;
        std::function<void()> make;
        CredentialsErrorCode code;
    };
    // Each case places something at the file's path and gives the error code that store must
    // return for it. The 64 KB case is 11 + 65536 = 65547 bytes.
    const Case cases[] = {
        {"1 GiB file",
         [&] {
             writeFile("key=secret\n", privateMode);
             fs::resize_file(CredentialsFile::path(), 1ull << 30);  // sparse: no disk used
         },
         CredentialsErrorCode::tooLarge},
        {"file just past 64 KB",
         [&] { writeFile("key=secret\n" + std::string(64 * 1024, '#'), privateMode); },
         CredentialsErrorCode::tooLarge},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(CredentialsFile::path().c_str(), 0600), 0); },
         CredentialsErrorCode::unsafe},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no file in an existing folder, because the previous case's FIFO or
        // file is still at the path.
        fs::create_directories(Paths::configuration());
        fs::remove(CredentialsFile::path());
        c.make();
        DevLogCapture log;
        // The look-up runs on another thread so that one blocked on opening the FIFO cannot hang
        // the test.
        auto lookup = std::async(std::launch::async, [] { return Credentials::lookup("key"); });
        if (lookup.wait_for(std::chrono::seconds(1)) != std::future_status::ready) {
            // Let a reader stuck on the FIFO go before failing.
            const int fd = ::open(CredentialsFile::path().c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            ADD_FAILURE() << "the look-up did not come back within a second";
        }
        EXPECT_FALSE(lookup.get());
        // Calling CredentialsFile directly bypasses any plugged-in store, and the call must fail
        // with the case's code.
        auto stored = CredentialsFile().store("other", "v");
        ASSERT_FALSE(stored);
        EXPECT_EQ(stored.error().code, static_cast<std::int64_t>(c.code));
        // The object at the path must still be exactly what the case made, so the store did not
        // replace it.
        EXPECT_EQ(fs::status(CredentialsFile::path()).type(),
                  c.code == CredentialsErrorCode::unsafe ? fs::file_type::fifo : fs::file_type::regular);
        EXPECT_FALSE(log.lines().empty());
    }
    fs::remove(CredentialsFile::path());
    // 11 + 61440 = 61451 bytes, which is still under the cap.
    writeFile("key=secret\n" + std::string(60 * 1024, '#'), privateMode);
    EXPECT_EQ(Credentials::lookup("key"), "secret");  // a large file within the cap is still read
}

TEST_F(CredentialsTest, NamesAndValuesCannotBreakTheFileFormat) {
    // An "=" in a name or a newline in a value is refused. The look-up of "other" confirms no
    // extra line got in.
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
    // The plugged-in store answers even though the file holds the same name.
    EXPECT_EQ(Credentials::lookup("k"), "from keychain");
    Credentials::setStore(nullptr);
    EXPECT_EQ(Credentials::lookup("k"), "from file");
}

TEST_F(CredentialsTest, AStoreChosenOnFirstUseIsChosenOnceByWhicheverCallComesFirst) {
    struct Memory : CredentialStore {
        std::map<std::string, std::string> values;
        std::optional<std::string> lookup(const std::string& name) override {
            const auto it = values.find(name);
            return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
        }
        Status store(const std::string& name, const std::string& value) override {
            values[name] = value;
            return Status::success();
        }
        Status remove(const std::string& name) override {
            values.erase(name);
            return Status::success();
        }
    };
    std::atomic<int> choices = 0;
    auto memory = std::make_shared<Memory>();
    // choices counts how many times the chooser runs.
    Credentials::setStore(std::make_shared<StoreChosenOnFirstUse>([&]() -> std::shared_ptr<CredentialStore> {
        ++choices;
        return memory;
    }));
    EXPECT_EQ(choices, 0) << "installing asks nothing yet";

    std::vector<std::future<std::optional<std::string>>> asking;
    // Eight look-ups race on first use, and the chooser must still run exactly once.
    for (int i = 0; i < 8; ++i)
        asking.push_back(std::async(std::launch::async, [] { return Credentials::lookup("k"); }));
    for (auto& answer : asking) EXPECT_FALSE(answer.get());
    EXPECT_EQ(choices, 1);

    ASSERT_TRUE(Credentials::store("k", "v"));
    EXPECT_EQ(memory->values["k"], "v");
    EXPECT_EQ(Credentials::lookup("k"), "v");
    ASSERT_TRUE(Credentials::remove("k"));
    EXPECT_FALSE(Credentials::lookup("k"));
    EXPECT_EQ(choices, 1);
    // With the memory store chosen, no credentials file is ever written.
    EXPECT_FALSE(fs::exists(CredentialsFile::path()));
}

TEST_F(CredentialsTest, AStoreChosenOnFirstUseFallsBackToTheFileWhenNoneIsChosen) {
    // A chooser that returns nullptr leaves the file as the store.
    Credentials::setStore(std::make_shared<StoreChosenOnFirstUse>([] { return nullptr; }));
    ASSERT_TRUE(Credentials::store("k", "from file"));
    EXPECT_TRUE(fs::exists(CredentialsFile::path()));
    EXPECT_EQ(Credentials::lookup("k"), "from file");
}

}  // namespace
}  // namespace tickora
