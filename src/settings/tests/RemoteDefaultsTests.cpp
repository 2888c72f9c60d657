// The remote defaults update against a loopback HTTPS server standing in for the
// maker's website: what merges, what is refused, and how often it fetches.
#include <gtest/gtest.h>

#include "app/shell/ApplicationDelegateServices.h"
#include "app/shell/MakerWebsite.h"
#include "platform/DevLog.h"
#include "platform/data/PropertyList.h"
#include "platform/net/testing/LoopbackHttpsServer.h"
#include "settings/remote/RemoteDefaultsUpdater.h"
#include "settings/tests/SettingsTestFixture.h"

namespace tickora {
namespace {

using test::FixtureResponse;

// Serializes a value to an XML property-list string to use as the server's body. If serializing
// fails, a test failure is recorded and the body is empty.
std::string xmlList(const Value& value) {
    auto data = PropertyList::serialize(value, PropertyListFormat::Xml);
    EXPECT_TRUE(data.ok());
    return data ? std::string(data->begin(), data->end()) : std::string();
}

class RemoteDefaultsTest : public settingstest::SettingsFixture {
  protected:
    // Order matters here: the updater's state is reset and the site root is pointed at the
    // loopback server before any update runs. The two registered dictionaries are the baseline
    // that the merges below are checked against.
    void SetUp() override {
        SettingsFixture::SetUp();
        RemoteDefaultsUpdater::resetForTesting();
        MakerWebsite::setSiteRootForTesting(server->baseURL());
        trust = server->trustInSharedClient();
        defaults().registerDefaults(
            {{"helpUrls", Value(Dictionary{{"a", Value("https://site.example/a")},
                                           {"b", Value("https://site.example/b")}})},
             {"urlsToOpenInSafari", Value(Dictionary{{"shop", Value("https://shop.example")}})}});
    }
    // Undoes SetUp in reverse order, releasing trust first, so the next test starts with the real
    // site root and a fresh updater.
    void TearDown() override {
        trust.reset();
        MakerWebsite::resetSiteRootForTesting();
        RemoteDefaultsUpdater::resetForTesting();
        SettingsFixture::TearDown();
    }

    // Serves body as application/xml with the given status at the updater's list path, the only
    // path an update requests.
    void publish(const std::string& body, int status = 200) {
        FixtureResponse response = FixtureResponse::text(body, status);
        response.contentType = "application/xml";
        server->answer("GET", RemoteDefaultsUpdater::kListPath, response);
    }
    // One full update; returns the developer-log lines it wrote.
    std::vector<std::string> update() {
        DevLogCapture log;
        bool done = false;
        // A temporary updater runs one update. The fixture's queue is driven until the completion
        // flag flips, and the test fails if it never does.
        RemoteDefaultsUpdater().performUpdateFromRemoteDefaultsWithCompletionHandler([&] { done = true; });
        EXPECT_TRUE(test::runMainQueueUntil(*queue, [&] { return done; }));
        return log.lines();
    }
    // Reads the registered value, not the user-set one. A missing or non-dictionary value reads as
    // an empty dictionary, so size checks still work.
    Dictionary registeredDictionary(const std::string& key) {
        const Value value = defaults().registeredDefaults()[key];
        return value.asDictionary() ? *value.asDictionary() : Dictionary{};
    }

