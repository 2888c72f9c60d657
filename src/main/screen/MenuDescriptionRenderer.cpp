#include "main/screen/MenuDescriptionRenderer.h"

namespace tickora {

MenuElementPtr MenuDescriptionRenderer::element(const MenuItem& item) {
    if (item.isSubmenu()) {
        std::vector<MenuElementPtr> children;
        for (const MenuItem& child : item.children) children.push_back(element(child));
        return Menu::menuWithTitle(item.title, std::move(children), item.image,
                                   item.displayInline ? Menu::DisplayInline : Menu::None);
    }
    auto handler = item.handler;
    unsigned attributes = item.destructive ? MenuAction::Destructive : MenuAction::None;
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
    if (description.title.empty()) return Menu::menuWithTitle("", std::move(children), description.image);
    auto titled = Menu::menuWithTitle(description.title, std::move(children), "", Menu::DisplayInline);
    return Menu::menuWithTitle(description.title, {titled}, description.image);
}

QMenu* MenuDescriptionRenderer::makeQMenu(const MenuDescription& description, QWidget* parent) {
    return menuFromDescription(description)->makeQMenu(parent);
}

}  // namespace tickora
