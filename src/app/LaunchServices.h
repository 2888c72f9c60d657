// The start of the launch sequence that the core subsystems need before any
// screen: the settings with their mirrored keys, the readers that lower layers
// ask for settings and screen facts, and the object store with its work once it
// is ready.
#pragma once

namespace tickora {

// Call once on the main thread, after the application object exists.
void startCoreServices();

}  // namespace tickora
