// The styled views sit below the shared controls and reach them through
// SharedControlsPort; the application links the two at launch, so the views
// draw with the icon factory's symbols, find the key screen as the controls
// do and offer the shared hours-minutes-seconds wheels.
#pragma once

namespace tickora {

// Call once on the main thread before the first screen is made.
void linkSharedControls();

}  // namespace tickora
