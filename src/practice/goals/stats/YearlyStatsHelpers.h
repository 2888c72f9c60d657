// When the year's wrap-up is on offer and whether it shows by itself. Two
// seasons: 5 December 00:00 to 31 December 00:00 for the current year, and
// 1 January 00:00 to 14 February 00:00 for the year before (bounds included,
// in the user's calendar). Within a season the wrap-up shows by itself at
// start-up until the user opened it or chose "Not Now" three times; after one
// or two "Not Now" it waits five whole days. It never shows by itself for a
// year without a single practice event.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Date.h"

namespace tickora {

class YearlyStatsHelpers {
  public:
    static constexpr const char* kYearKey = "yearlyWrapMenuYear";
    static constexpr const char* kNotNowTimesClickedKey = "userDefaultsYearKeyNotNowTimesClicked";
    static constexpr const char* kNotNowDateClickedKey = "userDefaultsYearKeyNotNowDateClicked";
    static constexpr double kNotNowPauseDays = 5;

    static std::string userDefaultsYearKey() { return kYearKey; }
    static std::string userDefaultsYearKeyNotNowDateClicked() { return kNotNowDateClickedKey; }
    static std::string userDefaultsYearKeyNotNowTimesClicked() { return kNotNowTimesClickedKey; }
    static bool canDisplayYearlyStats() { return true; }

    static std::optional<int> wrapUpYear(Date now);
    static std::optional<int> wrapUpYear();
    // Shows the wrap-up through `show` (the coordinator's) and answers YES, or answers NO.
    static bool autoDisplayYearlyWrap(const std::function<void(int year)>& show);
    // Whether the practice log holds an event in that calendar year (none without a store).
    static bool hasPracticeInYear(int year);
    static void clearAutoShownKey();
    static void markAsAutoShownForYearlyWrapWithYear(int year);
    static bool didAutoShowYearlyWrapWithYear(int year);
};

}  // namespace tickora
