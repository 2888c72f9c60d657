#include "app/shell/OpenURLServices.h"
#include "platform/ServiceCensus.h"

#include <utility>

namespace tickora {

namespace {
OpenURLServices& installed() {
    static OpenURLServices services;
    return services;
}
}  // namespace

void OpenURLServices::install(OpenURLServices services) { installed() = std::move(services); }
const OpenURLServices& OpenURLServices::current() { return installed(); }

TICKORA_SERVICE_SLOTS(OpenURLServices, OpenURLServices::current());

}  // namespace tickora
