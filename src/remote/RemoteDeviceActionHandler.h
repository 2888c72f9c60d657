// Runs the four custom actions (14 to 17): the address the user stored for
// that custom deep link is opened. Addresses come from the user's own settings,
// and settings can be synced or imported, so the address decides nothing by
// itself: a "tickora" link goes through the deep-link handler (with its own
// checks and its guard against a link leading back to a custom action), an
// http, https or mailto address through the allow-listed outgoing opener, and
// anything else (file, javascript, another program's scheme) is refused and
// logged. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tickora {

class RemoteDeviceActionHandler {
  public:
    enum class Outcome { opened, refused, noAddress, notCustom };

    // How addresses leave the handler; the application installs both at start-up.
    struct Openers {
        // A "tickora" link. Not installed: the deep-link handler reads it directly.
        std::function<bool(const std::string& url)> openDeepLink;
        // An http, https or mailto address. Not installed: nothing opens (logged).
        std::function<bool(const std::string& url)> openExternal;
    };
    static void install(Openers openers);
    static void resetForTesting() { install({}); }

    static Outcome executeWithAction(std::int64_t action);

    // "tickora", "web" (http, https, mailto) or empty for a refused address.
    static std::string routeOf(const std::string& url);
};

}  // namespace tickora
