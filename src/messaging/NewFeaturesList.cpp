/*
 * Reads the what's-new property list, takes the array under the given version text, and turns each
 * dictionary entry into an item. Entries that are not dictionaries, and those with an empty title,
 * are dropped.
 */
#include "messaging/NewFeaturesList.h"

#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/data/PropertyList.h"

namespace tickora {

std::vector<NewFeatureItem> NewFeaturesList::itemsForVersion(const std::string& version) {
    // The one-argument form reads the bundled resource; the two-argument form takes any file.
    return itemsForVersion(version, Paths::resources() / kResourceName);
}

std::vector<NewFeatureItem> NewFeaturesList::itemsForVersion(const std::string& version,
                                                             const std::filesystem::path& file) {
    const auto root = PropertyList::readFile(file);
    // An unreadable file, or one whose root is not a dictionary, is logged and gives no items.
    if (!root || !root->isDictionary()) {
        devlog("NewFeaturesList: cannot read %s", file.c_str());
        return {};
    }
    const Array* entries = (*root)[version].asArray();
    // A version with no array gives no items, without a log line.
    if (!entries) return {};
    std::vector<NewFeatureItem> items;
    for (const Value& entry : *entries) {
        if (!entry.isDictionary()) continue;
        NewFeatureItem item{entry["title"].toString(), entry["detail"].toString(), entry["symbol"].toString()};
        if (!item.title.empty()) items.push_back(std::move(item));
    }
    return items;
}

}  // namespace tickora
