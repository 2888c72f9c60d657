// Launch alerts (what's new, tips, rating prompts) wait while a launch has
// something else to show: a link or file it was opened with, or the news that
// the last run crashed. Holding them back lasts kSeconds from the latest request.
// Main thread only; the release runs on the main queue, so virtual time drives it
// in tests.
#pragma once

namespace tickora {

class LaunchAlertHoldOff {
  public:
    static constexpr double kSeconds = 20;

    static void temporarilyDisableShowingOfLaunchAlerts();
    static bool isShowingOfLaunchAlertsDisabled();
};

}  // namespace tickora
