/*
 * Describes each sort order for the sort menus. Every case of the order's option traits gets its
 * raw value, its title, whether it offers a direction and the pair of direction labels.
 */
#include "ui/controls/MenuSortable.h"

namespace tickora {

namespace {

using Directions = std::pair<std::string, std::string>;
const Directions kAge{"Oldest First", "Newest First"};
const Directions kSize{"Lowest First", "Highest First"};
const Directions kLength{"Shortest First", "Longest First"};
const Directions kPlain{"Ascending", "Descending"};

struct DirectionRule {
    bool hasDirection;
    const Directions* titles;
};

// The titles are the settings' labels of the orders; the directions are the menu's.
template <class Order>
std::vector<SortOrderTexts> ordersWith(const std::vector<DirectionRule>& rules) {
    std::vector<SortOrderTexts> orders;
    std::size_t i = 0;
    for (const auto& order : OptionTraits<Order>::cases) {
        // Rules are matched to cases by position, so each list needs one rule per case, in case
        // order.
        const DirectionRule& rule = rules[i++];
        orders.push_back({order.rawValue, std::string(order.title), rule.hasDirection, *rule.titles});
    }
    return orders;
}

}  // namespace

std::vector<SortOrderTexts> MenuSortable<PresetSortBy>::allOrders() {
    // Six rules in case order; the fourth preset order offers no direction.
    return ordersWith<PresetSortBy>(
        {{true, &kAge}, {true, &kAge}, {true, &kSize}, {false, &kPlain}, {true, &kSize}, {true, &kLength}});
}

std::vector<SortOrderTexts> MenuSortable<PlaylistSortBy>::allOrders() {
    // Five rules; the third playlist order offers no direction and uses the plain pair.
    return ordersWith<PlaylistSortBy>(
        {{true, &kAge}, {true, &kAge}, {false, &kPlain}, {true, &kLength}, {true, &kLength}});
}

std::vector<SortOrderTexts> MenuSortable<GoalsSortBy>::allOrders() {
    // No goal order offers a direction; "Date" still names its pair.
    return ordersWith<GoalsSortBy>({{false, &kPlain}, {false, &kPlain}, {false, &kAge}, {false, &kPlain}});
}

}  // namespace tickora
