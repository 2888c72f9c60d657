#include "main/state/MenusAndPromptsPort.h"

#include "store/InstalledServices.h"

namespace tickora {

void MenusServices::install(MenusServices services) {
    InstalledServices<MenusServices>::install(std::move(services));
}

std::shared_ptr<const MenusServices> MenusServices::current() {
    return InstalledServices<MenusServices>::current();
}

}  // namespace tickora
