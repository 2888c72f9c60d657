/*
 * Keeps the shell's MenusServices as one installed set. It also gives the library port a default
 * polyrhythm action, which calls the installed service when one is set and does nothing otherwise.
 */
#include "main/state/MenusAndPromptsPort.h"

#include "platform/ServiceCensus.h"
#include "store/InstalledServices.h"

namespace tickora {

void MenusServices::install(MenusServices services) {
    InstalledServices<MenusServices>::install(std::move(services));
}

void LibraryMenuActions::editPolyrhythmForLoadedItem() {
    // The shared pointer held here keeps this service set alive for the whole call.
    const auto services = MenusServices::current();
    if (services->editPolyrhythmForLoadedItem) services->editPolyrhythmForLoadedItem();
}

std::shared_ptr<const MenusServices> MenusServices::current() {
    return InstalledServices<MenusServices>::current();
}

TICKORA_SERVICE_SLOTS(MenusServices, MenusServices::current());

}  // namespace tickora
