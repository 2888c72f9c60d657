/*
 * Checks the version and build texts against injected and real bundle info, the device token's
 * round trip, and which texts MakerWebsite accepts as its site root and how it joins paths to it.
 */
#include <gtest/gtest.h>

#include "app/shell/AppDetails.h"
#include "app/shell/MakerWebsite.h"

namespace tickora {
namespace {

// Injected bundle info overrides the real one until it is reset with nullopt. The product string
// keeps a trailing blank, and a missing build reads "N/A".
TEST(AppDetails, VersionTextsFromTheBuildOrNotAvailable) {
    AppDetails::setBundleInfoForTesting(AppDetails::BundleInfo{"2.41.15", "2411"});
    EXPECT_EQ(AppDetails::tickoraVersionString(), "Tickora 2.41.15 ");
    EXPECT_EQ(AppDetails::versionAndBuildString(), "2.41.15 2411");
    AppDetails::setBundleInfoForTesting(AppDetails::BundleInfo{"2.41.15", std::nullopt});
    EXPECT_EQ(AppDetails::versionAndBuildString(), "2.41.15 N/A");
    EXPECT_EQ(AppDetails::buildString(), "N/A");
    AppDetails::setBundleInfoForTesting(std::nullopt);
    // The real build reports the project's version.
    EXPECT_NE(AppDetails::shortVersionString(), "N/A");
    EXPECT_EQ(AppDetails::tickoraVersionString(), "Tickora " + AppDetails::shortVersionString() + " ");
}

TEST(AppDetails, DeviceTokenIsEmptyUntilHandedIn) {
    EXPECT_EQ(AppDetails::deviceToken(), "");
    AppDetails::setDeviceToken("abc123");
    EXPECT_EQ(AppDetails::deviceToken(), "abc123");
    // Handing in "" puts the token back to empty, so later tests start from an empty token.
    AppDetails::setDeviceToken("");
    EXPECT_EQ(AppDetails::prefix(), "TK_");
    EXPECT_EQ(AppDetails::ratingURL(), "");  // no store lists this build
}

// The website root is outside configuration: only a plain https root counts,
// and without one there is no website.
TEST(MakerWebsite, OnlyAPlainHttpsRootCounts) {
    struct Case {
        const char* text;
        const char* root;  // null: refused
    };
    // A trailing slash is dropped and a path is kept. Plain http, no host, user info, a query, a
    // fragment, another scheme or no scheme at all are each refused.
    for (const Case& c : {Case{"https://127.0.0.1:8443/", "https://127.0.0.1:8443"},
                          Case{"https://example.org/site", "https://example.org/site"},
                          Case{"http://example.org", nullptr}, Case{"https://", nullptr},
                          Case{"https://user@example.org", nullptr}, Case{"https://example.org/?a=b", nullptr},
                          Case{"https://example.org/#x", nullptr}, Case{"javascript:alert(1)", nullptr},
                          Case{"example.org", nullptr}}) {
        const auto root = MakerWebsite::validatedSiteRoot(c.text);
        if (c.root)
            EXPECT_EQ(root, c.root) << c.text;
        else
            EXPECT_FALSE(root) << c.text;
    }
    // The root's trailing slash is not doubled when a path starting with "/" is joined to it.
    MakerWebsite::setSiteRootForTesting("https://127.0.0.1:8443/");
    EXPECT_EQ(MakerWebsite::urlForPath("/remoteDefaults.plist.xml"), "https://127.0.0.1:8443/remoteDefaults.plist.xml");
    // A root that fails validation leaves no website at all, and the reset undoes the test root
    // for later tests.
    MakerWebsite::setSiteRootForTesting("http://insecure.example");
    EXPECT_FALSE(MakerWebsite::isAvailable());
    EXPECT_FALSE(MakerWebsite::urlForPath("/x"));
    MakerWebsite::resetSiteRootForTesting();
}

}  // namespace
}  // namespace tickora
