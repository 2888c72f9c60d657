// Connects the file services to the desktop at launch: the cloud-drive folder
// queries watch their folders through Qt's file-change notices, and the
// attachment report opens the cloud folder in the desktop's file manager; the
// main screen gets its attachment preview, the library its drop handler and
// chart banner, and the coordinator the link editor.
#pragma once

namespace tickora {

void installFileServices();

}  // namespace tickora
