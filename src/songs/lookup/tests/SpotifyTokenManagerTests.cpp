#include "songs/lookup/SpotifyTokenManager.h"

#include "SongLookupTestSupport.h"
#include "platform/Date.h"

namespace tickora {
namespace {

class SpotifyTokenManagerTest : public test::SongLookupTest {
  protected:
    Result<std::string> token(bool forceRefresh = false) {
        auto manager = SpotifyTokenManager::make(UserDefaults::standardUserDefaults(), configuration);
        return await<std::string>([&](auto done) { manager->getAccessToken(forceRefresh, done); });
    }
    void answerToken(const std::string& body) {
        server.answer("POST", "/api/token", test::FixtureResponse::json(body));
    }
    void cache(const std::string& token, Date expiry) {
        credentials->values[kSpotifyAccessTokenKey] = token;
        UserDefaults::standardUserDefaults().setObject(Value(expiry), kSpotifyKeyExpiryKey);
    }
};

TEST_F(SpotifyTokenManagerTest, AFetchedTokenIsKeptAndReusedUntilItExpires) {
    answerToken(R"({"access_token":"tok-1","token_type":"Bearer","expires_in":3600})");

    auto first = token();
    ASSERT_TRUE(first.ok()) << first.error().localizedDescription;
    EXPECT_EQ(first.value(), "tok-1");
    const auto request = server.lastRequest();
    EXPECT_EQ(request.header("Authorization"), "Basic Y2xpZW50LWlkOmNsaWVudC1zZWNyZXQ=");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.body, "grant_type=client_credentials");
    // The token in the keychain layer, its expiry a date in the user defaults.
    EXPECT_EQ(credentials->values[kSpotifyAccessTokenKey], "tok-1");
    const auto expiry = UserDefaults::standardUserDefaults().objectForKey(kSpotifyKeyExpiryKey).toDate();
    ASSERT_TRUE(expiry);
    EXPECT_NEAR(expiry->timeIntervalSince(Date::now()), 3600, 5);

    EXPECT_EQ(token().value(), "tok-1");
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(SpotifyTokenManagerTest, AStaleOrForcedCacheIsFetchedAnew) {
    answerToken(R"({"access_token":"fresh","expires_in":3600})");
    const struct {
        const char* name;
        std::function<void()> arrange;
        bool force;
    } cases[] = {
        {"expiry now", [&] { cache("old", Date::now()); }, false},
        {"expiry as text",
         [&] {
             cache("old", Date::now());
             UserDefaults::standardUserDefaults().setObject(Value("2099-01-01"), kSpotifyKeyExpiryKey);
         },
         false},
        {"no expiry",
         [&] {
             cache("old", Date::now());
             UserDefaults::standardUserDefaults().removeObjectForKey(kSpotifyKeyExpiryKey);
         },
         false},
        {"forced while valid", [&] { cache("old", Date::now().addingTimeInterval(3600)); }, true},
    };
    for (const auto& c : cases) {
        server.clearRequests();
        c.arrange();
        EXPECT_EQ(token(c.force).value(), "fresh") << c.name;
        EXPECT_EQ(server.requestCount(), 1u) << c.name;
    }
}

TEST_F(SpotifyTokenManagerTest, BadAnswersFailAndKeepTheCache) {
    const struct {
        const char* body;
        const char* message;
    } cases[] = {
        {R"({"access_token":"t","expires_in":3600.5})", kTokenMissingTokenOrExpiry},
        {R"({"access_token":"t","expires_in":"3600"})", kTokenMissingTokenOrExpiry},
        {R"({"expires_in":3600})", kTokenMissingTokenOrExpiry},
        {R"({"access_token":"t\r\nX-Injected: 1","expires_in":3600})", kTokenMissingTokenOrExpiry},
        {R"({"error":"invalid_client"})", kTokenMissingTokenOrExpiry},
        {R"(["access_token"])", kTokenInvalidResponseData},
        {"<html>busy</html>", kTokenInvalidResponseData},
    };
    const Date expiry = Date::now().addingTimeInterval(-10);
    for (const auto& c : cases) {
        cache("old", expiry);
        answerToken(c.body);
        auto result = token();
        ASSERT_FALSE(result.ok()) << c.body;
        EXPECT_EQ(result.error().domain, kSpotifyTokenManagerErrorDomain);
        EXPECT_EQ(result.error().localizedDescription, c.message) << c.body;
        EXPECT_EQ(credentials->values[kSpotifyAccessTokenKey], "old");
        EXPECT_EQ(UserDefaults::standardUserDefaults().objectForKey(kSpotifyKeyExpiryKey).toDate(), expiry);
    }
}

TEST_F(SpotifyTokenManagerTest, WithoutTheUsersClientCredentialsNothingIsSent) {
    credentials->values.erase(kSpotifyClientSecretCredential);
    auto result = token();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().domain, kCredentialsErrorDomain);
    EXPECT_NE(result.error().localizedDescription.find(kSpotifyClientSecretCredential), std::string::npos)
        << result.error().localizedDescription;
    EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
}  // namespace tickora
