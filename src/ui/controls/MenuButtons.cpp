#include "ui/controls/MenuButtons.h"

namespace tickora {

void wireMenuButton(Button* button, std::function<MenuPtr()> rebuildMenu) {
    if (!button || !rebuildMenu) return;
    button->setShowsMenuAsPrimaryAction(true);
    if (MenuPtr menu = rebuildMenu()) button->setMenu(menu);
    // The button asks again just before its menu opens; no answer keeps the old menu.
    button->addMenuProvider(std::move(rebuildMenu));
}

void ButtonConfigurer::configureButton(Button* button, ViewController*, MenuType,
                                       std::function<MenuPtr()> rebuildMenu) {
    wireMenuButton(button, std::move(rebuildMenu));
}

}  // namespace tickora
