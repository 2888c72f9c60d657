// The about page's content without widgets: the version line, the support
// links, the social rows that have an address, and the credited friends. The
// menu page hands in the name, version, build and social addresses; the store
// page link stays hidden, as no store lists this build.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tickora {

namespace about {
inline constexpr const char* kSupportSection = "Support";
inline constexpr const char* kFollowSection = "Follow Us";
inline constexpr const char* kAcknowledgementsSection = "Acknowledgements";
inline constexpr const char* kThirdPartySection = "Third Party";
inline constexpr const char* kWebsite = "Tickora Website";
inline constexpr const char* kContactUs = "Contact Us";
inline constexpr const char* kCheckForUpdate = "Check for Update";
inline constexpr const char* kThanks =
    "Thank you to everybody who helped me work out how to build this app. For their coding help, advice, or "
    "testing. Special thanks in particular go to:";
inline constexpr const char* kTunerCredit =
    "Pitch detection in the tuner after the YIN algorithm of de Cheveigné and Kawahara.";
inline constexpr const char* kAlsoUses = "Tickora also makes use of ";
inline constexpr const char* kThirdPartyLink = "these third party libraries";
inline constexpr const char* kSafariSymbol = "safari";
}  // namespace about

struct AboutPageModel {
    struct Friend {
        std::string name;
        std::optional<std::string> socialHandle;
        std::optional<std::string> socialURL;
        std::optional<std::string> description;
        std::optional<std::string> website;
    };
    // One row of "Follow Us": the link's title, the address, and "on <network>".
    struct SocialRow {
        std::string accountName;
        std::string url;
        std::string network;
        std::string text() const { return accountName + " on " + network; }
    };

    std::string appName;
    std::string appVersion;  // "Tickora 7.2 " (ends in a blank)
    std::string build;
    std::optional<std::string> instagramURL;
    std::optional<std::string> facebookURL;
    std::optional<std::string> xURL;

    // appVersion followed by "(build)": "Tickora 7.2 (815)".
    std::string versionLine() const { return appVersion + "(" + build + ")"; }
    // Instagram, Facebook, X, each only when its address is set.
    std::vector<SocialRow> socialRows() const;
    // The maker's website root, when the build has one.
    static std::optional<std::string> websiteURL();
    // The support mail link, when the help pages give a support address.
    static std::optional<std::string> contactURL();
    // Built once, shared for the process.
    static const std::vector<Friend>& friends();
    // The store page: none, so "Check for Update" stays hidden.
    static std::optional<std::string> appStoreURL();
};

}  // namespace tickora
