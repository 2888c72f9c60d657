// The what's-new items of a version, read from the "WhatsNew.plist" resource: a
// dictionary from version texts ("1.2.0") to arrays of items, each a dictionary
// with "title", "detail" and "symbol" (a system symbol name) texts. Entries
// that are not of that shape are skipped, so a damaged resource shows fewer
// items rather than none.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tickora {

struct NewFeatureItem {
    std::string title;
    std::string detail;
    std::string symbol;
};

class NewFeaturesList {
  public:
    static constexpr const char* kResourceName = "WhatsNew.plist";
    static std::vector<NewFeatureItem> itemsForVersion(const std::string& version);
    static std::vector<NewFeatureItem> itemsForVersion(const std::string& version,
                                                       const std::filesystem::path& file);
};

}  // namespace tickora
