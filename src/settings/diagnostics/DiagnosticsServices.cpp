/*
 * Keeps one process-wide DiagnosticsServices value. install replaces all of it and installed reads
 * it back, so each lookup sees the latest install, including entries left empty.
 */
#include "settings/diagnostics/DiagnosticsServices.h"
#include "platform/ServiceCensus.h"

namespace tickora {
namespace {
DiagnosticsServices& diagnosticsServices() {
    static DiagnosticsServices shared;
    return shared;
}
}  // namespace

// Assigns the whole struct, so an entry absent from the replacement is dropped, not kept from the
// previous install.
void DiagnosticsServices::install(DiagnosticsServices replacement) {
    diagnosticsServices() = std::move(replacement);
}
const DiagnosticsServices& DiagnosticsServices::installed() {
    return diagnosticsServices();
}

TICKORA_SERVICE_SLOTS(DiagnosticsServices, DiagnosticsServices::installed());

}  // namespace tickora
