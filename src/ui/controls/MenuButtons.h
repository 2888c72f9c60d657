// Menu buttons: a button that opens its menu on the first tap, with the menu
// built again from the screen's current state each time it is about to open.
// A screen or view that owns menu buttons answers menuForType; the wiring holds
// it weakly, so a button never keeps its screen alive, and once the screen is
// gone the button keeps its last menu. The callback form (ButtonConfigurer)
// asks a callback instead.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ViewController.h"
#include "ui/controls/MenuType.h"

namespace tickora {

class MenuProviding {
  public:
    virtual ~MenuProviding() = default;
    // The menu for this button now; none keeps the menu the button has.
    virtual MenuPtr menuForType(MenuType type) = 0;
};

// The steps both forms share: show the menu as the primary action, take the
// menu now, and again each time the button's menu is about to open.
void wireMenuButton(Button* button, std::function<MenuPtr()> rebuildMenu);

// For a screen held by a shared pointer.
template <class Screen>
void configureMenuButton(const std::shared_ptr<Screen>& screen, Button* button, MenuType type) {
    std::weak_ptr<Screen> weak = screen;
    wireMenuButton(button, [weak, type]() -> MenuPtr {
        auto strong = weak.lock();
        return strong ? strong->menuForType(type) : nullptr;
    });
}

// For a view that provides menus.
template <class View>
void configureMenuButton(View* view, Button* button, MenuType type) {
    QPointer<QWidget> weak(view);
    wireMenuButton(button,
                   [weak, view, type]() -> MenuPtr { return weak ? view->menuForType(type) : nullptr; });
}

class ButtonConfigurer {
  public:
    // The controller and the type are not used: the callback builds the menu.
    static void configureButton(Button* button, ViewController* controller, MenuType type,
                                std::function<MenuPtr()> rebuildMenu);
};

}  // namespace tickora
