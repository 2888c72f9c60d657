// The main screen's settings hooks as the launch joins them: the test tone and
// the relax sound on the engine's one-shot lane, the flash period handed to the
// engine when the display settings change, the system log's text, the mixer
// following the system volume, and the admin menu's maintenance actions.
#pragma once

#include "main/state/SettingsHooks.h"

namespace tickora {

class MainScreenViewController;
class MainViewController;

// Both outlive the hooks (the launch owns the screen and the application's
// services own the controller).
SettingsHookServices makeSettingsHookServices(MainScreenViewController& screen, MainViewController& mvc);

}  // namespace tickora
