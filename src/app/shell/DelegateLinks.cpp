/*
 * Reads fields out of system payloads and addresses; every function returns an empty result rather
 * than failing when a part is absent.
 */
#include "app/shell/DelegateLinks.h"

#include <algorithm>

#include "platform/URLComponents.h"

namespace tickora {

std::string DelegateLinks::getUrlLinkFromUserInfo(const Value& userInfo) {
    const Value& alert = userInfo["aps"]["alert"];
    // Only the alert's type is checked here; "link_url" is read only when the alert is a
    // dictionary.
    if (!alert.isDictionary()) return {};
    return alert["link_url"].toString();
}

std::string DelegateLinks::deviceTokenText(const std::string& description) {
    std::string text = description;
    // Removes every occurrence of each character: "<ab12 cd34>" becomes "ab12cd34".
    for (char removed : {' ', '>', '<'})
        text.erase(std::remove(text.begin(), text.end(), removed), text.end());
    return text;
}

std::vector<UniversalLinkItem> DelegateLinks::universalLinkItems(const std::string& webpageURL) {
    std::vector<UniversalLinkItem> items;
    const auto link = URLComponents::parse(webpageURL);
    // An address that doesn't parse, or one with no query, gives an empty list. Repeated names are
    // all kept, so "?f=a&w=b&f=c" gives three items.
    if (!link || !link->queryItems) return items;
    for (const auto& item : *link->queryItems) {
        if (!item.value) continue;
        // Both names are tested for every item.
        if (item.name == "f") items.push_back({UniversalLinkItem::Kind::DownloadLibraryFile, *item.value});
        if (item.name == "w") items.push_back({UniversalLinkItem::Kind::OpenWebPage, *item.value});
    }
    return items;
}

}  // namespace tickora
