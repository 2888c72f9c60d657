// The shared menu builders, the sort menus and the wiring of menu buttons.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/controls/MenuButtons.h"
#include "ui/controls/MenuType.h"
#include "ui/controls/UIMenuHelpers.h"

namespace tickora {
namespace {

// Collects the titles of the menu's direct children in order; a nested group adds only its own
// title.
std::vector<std::string> titles(const Menu& menu) {
    std::vector<std::string> result;
    for (const auto& child : menu.children) result.push_back(child->title);
    return result;
}

// Keeps the titles of direct children that are actions in the On state; submenus fail the cast and
// are skipped.
std::vector<std::string> checked(const Menu& menu) {
    std::vector<std::string> result;
    for (const auto& child : menu.children) {
        if (auto action = std::dynamic_pointer_cast<MenuAction>(child);
            action && action->state == MenuAction::State::On)
            result.push_back(action->title);
    }
    return result;
}

// Returns the first direct submenu titled "Order", or null when there is none.
std::shared_ptr<Menu> orderGroup(const Menu& menu) {
    for (const auto& child : menu.children) {
        if (auto group = std::dynamic_pointer_cast<Menu>(child); group && group->title == "Order")
            return group;
    }
    return nullptr;
}

// Raw order 2 is BPM, the third entry, and false means descending. So the title names BPM, the
// image points down and "Highest First" is the checked direction.
TEST(SortMenuTest, PresetsByBpmDescendingShowTheOrderGroupWithHighestFirstOn) {
    std::vector<std::int64_t> orders;
    std::vector<bool> directions;
    auto menu = UIMenuHelpers::presetSortMenuWithCurrentSort(
        2, false, [&](std::int64_t raw) { orders.push_back(raw); },
        [&](bool up) { directions.push_back(up); });
    EXPECT_EQ(menu->title, "Sort: BPM");
    EXPECT_EQ(menu->image, "arrow.down");
    EXPECT_FALSE(menu->isInline());
    EXPECT_EQ(titles(*menu), (std::vector<std::string>{"Recent", "Created", "BPM", "A-Z", "Time Signature",
                                                       "Song Length", "Order"}));
    EXPECT_EQ(checked(*menu), std::vector<std::string>{"BPM"});
    auto group = orderGroup(*menu);
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->isInline());
    EXPECT_EQ(titles(*group), (std::vector<std::string>{"Lowest First", "Highest First"}));
    EXPECT_EQ(checked(*group), std::vector<std::string>{"Highest First"});
    EXPECT_EQ(group->children[0]->image, "arrow.up");
    EXPECT_EQ(group->children[1]->image, "arrow.down");

