#include "exchange/import/ImportServices.h"

namespace tickora {

namespace {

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

}  // namespace tickora
