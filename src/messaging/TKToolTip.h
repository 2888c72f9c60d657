// One-time tips: each numbered tip has a user-defaults key counting how often it
// was shown; marking it known stores 100 there so that no limit lets it show again.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tickora {

struct ToolTipEntry {
    const char* defaultsKey;
    const char* text;
};

class TKToolTip {
  public:
    static constexpr std::int64_t kKnownCount = 100;

    // The tip's key and text; nullopt for a number no tip has.
    static std::optional<ToolTipEntry> entryForTip(std::int64_t tip);

    // NO while tips are silenced. With a limit above 0 the count is raised first
    // and the tip shows while it is at most the limit; with limit 0 the count is
    // left alone, so the tip shows until it is marked known. Showing runs
    // `action` with the tip's text and answers YES.
    static bool tip(std::int64_t tip, std::int64_t times, const std::function<void(const std::string&)>& action);
    static void knowsAboutTip(std::int64_t tip);

    // Switches for testers and demonstrations, kept in memory only (off at start).
    static bool showAllTipsForTesting();
    static void setShowAllTipsForTesting(bool on);
    static bool silenceAllTipsForDemo();
    static void setSilenceAllTipsForDemo(bool on);
};

}  // namespace tickora
