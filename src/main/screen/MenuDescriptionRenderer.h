// The main screen models' menu descriptions as the interface layer's menus (and
// so as QMenus): the same titles, symbols, check marks, destructive look and
// inline groups; choosing an entry runs the description's handler.
#pragma once

#include <QMenu>

#include "main/state/MenuDescription.h"
#include "platform/ui/Menu.h"

namespace tickora {

class MenuDescriptionRenderer {
  public:
    static MenuPtr menuFromDescription(const MenuDescription& description);
    // Owned by `parent`.
    static QMenu* makeQMenu(const MenuDescription& description, QWidget* parent);
    // The other way: a menu some screen built as interface-layer elements, as a
    // description, so Qt-free models can hand it on; choosing runs the element's handler.
    static MenuDescription descriptionFromMenu(const Menu& menu);
    static MenuItem descriptionFromAction(const std::shared_ptr<MenuAction>& action);

  private:
    static MenuElementPtr element(const MenuItem& item);
};

}  // namespace tickora
