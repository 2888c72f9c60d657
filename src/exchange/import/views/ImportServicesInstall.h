// The importer's progress display and alerts on screen: the shared global
// heads-up display and the alert presenter over the front screen, and the
// library pages opened through the coordinator.
#pragma once

namespace tickora {

// Call once on the main thread at launch.
void installImportServices();

}  // namespace tickora
