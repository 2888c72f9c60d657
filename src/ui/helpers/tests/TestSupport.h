// Shared by the helper tests: pinning the user's zone and locale for one test,
// and writing instants as readable wall-clock texts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/Locale.h"

namespace tickora::testing {

class PinnedLocale {
  public:
    PinnedLocale(const std::string& zone, const std::string& locale) {
        Locale::setCurrentTimeZone(zone);
        Locale::setCurrentIdentifier(locale);
    }
    ~PinnedLocale() {
        Locale::setCurrentTimeZone({});
        Locale::setCurrentIdentifier({});
    }
};

// "2024-03-31 00:00:01" read in `zone` (UTC by default; milliseconds optional).
inline Date at(const std::string& text, const std::string& zone = "UTC") {
    const char* pattern = text.size() > 19 ? "yyyy-MM-dd HH:mm:ss.SSS" : "yyyy-MM-dd HH:mm:ss";
    auto d = Locale::parseDate(text, pattern, "en_US_POSIX", zone);
    EXPECT_TRUE(d) << text;
    return d.value_or(Date());
}

// The instant as wall-clock text in `zone`, with its offset: "2024-03-31 23:59:59 +01:00".
inline std::string wall(Date d, const std::string& zone) {
    return Locale::formatDate(d, "yyyy-MM-dd HH:mm:ss xxx", "en_US_POSIX", zone);
}

}  // namespace tickora::testing
