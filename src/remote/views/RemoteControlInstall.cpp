#include "remote/views/RemoteControlInstall.h"

#include "main/state/RemoteCommands.h"
#include "platform/DevLog.h"
#include "platform/ui/Application.h"
#include "remote/RemoteDeviceActionHandler.h"
#include "remote/RemoteDevicePortMappingFacade.h"
#include "remote/TKMidiHandler.h"
#include "remote/views/RemoteControlSettingsView.h"
#include "settings/diagnostics/DiagnosticsServices.h"

namespace tickora {

namespace {

// Our scheme is handed back to the application's link handling; http, https
// and mailto go to the desktop; the application refuses the rest again.
bool openThroughApplication(const std::string& url) {
    Application* application = Application::sharedApplication();
    if (!application) {
        devlog("No application to open a custom deep link");
        return false;
    }
    return application->openURL(url);
}

}  // namespace

void RemoteControlInstall::install() {
    RemoteControlSettingsView::registerScreen();
    RemoteDeviceActionHandler::install({&openThroughApplication, &openThroughApplication});
    DiagnosticsServices diagnostics = DiagnosticsServices::installed();
    if (!diagnostics.midiControlPedalNoteNumbers)
        diagnostics.midiControlPedalNoteNumbers = [] {
            return TKMidiHandler::shared().midiControlPedalNoteNumbers();
        };
    DiagnosticsServices::install(std::move(diagnostics));
}

void RemoteControlInstall::attach(RemoteCommands& remote) {
    remote.setPortMapping(&RemoteDevicePortMappingFacade::shared());
    remote.setCustomActionHandler(
        [](std::int64_t action) { RemoteDeviceActionHandler::executeWithAction(action); });
    // Connects to the sequencer (or logs that there is none).
    TKMidiHandler::shared();
}

}  // namespace tickora
