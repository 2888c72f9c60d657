#include <gtest/gtest.h>

#include "app/shell/AppDetails.h"

namespace tickora {
namespace {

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
    AppDetails::setDeviceToken("");
    EXPECT_EQ(AppDetails::prefix(), "TK_");
    EXPECT_EQ(AppDetails::ratingURL(), "");  // no store lists this build
}

}  // namespace
}  // namespace tickora
