// The builders every screen makes its pull-down menus and toolbar spacing from,
// and the three sort menus (presets, playlists, goals). Menus carry no
// identifiers or subtitles. A sort menu changes no setting itself: its handlers
// store the choice, and the menu shows it when it is next built.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Menu.h"
#include "ui/controls/MenuSortable.h"

namespace tickora {

class UIMenuHelpers {
  public:
    using ActionHandler = std::function<void(MenuAction&)>;
    using OrderHandler = std::function<void(std::int64_t rawValue)>;
    using DirectionHandler = std::function<void(bool ascending)>;

    static MenuActionPtr actionWithTitle(const std::string& title, const std::string& image,
                                         ActionHandler handler);
    static MenuActionPtr destructiveActionWithTitle(const std::string& title, const std::string& image,
                                                    ActionHandler handler);
    // A check mark when `on`.
    static MenuActionPtr menuActionWithTitle(const std::string& title, const std::string& image, bool on,
                                             ActionHandler handler);
    static MenuActionPtr separator();
    // What a screen offers when it has no menu at the moment.
    static MenuPtr starterMenu();
    static MenuPtr emptyMenuWithTitle(const std::string& title);
    static MenuPtr nothingSelectedMenu();
    static MenuPtr inlineMenuWithActions(std::vector<MenuElementPtr> actions);
    static MenuPtr inlineMenuWithTitle(const std::optional<std::string>& title,
                                       std::vector<MenuElementPtr> actions);
    // A submenu; the image is accepted and not shown, as the platform's builder does.
    static MenuPtr menuWithTitle(const std::string& title, const std::string& image,
                                 std::vector<MenuElementPtr> actions);
    static BarButtonItemPtr flexSpace();
    static BarButtonItemPtr spacerWithAmount(int points);

    // "Sort: <order>": every order (the current one checked), then for an order
    // with a direction an inline "Order" group of its two directions; the menu's
    // image is the current direction's arrow.
    static MenuPtr presetSortMenuWithCurrentSort(std::int64_t current, bool ascending,
                                                 OrderHandler actionHandler,
                                                 DirectionHandler ascendingDescendingHandler);
    static MenuPtr playlistSortMenuWithCurrentSort(std::int64_t current, bool ascending,
                                                   OrderHandler actionHandler,
                                                   DirectionHandler ascendingDescendingHandler);
    static MenuPtr goalsSortMenuWithCurrentSort(std::int64_t current, bool ascending,
                                                OrderHandler actionHandler,
                                                DirectionHandler ascendingDescendingHandler);

    static MenuPtr sortMenu(const std::vector<SortOrderTexts>& orders, std::int64_t current, bool ascending,
                            OrderHandler actionHandler, DirectionHandler ascendingDescendingHandler);
};

}  // namespace tickora