    std::unique_ptr<test::LoopbackHttpsServer> server = std::make_unique<test::LoopbackHttpsServer>();
    std::unique_ptr<test::LoopbackHttpsServer::SharedClientTrust> trust;
};

TEST_F(RemoteDefaultsTest, NewHelpEntryMergesAndEveryOtherEntryStays) {
    // The list changes a, adds c and adds a new top-level key. Merging works entry by entry, so b
    // survives, a is replaced, c is added and the unrelated Safari dictionary keeps its entry.
    publish(xmlList(Value(Dictionary{{"helpUrls", Value(Dictionary{{"c", Value("https://site.example/c")},
                                                                   {"a", Value("https://site.example/a2")}})},
                                     {"defaultTempoNudge", Value(std::int64_t{5})}})));
    // A successful update writes nothing to the developer log.
    EXPECT_TRUE(update().empty());

    const Dictionary help = registeredDictionary("helpUrls");
    EXPECT_EQ(help.size(), 3u);
    EXPECT_EQ(help.at("a").toString(), "https://site.example/a2");
    EXPECT_EQ(help.at("b").toString(), "https://site.example/b");
    EXPECT_EQ(help.at("c").toString(), "https://site.example/c");
    EXPECT_EQ(registeredDictionary("urlsToOpenInSafari").at("shop").toString(), "https://shop.example");
    EXPECT_EQ(defaults().objectForKey("defaultTempoNudge").toInt(), 5);
    // The updater asks for this fixed path and sends a no-cache header.
    const auto request = server->lastRequest();
    EXPECT_EQ(request.path, "/remoteDefaults.plist.xml");
    EXPECT_EQ(request.header("Cache-Control"), "no-cache");
}

// Refusals register nothing and log one line with the reason.
TEST_F(RemoteDefaultsTest, RefusedAnswersRegisterNothingAndLogTheReason) {
    // An empty logged string means the line's wording is not checked; only its presence is.
    struct Case {
        const char* name;
        std::string body;
        int status;
        std::string logged;
    };
    const std::string good = xmlList(Value(Dictionary{{"newKey", Value("x")}}));
    // Statuses 304, 404 and 201 are all refused with the same line, so only 200 is accepted. An
    // array root is refused as the wrong shape. The oversized body and the HTML page each still
    // produce exactly one line of the updater's own.
    const std::vector<Case> cases = {
        {"not modified", good, 304, "Error updating remote defaults: Invalid response from server"},
        {"not found", good, 404, "Error updating remote defaults: Invalid response from server"},
        {"created is not 200", good, 201, "Error updating remote defaults: Invalid response from server"},
        {"array root", xmlList(Value(Array{Value("a")})), 200,
         "Error updating remote defaults: Invalid plist format"},
        {"ten megabytes", std::string(10 << 20, 'x'), 200, ""},
        {"not a property list", "<html>hello</html>", 200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the updater for each case so every case starts from the same updater state.
        RemoteDefaultsUpdater::resetForTesting();
        const Dictionary before = defaults().registeredDefaults();
        publish(c.body, c.status);
        // The HTTP client may add its own failure line; the update writes exactly one.
        std::vector<std::string> ours;
        // Only lines starting with kLogPrefix count, since rfind at 0 is a prefix test. Lines from
        // the HTTP client are ignored.
        for (const std::string& line : update())
            if (line.rfind(RemoteDefaultsUpdater::kLogPrefix, 0) == 0) ours.push_back(line);
        ASSERT_EQ(ours.size(), 1u);
        if (!c.logged.empty()) {
            EXPECT_EQ(ours[0], c.logged);
        }
        // The whole registered dictionary is compared with the snapshot, so a refusal must not
        // register even part of the list.
        EXPECT_EQ(defaults().registeredDefaults(), before);
        EXPECT_TRUE(defaults().objectForKey("newKey").isNull());
    }
}

TEST_F(RemoteDefaultsTest, NumberAmongHelpAddressesCountsAsEmptyAndUnsafeAddressesAreDropped) {
    // Because a number sits among the help addresses, the whole published helpUrls counts as
    // empty: c is not added, and a and b from SetUp remain. In the Safari list, the javascript and
    // plain-http addresses are dropped, and only the https one merges beside shop.
    publish(xmlList(Value(
        Dictionary{{"helpUrls",
                    Value(Dictionary{{"c", Value("https://site.example/c")}, {"n", Value(std::int64_t{3})}})},
                   {"urlsToOpenInSafari", Value(Dictionary{{"evil", Value("javascript:alert(1)")},
                                                           {"plain", Value("http://shop.example")},
                                                           {"good", Value("https://good.example")}})}})));
    update();
    EXPECT_EQ(registeredDictionary("helpUrls").size(), 2u);
    EXPECT_FALSE(registeredDictionary("helpUrls").contains("c"));
    const Dictionary safari = registeredDictionary("urlsToOpenInSafari");
    EXPECT_EQ(safari.size(), 2u);
    EXPECT_TRUE(safari.contains("shop"));
    EXPECT_TRUE(safari.contains("good"));
}

TEST_F(RemoteDefaultsTest, UserValuesWinAndCredentialKeysAreNeverRegistered) {
    // A user-set value shadows the registered one: the update registers 2 underneath, but
    // objectForKey still reads 7. The four listed keys must stay absent from both.
    defaults().setObject(Value(std::int64_t{7}), "defaultTempoNudge");
    publish(xmlList(Value(Dictionary{{"defaultTempoNudge", Value(std::int64_t{2})},
                                     {"accessToken", Value("stolen")},
                                     {"keyExpiry", Value(std::int64_t{1})},
                                     {"tickoraStats", Value(true)},
                                     {"TK_UID", Value("admin")}})));
    update();
    EXPECT_EQ(defaults().objectForKey("defaultTempoNudge").toInt(), 7);
    EXPECT_EQ(defaults().registeredDefaults()["defaultTempoNudge"].toInt(), 2);
    for (const char* key : {"accessToken", "keyExpiry", "tickoraStats", "TK_UID"})
        EXPECT_TRUE(defaults().objectForKey(key).isNull()) << key;
}

// Every focus change activates the desktop application: one fetch per quarter hour.
TEST_F(RemoteDefaultsTest, ActivationsCloseTogetherFetchOnce) {
    // Activations reach the updater through ApplicationDelegateServices once install has hooked it
    // in. A second run while the first is in flight, and a third 60 seconds later, each send no
    // request.
    publish(xmlList(Value(Dictionary{{"k", Value("v")}})));
    ApplicationDelegateServices::resetForTesting();
    RemoteDefaultsUpdater::install();
    ApplicationDelegateServices::run(&ApplicationDelegateServices::updateFromRemoteDefaults);
    ApplicationDelegateServices::run(&ApplicationDelegateServices::updateFromRemoteDefaults);  // in flight
    ASSERT_TRUE(test::runMainQueueUntil(*queue, [&] { return !defaults().objectForKey("k").isNull(); }));
    queue->advance(60);
    ApplicationDelegateServices::run(&ApplicationDelegateServices::updateFromRemoteDefaults);
    queue->runPending();
    EXPECT_EQ(server->requestCount(), 1u);

    // Only after a further kMinimumIntervalSeconds of virtual time does an activation fetch again,
    // bringing the request count to 2.
    queue->advance(RemoteDefaultsUpdater::kMinimumIntervalSeconds);
    ApplicationDelegateServices::run(&ApplicationDelegateServices::updateFromRemoteDefaults);
    ASSERT_TRUE(test::runMainQueueUntil(*queue, [&] { return server->requestCount() == 2u; }));
    // Resets again so the installed hook does not outlive this test.
    ApplicationDelegateServices::resetForTesting();
}

TEST_F(RemoteDefaultsTest, OnlyTheConfiguredHttpsSiteIsAsked) {
    // With no site root set, the update completes with nothing logged and no request sent.
    MakerWebsite::setSiteRootForTesting(std::nullopt);
    EXPECT_TRUE(update().empty());
    EXPECT_EQ(server->requestCount(), 0u);
}

}  // namespace
}  // namespace tickora
