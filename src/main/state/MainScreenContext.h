// What the main screen's models share: the widget, the transport and the library
// screen they report to (each attached after the models are made, and a stand-in
// that does nothing until then), and the main-queue work they schedule, dropped
// once the models are gone.
#pragma once

#include "main/state/MainQueueWork.h"
#include "main/state/MainScreenPort.h"
#include "main/state/MainScreenServices.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

struct MainScreenContext {
    MainScreenPort* view = &noScreen;
    MainScreenTransport* transport = &noTransport;
    LibraryPaneActions* library = &noLibrary;
    MainQueueWork work;

    // Tablets (the desktop answers yes) place the two pages side by side.
    static bool tablet() { return DeviceInfo::isIpad(); }

    inline static DetachedMainScreenPort noScreen;
    inline static DetachedMainScreenTransport noTransport;
    inline static DetachedLibraryPane noLibrary;
};

}  // namespace tickora
