// Installs the pages the library's menus open (see LibraryMenuServices).
#pragma once

namespace tickora {

void installLibraryMenuServices();

}  // namespace tickora
