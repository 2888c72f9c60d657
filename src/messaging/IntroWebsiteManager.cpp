/*
 * Opens a tutorial or intro address by itself at most once. An address opens only if it is plain
 * https, is not already in the remembered list in the user defaults, and a showWebsite service is
 * installed. The address is added to the list before it opens. The list keeps only the newest
 * kMaxRemembered entries. The open callback adds the address back only if it has dropped out of
 * the list.
 */
#include "messaging/IntroWebsiteManager.h"

#include <algorithm>

#include "app/shell/HelpPages.h"
#include "platform/DevLog.h"
#include "platform/ServiceCensus.h"
#include "platform/data/UserDefaults.h"
#include "store/Setlist.h"

namespace tickora {

namespace {

// A function-local static, so the services exist, empty, before any install.
IntroWebsiteServices& introServices() {
    static IntroWebsiteServices services;
    return services;
}
TICKORA_SERVICE_SLOTS(IntroWebsiteServices, introServices());

void rememberShown(const std::string& url) {
    auto& defaults = UserDefaults::standardUserDefaults();
    const Value stored = defaults.objectForKey(IntroWebsiteManager::kShownAddressesKey);
    // A missing or non-array value counts as an empty list.
    Array shown = stored.asArray() ? *stored.asArray() : Array();
    shown.push_back(Value(url));
    // The oldest go first: a long-gone playlist's page may open once more, the list stays small.
    if (shown.size() > IntroWebsiteManager::kMaxRemembered)
        shown.erase(shown.begin(), shown.end() - static_cast<std::ptrdiff_t>(IntroWebsiteManager::kMaxRemembered));
    defaults.setObject(Value(std::move(shown)), IntroWebsiteManager::kShownAddressesKey);
}

}  // namespace

void IntroWebsiteManager::install(IntroWebsiteServices services) { introServices() = std::move(services); }

bool IntroWebsiteManager::wasShownAutomatically(const std::string& url) {
    const Value stored = UserDefaults::standardUserDefaults().objectForKey(kShownAddressesKey);
    const Array* shown = stored.asArray();
    return shown && std::any_of(shown->begin(), shown->end(),
                                [&](const Value& entry) { return entry.toString() == url; });
}

bool IntroWebsiteManager::showPresetTutorialWebsite(const std::string& url) {
    // Addresses that are not https are refused. They are logged unless empty, since an empty
    // address just means there is none.
    if (!HelpPages::isPlainHttpsAddress(url)) {
        if (!url.empty()) devlog("IntroWebsiteManager: not opening %s by itself", url.c_str());
        return false;
    }
    if (wasShownAutomatically(url) || !introServices().showWebsite) return false;
    // Remembering the address before opening it means a second request during the open is already
    // refused.
    rememberShown(url);
    introServices().showWebsite(url, [url] {
        // Adds the address only if it has dropped out of the list, so the list holds no
        // duplicates.
        if (!wasShownAutomatically(url)) rememberShown(url);
    });
    return true;
}

void IntroWebsiteManager::showIntroWebsiteForSetlist(const Setlist& setlist) {
    // A playlist without an intro address does nothing.
    if (const auto address = setlist.introWebsite()) showPresetTutorialWebsite(*address);
}

}  // namespace tickora
