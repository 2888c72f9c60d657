// What a sort-order enumeration offers its sort menu: a title per order and,
// for the orders that have one, the titles of the two directions. One builder
// serves the presets', playlists' and goals' sort menus through it. The
// enumerations and the stored choices are the settings'; the menu texts are
// fixed here.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "preferences/MoreOptionEnumerations.h"

namespace tickora {

struct SortOrderTexts {
    std::int64_t rawValue;
    std::string menuTitle;
    bool hasDirection;
    std::pair<std::string, std::string> directionTitles;  // ascending, descending
};

template <class Order>
struct MenuSortable;

template <>
struct MenuSortable<PresetSortBy> {
    static std::vector<SortOrderTexts> allOrders();
};

template <>
struct MenuSortable<PlaylistSortBy> {
    static std::vector<SortOrderTexts> allOrders();
};

template <>
struct MenuSortable<GoalsSortBy> {
    static std::vector<SortOrderTexts> allOrders();
};

}  // namespace tickora
