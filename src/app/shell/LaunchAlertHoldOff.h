// Launch alerts (what's new, tips, rating prompts) wait while a launch has
// something else to show: a link or file it was opened with, or the news that
// the last run crashed. The hold-off is the global state's one flag, the one the
// main screen's prompts read; each request holds alerts back for kSeconds from
// itself, so a link during a crash launch's quiet time extends it. Main thread;
// the release runs on the main queue, so virtual time drives it in tests.
#pragma once

#include "main/state/TKState.h"

namespace tickora {

class LaunchAlertHoldOff {
  public:
    static constexpr double kSeconds = TKState::kLaunchAlertQuietSeconds;

    static void temporarilyDisableShowingOfLaunchAlerts() {
        TKState::temporarilyDisableShowingOfLaunchAlerts();
    }
    static bool isShowingOfLaunchAlertsDisabled() { return !TKState::canShowAlerts(); }
};

}  // namespace tickora
