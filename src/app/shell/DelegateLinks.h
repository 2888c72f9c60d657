// What the application delegate reads from what the system hands it: the link
// of a remote notification's payload, the text of a device token, and the
// actions of one of the application's web addresses (its "f" and "w" items).
#pragma once

#include <string>
#include <vector>

#include "platform/Value.h"

namespace tickora {

struct UniversalLinkItem {
    enum class Kind { DownloadLibraryFile, OpenWebPage };
    Kind kind;
    std::string value;
    friend bool operator==(const UniversalLinkItem&, const UniversalLinkItem&) = default;
};

class DelegateLinks {
  public:
    // "aps" → "alert" → "link_url", or "" when the payload lacks any of them.
    static std::string getUrlLinkFromUserInfo(const Value& userInfo);
    // The token's description without blanks, ">" and "<".
    static std::string deviceTokenText(const std::string& description);
    // Each "f" (a library file to download) and "w" (a web page) item, in order;
    // other items, and items without a value, are left out.
    static std::vector<UniversalLinkItem> universalLinkItems(const std::string& webpageURL);
};

}  // namespace tickora