    // Choosing the current order still calls the order callback, so orders collects 2 and then 4
    // (Time Signature is fifth). Lowest First goes only to the direction callback, with true.
    menu->findAction("BPM")->perform();  // the current order still reports
    menu->findAction("Time Signature")->perform();
    menu->findAction("Lowest First")->perform();
    EXPECT_EQ(orders, (std::vector<std::int64_t>{2, 4}));
    EXPECT_EQ(directions, std::vector<bool>{true});
}

// Here order 3 (A-Z) takes no direction: no image, six children and no Order group, even though
// ascending is true.
TEST(SortMenuTest, OrdersWithoutADirectionHaveNoOrderGroupAndNoImage) {
    auto byName = UIMenuHelpers::presetSortMenuWithCurrentSort(3, true, {}, {});
    EXPECT_EQ(byName->title, "Sort: A-Z");
    EXPECT_EQ(byName->image, "");
    EXPECT_EQ(byName->children.size(), 6u);
    EXPECT_EQ(checked(*byName), std::vector<std::string>{"A-Z"});
    EXPECT_FALSE(orderGroup(*byName));

    // For playlists, order 3 has a direction, so ascending shows arrow.up and checks "Shortest
    // First".
    auto playlists = UIMenuHelpers::playlistSortMenuWithCurrentSort(3, true, {}, {});
    EXPECT_EQ(playlists->image, "arrow.up");
    ASSERT_TRUE(orderGroup(*playlists));
    EXPECT_EQ(checked(*orderGroup(*playlists)), std::vector<std::string>{"Shortest First"});

    // Goal sorting offers four orders and shows no image in either direction.
    for (bool ascending : {true, false}) {
        auto goals = UIMenuHelpers::goalsSortMenuWithCurrentSort(2, ascending, {}, {});
        EXPECT_EQ(titles(*goals), (std::vector<std::string>{"Manual", "Name", "Date", "Complete"}));
        EXPECT_EQ(goals->image, "");
    }
}

TEST(MenuHelpersTest, PlaceholdersAndInlineGroups) {
    // A missing title becomes an empty string on an inline group.
    auto inlineMenu = UIMenuHelpers::inlineMenuWithTitle(std::nullopt, {UIMenuHelpers::separator()});
    EXPECT_TRUE(inlineMenu->isInline());
    EXPECT_EQ(inlineMenu->title, "");
    // The placeholder menu repeats its title as its single child.
    auto nothing = UIMenuHelpers::nothingSelectedMenu();
    EXPECT_EQ(nothing->title, "Nothing Selected");
    EXPECT_EQ(titles(*nothing), std::vector<std::string>{"Nothing Selected"});
    EXPECT_EQ(titles(*UIMenuHelpers::starterMenu()), std::vector<std::string>{""});
    auto destructive = UIMenuHelpers::destructiveActionWithTitle("Delete", "trash", {});
    EXPECT_TRUE(destructive->isDestructive());
}

// Known types map to fixed names after the "menu " prefix, while 20, 21 and -1 all get the bare
// prefix.
TEST(MenuTrackerTest, TrackingDescriptionsByMenuType) {
    struct Case {
        int type;
        std::string description;
    };
    for (const auto& c : {Case{0, "menu Pattern Title"}, Case{15, "menu Quick Access"},
                          Case{19, "menu PracticeEventLogEllipsis"}, Case{20, "menu "}, Case{21, "menu "},
                          Case{-1, "menu "}}) {
        EXPECT_EQ(MenuTracker::trackingDescriptionForMenuType(c.type), c.description) << c.type;
    }
}

// Stub provider that answers only QuickAccess, and only while answers is set. It counts each build
// and uses the current title, so a rebuild is visible.
struct Screen : MenuProviding {
    int builds = 0;
    std::string title = "First";
    bool answers = true;
    MenuPtr menuForType(MenuType type) override {
        if (type != MenuType::QuickAccess || !answers) return nullptr;
        ++builds;
        return Menu::menuWithTitle(title, {MenuAction::actionWithTitle("Load")});
    }
};

// Configuring builds the menu at once and makes it the button's primary action.
TEST(MenuButtonTest, MenuIsRebuiltEachTimeItOpensAndKeptOnceTheScreenIsGone) {
    uitest::ensureApplication();
    auto screen = std::make_shared<Screen>();
    Button button;
    configureMenuButton(screen, &button, MenuType::QuickAccess);
    EXPECT_TRUE(button.showsMenuAsPrimaryAction());
    ASSERT_TRUE(button.menu());
    EXPECT_EQ(button.menu()->title, "First");

    screen->title = "Second";
    // Each click asks the provider again, so the renamed title appears.
    button.click();
    EXPECT_EQ(button.menu()->title, "Second");
    if (button.openMenu()) button.openMenu()->close();

    // No answer keeps the menu; nor does a screen that has gone.
    screen->answers = false;
    button.click();
    EXPECT_EQ(button.menu()->title, "Second");
    if (button.openMenu()) button.openMenu()->close();
    // Once the last shared pointer to the screen is dropped, the button keeps showing the last
    // menu it built.
    screen.reset();
    button.click();
    EXPECT_EQ(button.menu()->title, "Second");
    if (button.openMenu()) button.openMenu()->close();

    int calls = 0;
    Button other;
    // With no provider, the closure builds the menu: once during configuration and again on each
    // click, as calls going 1 then 2 shows.
    ButtonConfigurer::configureButton(&other, nullptr, MenuType::PresetAdd, [&] {
        ++calls;
        return UIMenuHelpers::emptyMenuWithTitle("Add");
    });
    EXPECT_EQ(calls, 1);
    other.click();
    EXPECT_EQ(calls, 2);
    if (other.openMenu()) other.openMenu()->close();
}

}  // namespace
}  // namespace tickora
