#include "app/shell/LaunchAlertHoldOff.h"

#include <cstdint>

#include "main/state/TKState.h"
#include "platform/DispatchQueue.h"

namespace tickora {

namespace {

bool gDisabled = false;
// Each request ends only its own hold, so a later one extends the hold.
std::uint64_t gRequest = 0;

}  // namespace

void LaunchAlertHoldOff::temporarilyDisableShowingOfLaunchAlerts() {
    // The global state's flag is what the main screen's prompts read.
    TKState::temporarilyDisableShowingOfLaunchAlerts();
    gDisabled = true;
    const std::uint64_t request = ++gRequest;
    DispatchQueue::main().asyncAfter(kSeconds, [request] {
        if (request == gRequest) gDisabled = false;
    });
}

bool LaunchAlertHoldOff::isShowingOfLaunchAlertsDisabled() {
    return gDisabled;
}

}  // namespace tickora
