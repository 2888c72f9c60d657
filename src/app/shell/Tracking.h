// The one place every screen reports usage events through. The design feeds two
// analytics services; this build has none and sends nothing anywhere: each event
// becomes one developer-log line, so the calls, names and parameters stay as
// designed and can be checked.
//
// Towards the app-analytics path every blank in an event name becomes "_"; the
// product-analytics path takes names as they are (and also reports to the
// app-analytics path). Safe from any thread.
#pragma once

#include <string>

#include "platform/Value.h"

namespace tickora {

class Tracking {
  public:
    static void logEventWithName(const std::string& name, const Dictionary& parameters = {});
    static void logProductAnalyticsEventWithName(const std::string& name, const Dictionary& parameters = {});
    static void setProductAnalyticsUserInfoWithKey(const std::string& key, const Value& value);
    // Keeps digits, ASCII letters, "-", "_" and blanks; blanks become "_"; at
    // most 39 characters. "Play / Pause!" gives "Play__Pause".
    static std::string alphaNumericNoSpaces(const std::string& text);
    // The event "unhandledDeepLink" with {"url": url}, on both paths.
    static void unhandledDeepLink(const std::string& url);
};

}  // namespace tickora
