/*
 * Converts the models' menu descriptions into interface-layer `Menu` and `MenuAction` trees and
 * back again. `element` recurses through submenus. `menuFromDescription` wraps a titled menu so
 * that its title heads an inline section. The reverse path, `descriptionFromMenu` and
 * `descriptionFromAction`, drops hidden actions and turns disabled ones into items without a
 * handler that carry a reason. The reason travels as the action's subtitle in both directions, so
 * a disabled entry keeps its explanation through a round trip.
 */
#include "main/screen/MenuDescriptionRenderer.h"

namespace tickora {

MenuElementPtr MenuDescriptionRenderer::element(const MenuItem& item) {
    if (item.isSubmenu()) {
        std::vector<MenuElementPtr> children;
        // Recurses, so nested descriptions become equally nested menus; inline submenus keep the
        // `DisplayInline` option.
        for (const MenuItem& child : item.children) children.push_back(element(child));
        return Menu::menuWithTitle(item.title, std::move(children), item.image,
                                   item.displayInline ? Menu::DisplayInline : Menu::None);
    }
    // The handler is copied into the action's closure, which checks it for null, so an item
    // without a handler shows but does nothing when chosen.
    auto handler = item.handler;
    unsigned attributes = item.destructive ? MenuAction::Destructive : MenuAction::None;
    // Disabled is added to the destructive flag rather than replacing it, so an entry can be both.
    if (item.isDisabled()) attributes |= MenuAction::Disabled;
    auto action = MenuAction::actionWithTitle(
        item.title, item.image,
        [handler](MenuAction&) {
            if (handler) handler();
        },
        item.checked ? MenuAction::State::On : MenuAction::State::Off, attributes);
    // The reason shows as the greyed entry's tip.
    action->subtitle = item.disabledReason;
    return action;
}

// A menu's title heads its entries ("Rhythm 1"), as the platform's menus show it.
MenuPtr MenuDescriptionRenderer::menuFromDescription(const MenuDescription& description) {
    std::vector<MenuElementPtr> children;
    for (const MenuItem& child : description.children) children.push_back(element(child));
    // An untitled description becomes a plain menu holding the entries directly.
    if (description.title.empty()) return Menu::menuWithTitle("", std::move(children), description.image);
    // For "Rhythm 1" with entries A and B, the result is an outer menu "Rhythm 1" holding an
    // inline menu "Rhythm 1" that holds A and B. The outer one carries the image; the inner one
    // draws the title over the entries.
    auto titled = Menu::menuWithTitle(description.title, std::move(children), "", Menu::DisplayInline);
    return Menu::menuWithTitle(description.title, {titled}, description.image);
}

QMenu* MenuDescriptionRenderer::makeQMenu(const MenuDescription& description, QWidget* parent) {
    return menuFromDescription(description)->makeQMenu(parent);
}

MenuItem MenuDescriptionRenderer::descriptionFromAction(const std::shared_ptr<MenuAction>& action) {
    // The handler keeps the action alive through its shared pointer and runs `perform` on it.
    MenuItem item = MenuItem::action(action->title, action->image, [action] { action->perform(); });
    item.checked = action->state == MenuAction::State::On;
    item.destructive = action->isDestructive();
    if (action->isDisabled()) {
        // A disabled action loses its handler. It takes its reason from the subtitle, or "Not
        // available" when the subtitle is empty.
        item.handler = nullptr;
        item.disabledReason = action->subtitle.empty() ? std::string("Not available") : action->subtitle;
    }
    return item;
}

MenuDescription MenuDescriptionRenderer::descriptionFromMenu(const Menu& menu) {
    std::vector<MenuItem> children;
    for (const auto& element : menu.children) {
        // Submenus are always converted, whatever their visibility; only actions are checked for
        // being hidden.
        if (auto sub = std::dynamic_pointer_cast<Menu>(element)) {
            MenuItem child = descriptionFromMenu(*sub);
            children.push_back(std::move(child));
        } else if (auto action = std::dynamic_pointer_cast<MenuAction>(element); action && !action->isHidden()) {
            children.push_back(descriptionFromAction(action));
        }
    }
    // The result is itself a submenu item, so nested menus nest again and keep their inline flag.
    MenuItem item = MenuItem::submenu(menu.title, menu.image, std::move(children));
    item.displayInline = menu.isInline();
    return item;
}

}  // namespace tickora
