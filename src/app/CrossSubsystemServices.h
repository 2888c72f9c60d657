// The service entries that join two subsystems which cannot see each other:
// the importer and the practice-log archive, the library screen and the
// library management, the store's attachments and the inbox's banner, the
// global state and the import queue, the alerts and the sounds, the practice
// log's exports and the backups, the diagnostics page. The launch
// installs them once the subsystems' own installers have run, so no entry is
// left to its do-nothing fallback. Main thread.
#pragma once

namespace tickora {

void installCrossSubsystemServices();

}  // namespace tickora
