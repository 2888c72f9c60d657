/*
 * Resolves a help page number to an address and opens it. keyFor names the page. urlStringFor
 * prefers a text-only override dictionary from the user settings, and otherwise joins the built-in
 * site address with the key. isOpenableHelpAddress gates what openHelpPageWithPage passes to the
 * installed opener.
 */
#include "main/state/HelpPages.h"

#include <algorithm>
#include <cctype>

#include "main/state/MenusAndPromptsPort.h"
#include "platform/DevLog.h"
#include "platform/URLComponents.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

std::optional<std::string> HelpPages::keyFor(std::int64_t page) {
    switch (page) {
        case kHelpActivePreset:
            return "URL_HelpActivePreset";
        case kHelpStrokeGuide:
            return "URL_HelpStrokeGuide";
        case kHelpCopyPaste:
            return "URL_Help_CopyPaste";
        case kHelpAudioFile:
            return "URL_HelpAudioFile";
        default:
            return std::nullopt;
    }
}

std::optional<std::string> HelpPages::urlStringFor(std::int64_t page) {
    const auto key = keyFor(page);
    if (!key) return std::nullopt;
    if (const auto overrides = UserDefaults::standardUserDefaults().dictionaryForKey(kHelpUrlsKey)) {
        // A single non-text value anywhere in the dictionary sets aside every override, not just
        // its own entry.
        const bool onlyText = std::all_of(overrides->begin(), overrides->end(),
                                          [](const auto& entry) { return entry.second.isString(); });
        if (onlyText) {
            const auto found = overrides->find(*key);
            if (found != overrides->end()) return found->second.toString();
        }
    }
    // Example: page 39 with no usable override gives the site address followed by
    // "URL_Help_CopyPaste".
    return std::string(kHelpSiteAddress) + *key;
}

bool HelpPages::isOpenableHelpAddress(const std::string& address) {
    const auto url = URLComponents::parse(address);
    if (!url || !url->hasAuthority || url->host.empty()) return false;
    std::string scheme = url->scheme;
    // The scheme is lowercased first, so an "HTTPS:" scheme passes too; any other scheme, or a
    // missing host, is refused.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return scheme == "https";
}

bool HelpPages::openHelpPageWithPage(std::int64_t page) {
    const auto address = urlStringFor(page);
    if (!address) {
        devlog("No help page %lld", static_cast<long long>(page));
        return false;
    }
    if (!isOpenableHelpAddress(*address)) {
        devlog("Refused to open help page %lld: not an https address", static_cast<long long>(page));
        return false;
    }
    const auto services = MenusServices::current();
    // An opener that is not installed counts as nothing opened, so the result is false.
    return services->openURL && services->openURL(*address);
}

}  // namespace tickora
