/*
 * Keeps one process-wide set of delegate entries in a function-local static. install replaces it
 * as a whole and resetForTesting empties it.
 */
#include "app/shell/ApplicationDelegateServices.h"
#include "platform/ServiceCensus.h"

namespace tickora {

namespace {
ApplicationDelegateServices& services() {
    static ApplicationDelegateServices installed;
    return installed;
}
}  // namespace

void ApplicationDelegateServices::install(ApplicationDelegateServices replacement) {
    services() = std::move(replacement);
}

const ApplicationDelegateServices& ApplicationDelegateServices::installed() {
    return services();
}

void ApplicationDelegateServices::run(const std::function<void()> ApplicationDelegateServices::*entry) {
    // The member pointer picks the entry, and an empty function is skipped. For example,
    // run(&ApplicationDelegateServices::logPresetCounts) does nothing when no subsystem installed
    // it.
    if (const auto& step = services().*entry) step();
}

void ApplicationDelegateServices::resetForTesting() {
    services() = {};
}

TICKORA_SERVICE_SLOTS(ApplicationDelegateServices, ApplicationDelegateServices::installed());

}  // namespace tickora
