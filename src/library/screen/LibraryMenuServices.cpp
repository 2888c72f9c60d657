// The installed set of the library menus' pages, swapped whole.
#include "library/screen/LibraryMenuServices.h"

#include "platform/ServiceCensus.h"
#include "store/InstalledServices.h"

namespace tickora {

void LibraryMenuServices::install(LibraryMenuServices services) {
    InstalledServices<LibraryMenuServices>::install(std::move(services));
}

void LibraryMenuServices::resetForTesting() { install({}); }

std::shared_ptr<const LibraryMenuServices> LibraryMenuServices::current() {
    return InstalledServices<LibraryMenuServices>::current();
}

TICKORA_SERVICE_SLOTS(LibraryMenuServices, LibraryMenuServices::current());

}  // namespace tickora
