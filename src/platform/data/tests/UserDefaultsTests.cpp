/*
 * Tests UserDefaults and CloudKeyValueStore against a temporary root: stored values over
 * registered ones, typed conversions, binary plist persistence, named suites, per-key
 * notifications, refusal of values a property list cannot hold, coalesced delayed writes on
 * virtual time, killed and exiting writers run as separate programs, unreadable files kept aside,
 * and concurrent threads. The fixture points Paths at a fresh temporary directory and resets the
 * shared instances before and after each test, so every test starts from empty singletons and
 * files.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <thread>

#include "TestArchives.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/CloudKeyValueStore.h"
#include "platform/data/PropertyList.h"
#include "platform/data/UserDefaults.h"
#include "platform/tests/ChildProcess.h"

namespace tickora {
namespace {

class UserDefaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Paths::setRootForTesting(temp.path());
        UserDefaults::resetForTesting();
        CloudKeyValueStore::resetForTesting();
    }
    void TearDown() override {
        UserDefaults::resetForTesting();
        CloudKeyValueStore::resetForTesting();
        Paths::setRootForTesting({});
    }

    // An instance whose delayed writes follow the manual main queue's virtual time.
    std::shared_ptr<UserDefaults> onVirtualTime(const std::filesystem::path& file) {
        // The deleter does nothing because the main queue is a singleton the instance must not
        // delete.
        std::shared_ptr<DispatchQueue> main(&DispatchQueue::main(), [](DispatchQueue*) {});
        // The 0.5 is the delay the write-count test relies on; its bound is one write per half
        // second of changes.
        return std::make_shared<UserDefaults>("virtual", PersistentDomain::Options{file, main, 0.5});
    }

    TemporaryDirectory temp;
};

TEST_F(UserDefaultsTest, StoredValuesWinOverRegisteredOnesUntilRemoved) {
    auto& defaults = UserDefaults::standardUserDefaults();
    defaults.registerDefaults({{"count", Value(1)}, {"other", Value("a")}});
    // Registration merges key by key: "count" is replaced by 3 while "other" stays, which is why
    // two registered keys remain at the end.
    defaults.registerDefaults({{"count", Value(3)}});  // a later registration wins
    EXPECT_EQ(defaults.integerForKey("count"), 3);
    defaults.setInteger(5, "count");
    EXPECT_EQ(defaults.integerForKey("count"), 5);
    // The representation merges stored values over registered ones, so "count" shows 5 and "other"
    // shows the registered "a".
    EXPECT_EQ(defaults.dictionaryRepresentation(), (Dictionary{{"count", Value(5)}, {"other", Value("a")}}));
    defaults.removeObjectForKey("count");
    EXPECT_EQ(defaults.integerForKey("count"), 3);
    EXPECT_EQ(defaults.registeredDefaults().size(), 2u);
}

TEST_F(UserDefaultsTest, TypedGettersConvertLikeThePlatform) {
    auto& d = UserDefaults::standardUserDefaults();
    d.registerDefaults({{"regOne", Value(1)}, {"regFalse", Value(false)}});
    d.setObject(Value("42 apples"), "text");
    d.setObject(Value("  yes"), "yes");
    d.setObject(Value("0.5"), "half");
    d.setDouble(2.7, "real");
    d.setFloat(0.8f, "level");
    d.setObject(Value(Data{1, 2}), "bytes");
    d.setObject(Value(Array{Value(1)}), "list");
    d.setObject(Value(Dictionary{{"k", Value(true)}}), "dict");

    EXPECT_TRUE(d.boolForKey("regOne"));
    EXPECT_EQ(d.integerForKey("regFalse"), 0);
    EXPECT_TRUE(d.objectForKey("regFalse").isBool());
    EXPECT_FALSE(d.boolForKey("absent"));
    EXPECT_EQ(d.integerForKey("absent"), 0);
    EXPECT_EQ(d.floatForKey("absent"), 0.0f);
    EXPECT_TRUE(d.objectForKey("absent").isNull());
    // "42 apples" reads as 42 from its leading digits, "  yes" is true despite its leading spaces,
    // "007" is true, "no" is false, and the double 2.7 truncates to 2.
    EXPECT_EQ(d.integerForKey("text"), 42);
    EXPECT_TRUE(d.boolForKey("yes"));
    EXPECT_TRUE(d.boolForKey("text"));  // a leading non-zero digit reads as true
    d.setObject(Value("007"), "zeros");
    EXPECT_TRUE(d.boolForKey("zeros"));
    d.setObject(Value("no"), "no");
    EXPECT_FALSE(d.boolForKey("no"));
    EXPECT_EQ(d.doubleForKey("half"), 0.5);
    EXPECT_EQ(d.integerForKey("real"), 2);
    EXPECT_EQ(d.floatForKey("level"), 0.8f);
    // Numbers convert to strings, but data does not, so stringForKey on "bytes" gives nullopt.
    EXPECT_EQ(d.stringForKey("regOne"), "1");
    EXPECT_EQ(d.stringForKey("text"), "42 apples");
    EXPECT_EQ(d.stringForKey("absent"), std::nullopt);
    EXPECT_EQ(d.stringForKey("bytes"), std::nullopt);
    EXPECT_EQ(d.dataForKey("bytes"), (Data{1, 2}));
    EXPECT_EQ(d.dataForKey("text"), std::nullopt);
    EXPECT_EQ(d.arrayForKey("list")->size(), 1u);
    EXPECT_EQ(d.arrayForKey("dict"), std::nullopt);
    EXPECT_TRUE(d.dictionaryForKey("dict")->at("k").toBool());
}

TEST_F(UserDefaultsTest, ValuesPersistAcrossInstancesInABinaryPlistFile) {
    auto& d = UserDefaults::standardUserDefaults();
    d.setObject(Value(Dictionary{{"when", Value(Date(1000.5))}, {"n", Value(-7)}}), "nested");
    d.setBool(true, "flag");
    // No synchronize is called, so the file read below must be on disk once resetForTesting
    // returns.
    UserDefaults::resetForTesting();

    const auto file = temp.path() / "Preferences" / "app.tickora.plist";
    EXPECT_EQ(UserDefaults::fileForSuite(UserDefaults::kStandardSuiteName), file);
    EXPECT_EQ(testdata::readText(file).substr(0, 8), "bplist00");
    auto& again = UserDefaults::standardUserDefaults();
    EXPECT_TRUE(again.boolForKey("flag"));
    EXPECT_EQ(again.dictionaryForKey("nested")->at("when").toDate(), Date(1000.5));
}

TEST_F(UserDefaultsTest, SuitesAreSharedPerNameAndKeptApart) {
    auto group = UserDefaults::suiteNamed(UserDefaults::kAppGroupSuiteName);
    ASSERT_TRUE(group);
    // The same name yields the same shared instance, and the app-group constant names this suite.
    EXPECT_EQ(group, UserDefaults::suiteNamed("group.app.tickora.shared"));
    group->setObject(Value("https://example.org/x.zef"), "incomingURL");
    EXPECT_FALSE(UserDefaults::standardUserDefaults().stringForKey("incomingURL"));
    EXPECT_TRUE(group->synchronize());
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "Preferences" / "group.app.tickora.shared.plist"));
    // Names that are empty, dot names or that hold a slash would name no file or one outside
    // Preferences, so each is refused with null.
    for (const char* bad : {"", ".", "..", "a/b", "../x"})
        EXPECT_EQ(UserDefaults::suiteNamed(bad), nullptr) << bad;
}

TEST_F(UserDefaultsTest, ChangesAreAnnouncedPerKey) {
    auto& d = UserDefaults::standardUserDefaults();
    d.registerDefaults({{"tempo", Value(120)}});
    std::vector<Value> seen;
    auto watch = d.observeKey("tempo", [&](const Notification& n) {
        EXPECT_EQ(n.userInfo["key"], Value("tempo"));
        seen.push_back(n.userInfo["value"]);
    });
    int anyKey = 0;
    auto all = observe(
        kUserDefaultsDidChangeNotification, [&](const Notification&) { ++anyKey; }, &d);

    d.setInteger(90, "tempo");
    d.setInteger(90, "tempo");  // unchanged: no announcement
    d.setInteger(1, "unrelated");
    d.removeObjectForKey("tempo");  // reads the registered value again
    d.removeObjectForKey("tempo");  // nothing stored: nothing changes
    // The per-key observer sees 90 from the first set and 120 from the first removal. The general
    // observer also counts the unrelated key, which gives 3; the repeated set and the second
    // removal change nothing and announce nothing.
    EXPECT_EQ(seen, (std::vector<Value>{Value(90), Value(120)}));
    EXPECT_EQ(anyKey, 3);
}

TEST_F(UserDefaultsTest, ValuesAPropertyListCannotHoldAreRefused) {
    auto& d = UserDefaults::standardUserDefaults();
    DevLogCapture log;
    d.setInteger(1, "k");
    // An array holding a null cannot go into a property list, so the set fails and the old value 1
    // stays.
    Status s = d.setObject(Value(Array{Value(1), Value()}), "k");
    EXPECT_FALSE(s);
    EXPECT_EQ(d.integerForKey("k"), 1);
    EXPECT_TRUE(d.setObject(Value(), "k"));  // a null removes
    EXPECT_TRUE(d.objectForKey("k").isNull());
    EXPECT_TRUE(d.synchronize());
}

TEST_F(UserDefaultsTest, AThousandChangesInASecondCauseABoundedNumberOfWrites) {
    auto queue = ManualMainQueue::install();
    const auto file = temp.path() / "virtual.plist";
    auto d = onVirtualTime(file);
    // A thousand changes one virtual millisecond apart span one virtual second, and the final
    // advance lets the pending write run.
    for (int i = 0; i < 1000; ++i) {
        d->setFloat(static_cast<float>(i) / 1000.0f, "fader");
        queue->advance(0.001);
    }
    queue->advance(1.0);
    const auto writes = d->persistentDomain().fileWriteCount();
    EXPECT_GE(writes, 1u);
    EXPECT_LE(writes, 3u);  // one per half second of changes, plus the tail
    auto onDisk = PropertyList::readFile(file);
    ASSERT_TRUE(onDisk);
    // Compared as float because the value went in through setFloat and is read back as a double.
    EXPECT_EQ(static_cast<float>((*onDisk)["fader"].toDouble()), 999.0f / 1000.0f);
}

// The writers are programs of their own (see SettingsWriterProcess.cpp), and
// every wait for one is bounded, so a writer that stops answering fails the
// test instead of holding the run until its time limit.
constexpr auto kWriterAnswers = std::chrono::seconds(60);

TEST_F(UserDefaultsTest, AFileSurvivesAWriterKilledMidWrite) {
    const auto file = temp.path() / "killed.plist";
    for (int round = 0; round < 8; ++round) {
        // Each round starts a new writer on the same file, which continues the counter it finds
        // there.
        testdata::ChildProcess writer(TICKORA_SETTINGS_WRITER, {"forever", file.string()});
        ASSERT_TRUE(writer.started());
        // The first byte comes after the writer's first multiple-of-five round, so a kill lands
        // while it is writing repeatedly.
        ASSERT_TRUE(writer.readByte(kWriterAnswers)) << "round " << round << ": the writer never wrote";
        const auto status = writer.kill();
        // WIFSIGNALED shows the writer died from the kill and did not exit on its own.
        ASSERT_TRUE(status && WIFSIGNALED(*status));

        auto onDisk = PropertyList::readFile(file);
        ASSERT_TRUE(onDisk) << "round " << round << ": " << onDisk.error().localizedDescription;
        const auto counter = (*onDisk)["counter"].toInt();
        EXPECT_GT(counter, 0);
        // A torn write would show as an unreadable file or as a payload that does not end in the
        // counter's value.
        EXPECT_EQ((*onDisk)["payload"].toString(), std::string(200'000, 'x') + std::to_string(counter));
    }
    // The next opener removes the temporary files killed writers left behind.
    UserDefaults reopened("killed", PersistentDomain::Options{file, nullptr, 0.5});
    EXPECT_GT(reopened.integerForKey("counter"), 0);
    // Only killed.plist may remain in the directory once the reopened store has cleaned up.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

TEST_F(UserDefaultsTest, PendingChangesAreWrittenAtExit) {
    const auto file = UserDefaults::fileForSuite(UserDefaults::kStandardSuiteName);
    // The child sets its root to the same directory, so fileForSuite here names the file the
    // child's exit handler writes.
    testdata::ChildProcess writer(TICKORA_SETTINGS_WRITER, {"at-exit", temp.path().string()});
    ASSERT_TRUE(writer.started());
    const auto status = writer.waitForExit(kWriterAnswers);
    ASSERT_TRUE(status) << "the writer did not exit";
    ASSERT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    auto onDisk = PropertyList::readFile(file);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ((*onDisk)["atExit"], Value("kept"));
}

TEST_F(UserDefaultsTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const auto file = UserDefaults::fileForSuite(UserDefaults::kStandardSuiteName);
    std::filesystem::create_directories(file.parent_path());
    // The text begins with the binary plist header, but the rest is no property list.
    testdata::writeText(file, "bplist00 garbage that is no property list at all, 32+ bytes long");
    DevLogCapture log;
    auto& d = UserDefaults::standardUserDefaults();
    EXPECT_TRUE(d.dictionaryRepresentation().empty());
    EXPECT_TRUE(d.persistentDomain().loadError().has_value());
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt"));
    // One log line per unreadable file, with the file moved aside before the store starts empty.
    EXPECT_EQ(log.lines().size(), 1u);
    d.setInteger(1, "fresh");
    EXPECT_TRUE(d.synchronize());
    // Writing the fresh store leaves the aside copy as it was.
    EXPECT_EQ(testdata::readText(file.string() + ".corrupt").substr(0, 16), "bplist00 garbage");
}

TEST_F(UserDefaultsTest, EveryUnreadableFileIsKeptUpToTheCap) {
    const auto file = temp.path() / "damaged.plist";
    auto damage = [&](int round) {
        testdata::writeText(file, "damaged " + std::to_string(round));
        // Opening alone, with no change written, is enough to move the damaged file aside.
        auto domain = PersistentDomain::open({file, nullptr, 0.5});
        EXPECT_TRUE(domain->loadError().has_value());
    };
    for (int round = 1; round <= 3; ++round) damage(round);
    EXPECT_EQ(testdata::readText(temp.path() / "damaged.plist.corrupt"), "damaged 1");
    EXPECT_EQ(testdata::readText(temp.path() / "damaged.plist.corrupt.2"), "damaged 2");
    EXPECT_EQ(testdata::readText(temp.path() / "damaged.plist.corrupt.3"), "damaged 3");

    // Beyond the cap the first copy stays, and the latest ones.
    for (int round = 4; round <= 8; ++round) damage(round);
    // The directory ends with five files, holding the first damage and the last four.
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
        kept.push_back(testdata::readText(entry.path()));
    // Sorted because directory_iterator gives no order.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept,
              (std::vector<std::string>{"damaged 1", "damaged 5", "damaged 6", "damaged 7", "damaged 8"}));
}

TEST_F(UserDefaultsTest, ConcurrentWritersLoseNothing) {
    auto& d = UserDefaults::standardUserDefaults();
    std::vector<std::thread> threads;
    // Four threads each write their own key 500 times while reading a shared one; every key must
    // end at 499 in memory and on disk after the reset.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&d, t] {
            for (int i = 0; i < 500; ++i) {
                d.setInteger(i, "thread" + std::to_string(t));
                (void)d.integerForKey("thread0");
            }
        });
    for (auto& t : threads) t.join();
    UserDefaults::resetForTesting();
    auto& again = UserDefaults::standardUserDefaults();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(again.integerForKey("thread" + std::to_string(t)), 499);
}

TEST_F(UserDefaultsTest, CloudStoreKeepsItsOwnFileAndSaysSyncIsUnavailable) {
    auto& cloud = CloudKeyValueStore::defaultStore();
    EXPECT_FALSE(CloudKeyValueStore::isSyncAvailable());
    EXPECT_FALSE(CloudKeyValueStore::syncUnavailableReason().empty());
    cloud.setObject(Value(Array{Value("bell")}), "FavouriteSounds");
    cloud.setBool(true, "flag");
    EXPECT_TRUE(cloud.synchronize());
    // The cloud store's keys do not appear in the standard defaults, since it keeps its own file.
    EXPECT_FALSE(UserDefaults::standardUserDefaults().arrayForKey("FavouriteSounds"));
    CloudKeyValueStore::resetForTesting();
    auto& again = CloudKeyValueStore::defaultStore();
    EXPECT_EQ(again.arrayForKey("FavouriteSounds")->at(0), Value("bell"));
    EXPECT_TRUE(again.boolForKey("flag"));
    EXPECT_EQ(CloudKeyValueStore::defaultFile(), temp.path() / "Preferences" / "CloudKeyValueStore.plist");
}

}  // namespace
}  // namespace tickora
