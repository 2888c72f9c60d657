// Opens introduction and tutorial pages by themselves, once each. The in-app
// page would offer "don't show again"; the desktop browser cannot, so an
// address that opened automatically is remembered and never opens by itself
// again. Only https addresses open this way: a playlist or preset from a shared
// file must not start anything else on the user's desktop.
#pragma once

#include <functional>
#include <string>

namespace tickora {

class Setlist;

struct IntroWebsiteServices {
    // Coordinator::showWebsiteWithUrlString:doNotShowAgain:. Fallback: nothing opens.
    std::function<void(const std::string& url, std::function<void()> doNotShowAgain)> showWebsite;
};

class IntroWebsiteManager {
  public:
    // The user-defaults key of the addresses that have opened automatically.
    static constexpr const char* kShownAddressesKey = "introWebsitesAutoShown";
    static constexpr std::size_t kMaxRemembered = 500;

    static void install(IntroWebsiteServices services);
    static void resetForTesting() { install({}); }

    static void showIntroWebsiteForSetlist(const Setlist& setlist);
    // Opens the address when it is due; answers whether it opened.
    static bool showPresetTutorialWebsite(const std::string& url);
    static bool wasShownAutomatically(const std::string& url);
};

}  // namespace tickora
