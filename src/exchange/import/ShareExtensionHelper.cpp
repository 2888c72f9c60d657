#include "exchange/import/ShareExtensionHelper.h"

#include <cstring>

#include "platform/DevLog.h"
#include "platform/URLComponents.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

std::shared_ptr<UserDefaults> ShareExtensionHelper::defaults() { return UserDefaults::suiteNamed(groupName); }

std::string ShareExtensionHelper::saveURLString(const std::string& urlString) {
    auto suite = defaults();
    if (!suite) return "Can't get defaults for groupName";
    if (!suite->setObject(Value(urlString), urlDefaultName)) return "Can't get defaults for groupName";
    suite->synchronize();
    return "Saved " + urlString;
}

std::optional<std::string> ShareExtensionHelper::getUrl() {
    DevLog::write("getURL");
    auto suite = defaults();
    if (!suite) {
        DevLog::write("Can't get defaults for groupName");
        return std::nullopt;
    }
    const Value stored = suite->objectForKey(urlDefaultName);
    const std::string* text = stored.asString();
    if (!text) {
        DevLog::write("nothing found");
        return std::nullopt;
    }
    std::string url = *text;
    DevLog::write("gotURL - " + url);
    // Removing the key makes each stored link come out once; a second bare open finds nothing.
    suite->removeObjectForKey(urlDefaultName);
    suite->synchronize();
    return url;
}

std::optional<std::string> ShareExtensionHelper::processIncomingURL(const std::string& url) {
    DevLog::write("DBG: processing incoming URL");
    if (url == appURL) {
        DevLog::write("DBG: empty tickora:// - assume share sheet");
        auto stored = getUrl();
        if (!stored || !URLComponents::parse(*stored)) return std::nullopt;
        return stored;
    }
    // Only the leading scheme: a query may carry another of our links as text.
    std::string converted = url;
    if (converted.rfind(appURL, 0) == 0) converted = "https://" + converted.substr(std::strlen(appURL));
    DevLog::write("converted url " + url);
    if (!URLComponents::parse(converted)) return std::nullopt;
    return converted;
}

}  // namespace tickora
