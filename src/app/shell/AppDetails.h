// The application's identity in one place: its name, its version texts, its
// store listing, the identifier prefix, and the remote-notification device token
// of this process.
//
// The version texts come from the build: the project's version and the build
// string set when configuring (TICKORA_BUILD_NUMBER); either reads "N/A" when
// the build left it out. No store lists this desktop build, so `appID` and the
// store links (review page, web page) are empty: callers hide what needs them.
#pragma once

#include <optional>
#include <string>

namespace tickora {

class AppDetails {
  public:
    static constexpr const char* kNotAvailable = "N/A";

    static std::string appName() { return "Tickora"; }
    // The same prefix as the installation identifier's.
    static std::string prefix() { return "TK_"; }
    static std::string appID() { return {}; }

    static std::string shortVersionString();
    static std::string buildString();
    // "Tickora 2.41.15 ": the name, a blank, the short version and a final blank.
    static std::string tickoraVersionString();
    // "2.41.15 2411": the short version, a blank and the build string.
    static std::string versionAndBuildString();

    // The store's write-a-review page and its web page: empty, as there is no listing.
    static std::string ratingURL();
    static std::string appStoreURL();
    // Whether there is a page to rate the application on: the rating prompt,
    // the menu's rating row and the rating bar are offered only then.
    static bool hasRatingPage() { return !ratingURL().empty(); }

    // "" until the application delegate hands one in; kept in memory only.
    static std::string deviceToken();
    static void setDeviceToken(std::string token);

    // What the build would report, replaced for tests; a missing value reads "N/A".
    struct BundleInfo {
        std::optional<std::string> shortVersion;
        std::optional<std::string> build;
    };
    static void setBundleInfoForTesting(std::optional<BundleInfo> info);
    // A review page as a listed build would have one; none restores the build's.
    static void setRatingURLForTesting(std::optional<std::string> url);
};

}  // namespace tickora
