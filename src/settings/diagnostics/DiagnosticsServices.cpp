#include "settings/diagnostics/DiagnosticsServices.h"

namespace tickora {
namespace {
DiagnosticsServices& diagnosticsServices() {
    static DiagnosticsServices shared;
    return shared;
}
}  // namespace

void DiagnosticsServices::install(DiagnosticsServices replacement) {
    diagnosticsServices() = std::move(replacement);
}
const DiagnosticsServices& DiagnosticsServices::installed() {
    return diagnosticsServices();
}

}  // namespace tickora
