/*
 * Runs whichever of the two port installs are set, in that order, then raises the done alert.
 */
#include "settings/DemoPresetSettingsModel.h"

namespace tickora {

void DemoPresetSettingsModel::reinstallDemoPresetsTapped() {
    if (port_.installDemoPresets) port_.installDemoPresets();
    if (port_.installDemoPlaylists) port_.installDemoPlaylists();
    alert = AlertItem::make(kDoneTitle, kDoneMessage, kDoneButton);
}

}  // namespace tickora
