/*
 * Builds menu actions, menus and toolbar spacers by forwarding to the platform's MenuAction, Menu
 * and BarButtonItem factories with fixed defaults: off state, no attributes and an empty image.
 * sortMenu turns a list of SortOrderTexts into a sort menu. The three named sort menus differ only
 * in the enumeration whose orders they take from MenuSortable. The menus hold copies of the
 * handlers they are given, and choosing an entry only calls them with the order's raw value or the
 * direction.
 */
#include "ui/controls/UIMenuHelpers.h"

#include <algorithm>

namespace tickora {

namespace {

// Each placeholder menu holds one action, untitled unless a title is given, so none of them is
// ever empty.
MenuPtr menuHoldingAnEmptyAction(const std::string& title, const std::string& actionTitle = {}) {
    return Menu::menuWithTitle(title, {MenuAction::actionWithTitle(actionTitle)});
}

}  // namespace

MenuActionPtr UIMenuHelpers::actionWithTitle(const std::string& title, const std::string& image,
                                             ActionHandler handler) {
    return MenuAction::actionWithTitle(title, image, std::move(handler));
}

MenuActionPtr UIMenuHelpers::destructiveActionWithTitle(const std::string& title, const std::string& image,
                                                        ActionHandler handler) {
    // Destructive actions always start in the off state.
    return MenuAction::actionWithTitle(title, image, std::move(handler), MenuAction::State::Off,
                                       MenuAction::Destructive);
}

MenuActionPtr UIMenuHelpers::menuActionWithTitle(const std::string& title, const std::string& image, bool on,
                                                 ActionHandler handler) {
    return MenuAction::actionWithTitle(title, image, std::move(handler),
                                       on ? MenuAction::State::On : MenuAction::State::Off);
}

MenuActionPtr UIMenuHelpers::separator() {
    // An empty title and image, with a handler that does nothing.
    return MenuAction::actionWithTitle("", "", [](MenuAction&) {});
}

MenuPtr UIMenuHelpers::starterMenu() {
    return menuHoldingAnEmptyAction("");
}

MenuPtr UIMenuHelpers::emptyMenuWithTitle(const std::string& title) {
    return menuHoldingAnEmptyAction(title);
}

MenuPtr UIMenuHelpers::nothingSelectedMenu() {
    return menuHoldingAnEmptyAction("Nothing Selected", "Nothing Selected");
}

MenuPtr UIMenuHelpers::inlineMenuWithActions(std::vector<MenuElementPtr> actions) {
    return inlineMenuWithTitle(std::nullopt, std::move(actions));
}

MenuPtr UIMenuHelpers::inlineMenuWithTitle(const std::optional<std::string>& title,
                                           std::vector<MenuElementPtr> actions) {
    // A missing title becomes an empty one, and DisplayInline shows the children in place in the
    // parent menu rather than as a submenu.
    return Menu::menuWithTitle(title.value_or(""), std::move(actions), "", Menu::DisplayInline);
}

MenuPtr UIMenuHelpers::menuWithTitle(const std::string& title, const std::string&,
                                     std::vector<MenuElementPtr> actions) {
    return Menu::menuWithTitle(title, std::move(actions));
}

BarButtonItemPtr UIMenuHelpers::flexSpace() {
    return BarButtonItem::flexibleSpace();
}

BarButtonItemPtr UIMenuHelpers::spacerWithAmount(int points) {
    return BarButtonItem::fixedSpace(points);
}

MenuPtr UIMenuHelpers::sortMenu(const std::vector<SortOrderTexts>& orders, std::int64_t current,
                                bool ascending, OrderHandler actionHandler,
                                DirectionHandler ascendingDescendingHandler) {
    // The first order with a matching raw value is the chosen one. If raw values repeat, the later
    // matches are still checked below, but their texts are never used.
    const auto found = std::find_if(orders.begin(), orders.end(), [current](const SortOrderTexts& order) {
        return order.rawValue == current;
    });
    // Only the enumeration's own values are offered as the current order; anything
    // else gets a menu with nothing checked and no direction.
    const SortOrderTexts* chosen = found != orders.end() ? &*found : nullptr;

    std::vector<MenuElementPtr> children;
    for (const auto& order : orders) {
        const std::int64_t raw = order.rawValue;
        children.push_back(
            menuActionWithTitle(order.menuTitle, "", raw == current, [actionHandler, raw](MenuAction&) {
                if (actionHandler) actionHandler(raw);
            }));
    }
    // Example with orders 0, 1 and 2, current 1 and ascending false. Order 1 is checked. If order
    // 1 has a direction, the group shows its first title with arrow.up unchecked and its second
    // with arrow.down checked, the title is "Sort: " plus order 1's menu title, and the image is
    // arrow.down. With current 7, nothing is checked, there is no group and no image, and the
    // title is just "Sort: ".
    const bool hasDirection = chosen && chosen->hasDirection;
    if (hasDirection) {
        // Makes one handler per direction, each passing its fixed flag to the direction handler if
        // one was given.
        auto pick = [ascendingDescendingHandler](bool up) {
            return [ascendingDescendingHandler, up](MenuAction&) {
                if (ascendingDescendingHandler) ascendingDescendingHandler(up);
            };
        };
        children.push_back(inlineMenuWithTitle(
            "Order",
            {menuActionWithTitle(chosen->directionTitles.first, "arrow.up", ascending, pick(true)),
             menuActionWithTitle(chosen->directionTitles.second, "arrow.down", !ascending, pick(false))}));
    }
    auto menu =
        Menu::menuWithTitle("Sort: " + (chosen ? chosen->menuTitle : std::string()), std::move(children));
    if (hasDirection) menu->image = ascending ? "arrow.up" : "arrow.down";
    return menu;
}

MenuPtr UIMenuHelpers::presetSortMenuWithCurrentSort(std::int64_t current, bool ascending,
                                                     OrderHandler actionHandler,
                                                     DirectionHandler ascendingDescendingHandler) {
    return sortMenu(MenuSortable<PresetSortBy>::allOrders(), current, ascending, std::move(actionHandler),
                    std::move(ascendingDescendingHandler));
}

MenuPtr UIMenuHelpers::playlistSortMenuWithCurrentSort(std::int64_t current, bool ascending,
                                                       OrderHandler actionHandler,
                                                       DirectionHandler ascendingDescendingHandler) {
    return sortMenu(MenuSortable<PlaylistSortBy>::allOrders(), current, ascending, std::move(actionHandler),
                    std::move(ascendingDescendingHandler));
}

MenuPtr UIMenuHelpers::goalsSortMenuWithCurrentSort(std::int64_t current, bool ascending,
                                                    OrderHandler actionHandler,
                                                    DirectionHandler ascendingDescendingHandler) {
    return sortMenu(MenuSortable<GoalsSortBy>::allOrders(), current, ascending, std::move(actionHandler),
                    std::move(ascendingDescendingHandler));
}

}  // namespace tickora
