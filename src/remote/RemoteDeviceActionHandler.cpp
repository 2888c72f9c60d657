/*
 * Opens the address stored for a custom deep link when a remote action asks for it, but only for
 * allowed schemes. executeWithAction maps the action to a link number, reads that link's address
 * and classifies it with routeOf. It then hands the address to the opener installed for that
 * route. install replaces the process-wide openers, and executeWithAction reads them again on
 * every call. If no deep-link opener is installed, a tickora address counts as opened only when
 * DeepLinkHandler reports it as handled.
 */
#include "remote/RemoteDeviceActionHandler.h"

#include <algorithm>
#include <cctype>

#include "app/shell/CustomDeepLink.h"
#include "app/shell/DeepLinkHandler.h"
#include "app/shell/DeepLinks.h"
#include "app/shell/RemoteDeviceAction.h"
#include "platform/DevLog.h"
#include "platform/ServiceCensus.h"

namespace tickora {

namespace {

// One Openers per process, created on first use and shared by install, resetForTesting and
// executeWithAction.
RemoteDeviceActionHandler::Openers& installed() {
    static RemoteDeviceActionHandler::Openers openers;
    return openers;
}
TICKORA_SERVICE_SLOTS(RemoteDeviceActionOpeners, installed());

// The scheme before the first ':' in lower case; empty when there is none or
// it is not a scheme's spelling.
std::string schemeOf(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    // The scheme must start with a letter and continue with letters, digits, '+', '-' or '.', so
    // "1abc:x" yields no scheme.
    const bool spelled = std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                         std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
                             return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                         });
    if (!spelled) return {};
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return scheme;
}

}  // namespace

void RemoteDeviceActionHandler::install(Openers openers) {
    installed() = std::move(openers);
}

std::string RemoteDeviceActionHandler::routeOf(const std::string& url) {
    // An overlong address is refused before anything else looks at it.
    if (url.size() > DeepLinkHandler::kMaxLinkBytes) return {};
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) return {};
    const std::string scheme = schemeOf(url);
    if (scheme == "tickora") return "tickora";
    if (scheme == "http" || scheme == "https" || scheme == "mailto") return "web";
    return {};
}

RemoteDeviceActionHandler::Outcome RemoteDeviceActionHandler::executeWithAction(std::int64_t action) {
    // An unknown action number, or one without a custom deep-link number, ends as notCustom. In
    // the tests, 4 and 18 do this, 14 opens link 1 and 16 opens link 3.
    const auto known = remoteactions::fromRawValue(action);
    const int number = known ? remoteactions::customDeepLinkNumber(*known) : 0;
    if (number == 0) {
        devlog("Action %lld is not a custom deep link", static_cast<long long>(action));
        return Outcome::notCustom;
    }
    const CustomDeepLink link(number);
    const std::string& url = link.url();
    if (url.empty()) {
        devlog("Custom Deep Link %d has no address", number);
        return Outcome::noAddress;
    }
    const std::string route = routeOf(url);
    if (route.empty()) {
        devlog("Refused Custom Deep Link %d: only tickora, http, https and mailto addresses open (\"%s\")",
               number, schemeOf(url).substr(0, 32).c_str());
        return Outcome::refused;
    }
    bool opened = false;
    if (route == "tickora") {
        opened = installed().openDeepLink
                     ? installed().openDeepLink(url)
                     : DeepLinkHandler::getDeepLinkTypeFor(url) == std::int64_t(DeepLinkType::handled);
    } else if (installed().openExternal) {
        opened = installed().openExternal(url);
    } else {
        devlog("Custom Deep Link %d: nothing opens web addresses here", number);
    }
    if (!opened) devlog("Custom Deep Link %d was not opened", number);
    // An opener that fails, or no opener for web addresses, reports refused, the same as a
    // disallowed scheme.
    return opened ? Outcome::opened : Outcome::refused;
}

}  // namespace tickora
