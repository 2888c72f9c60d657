/*
 * Stores the one installed ImportServices: install moves new members over it, and current reads
 * them.
 */
#include "exchange/import/ImportServices.h"

#include "platform/ServiceCensus.h"

namespace tickora {

namespace {

// Built on first call, so until install runs, every member is an empty function.
ImportServices& installed() {
    static ImportServices services;
    return services;
}

}  // namespace

void ImportServices::install(ImportServices services) {
    installed() = std::move(services);
}

const ImportServices& ImportServices::current() {
    return installed();
}

TICKORA_SERVICE_SLOTS(ImportServices, ImportServices::current());

}  // namespace tickora
