/*
 * Holds the one installed set of media-preset services, which install overwrites wholesale and
 * current returns by reference.
 */
#include "app/shell/OpenURLServices.h"
#include "platform/ServiceCensus.h"

#include <utility>

namespace tickora {

namespace {
OpenURLServices& installedOpenURLServices() {
    // A function-local static, built on first use whatever the order of static initialisation.
    static OpenURLServices services;
    return services;
}
}  // namespace

void OpenURLServices::install(OpenURLServices services) {
    installedOpenURLServices() = std::move(services);
}
const OpenURLServices& OpenURLServices::current() {
    return installedOpenURLServices();
}

TICKORA_SERVICE_SLOTS(OpenURLServices, OpenURLServices::current());

}  // namespace tickora
