/*
 * Supplies the about page's links: social rows built from the addresses handed in, the maker's
 * site, a support mail link, the credited friends and the store link. Each link is optional and
 * comes back empty when its source string is empty, so the page can hide that row.
 */
#include "settings/AboutPageModel.h"

#include "app/shell/AppDetails.h"
#include "app/shell/EmailHelper.h"
#include "app/shell/HelpPages.h"
#include "app/shell/MakerWebsite.h"

namespace tickora {

std::vector<AboutPageModel::SocialRow> AboutPageModel::socialRows() const {
    std::vector<SocialRow> rows;
    // Skips a network whose address is missing or empty, so the rows keep the order Instagram,
    // Facebook, X, less the absent ones.
    const auto add = [&rows](const std::optional<std::string>& url, std::string account,
                             std::string network) {
        if (url && !url->empty()) rows.push_back({std::move(account), *url, std::move(network)});
    };
    add(instagramURL, "@tickora.app", "Instagram");
    // With no app name the Facebook row falls back to "Tickora", giving the text "Tickora on
    // Facebook".
    add(facebookURL, appName.empty() ? "Tickora" : appName, "Facebook");
    add(xURL, "@tickora_app", "X");
    return rows;
}

std::optional<std::string> AboutPageModel::websiteURL() {
    return MakerWebsite::siteRoot();
}

std::optional<std::string> AboutPageModel::contactURL() {
    const std::string address = HelpPages::urlString(HelpPages::kSupportEmail);
    if (address.empty()) return std::nullopt;
    // Empty subject and body give a bare mail link to the support address.
    return EmailHelper::mailtoURL(address, "", "");
}

const std::vector<AboutPageModel::Friend>& AboutPageModel::friends() {
    // A function-local static, built on the first call and returned by reference for the rest of
    // the process.
    static const std::vector<Friend> shared = {
        {"Ada Moreno", "@adabeats", "https://social.example/@adabeats", "Audio engine advice",
         "https://adamoreno.example"},
        {"Ben Okafor", "@benokafor", "https://social.example/@benokafor", "Beta testing and drum patterns",
         std::nullopt},
        {"Chloé Laurent", "@chloelaurent", "https://social.example/@chloelaurent", "Interface design",
         "https://chloelaurent.example"},
        {"Dev Sharma", "@devsharma", "https://social.example/@devsharma", "Testing on every device",
         std::nullopt},
    };
    return shared;
}

std::optional<std::string> AboutPageModel::appStoreURL() {
    const std::string url = AppDetails::appStoreURL();
    // An empty store address becomes no value rather than an empty string.
    return url.empty() ? std::nullopt : std::optional<std::string>(url);
}

}  // namespace tickora
