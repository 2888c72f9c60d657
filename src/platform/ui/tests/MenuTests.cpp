// Menus render as QMenus in order, with state, inline groups and submenus, and a
// button whose menu is its primary action rebuilds it each time it opens.
#include <gtest/gtest.h>

#include <QMenu>

#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

// Each test needs only the application object.
class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override { uitest::ensureApplication(); }
};

// Hidden entries are left out, the inline group's items are listed in place after a section titled
// Order and closed by a separator, and More becomes a submenu whose Delete is disabled.
TEST_F(MenuTest, RendersEntriesStatesGroupsAndSubmenus) {
    std::vector<std::string> chosen;
    auto record = [&](MenuAction& a) { chosen.push_back(a.title); };
    auto menu = Menu::menuWithTitle(
        "Sort: BPM",
        {MenuAction::actionWithTitle("Recent", "", record),
         MenuAction::actionWithTitle("BPM", "", record, MenuAction::State::On),
         MenuAction::actionWithTitle("Hidden", "", record, MenuAction::State::Off, MenuAction::Hidden),
         Menu::menuWithTitle("Order",
                             {MenuAction::actionWithTitle("Lowest First", "arrow.up", record),
                              MenuAction::actionWithTitle("Highest First", "arrow.down", record)},
                             "", Menu::DisplayInline),
         Menu::menuWithTitle("More",
                             {MenuAction::actionWithTitle("Delete", "trash", record, MenuAction::State::Off,
                                                          MenuAction::Destructive | MenuAction::Disabled)})});
    QWidget host;
    QMenu* qmenu = menu->makeQMenu(&host);
    QStringList texts;
    // Untitled separators are written as "|" and everything else by its text, so the inline
    // group's closing separator shows in the list and its titled section shows as "Order".
    for (QAction* a : qmenu->actions()) texts << (a->isSeparator() && a->text().isEmpty() ? "|" : a->text());
    EXPECT_EQ(texts, (QStringList{"Recent", "BPM", "Order", "Lowest First", "Highest First", "|", "More"}));
    EXPECT_TRUE(qmenu->actions()[1]->isChecked());
    EXPECT_FALSE(qmenu->actions()[0]->isChecked());
    // Index 2 is the section header: a separator carrying the title "Order".
    EXPECT_TRUE(qmenu->actions()[2]->isSeparator()) << "a titled inline group opens with a section";
    QMenu* more = qmenu->actions().back()->menu();
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->actions().front()->isEnabled());

    // Index 4 is Highest First; triggering it passes its MenuAction to record.
    qmenu->actions()[4]->trigger();
    EXPECT_EQ(chosen, std::vector<std::string>{"Highest First"});
    EXPECT_EQ(menu->findAction("Delete")->isDestructive(), true);
}

// The provider runs on every open, so the second menu's item is titled by the second build;
// choosing either item counts.
TEST_F(MenuTest, MenuButtonRebuildsItsMenuEachTimeItOpens) {
    int builds = 0;
    int chosen = 0;
    Button button("Options");
    button.setShowsMenuAsPrimaryAction(true);
    button.addMenuProvider([&]() -> MenuPtr {
        ++builds;
        // Each build makes a new action titled with the number of builds so far.
        return Menu::menuWithTitle("", {MenuAction::actionWithTitle("Build " + std::to_string(builds), "",
                                                                    [&](MenuAction&) { ++chosen; })});
    });
    button.show();
    uitest::tap(&button);
    ASSERT_NE(button.openMenu(), nullptr);
    EXPECT_TRUE(uitest::chooseMenuItem("Build 1"));
    EXPECT_EQ(chosen, 1);
    uitest::tap(&button);
    EXPECT_TRUE(uitest::chooseMenuItem("Build 2")) << "the menu shows the current state";
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(chosen, 2);
}

// A provider returning nullptr leaves the menu set earlier in place.
TEST_F(MenuTest, ProviderWithoutMenuKeepsThePreviousOne) {
    Button button;
    button.setShowsMenuAsPrimaryAction(true);
    button.setMenu(Menu::menuWithTitle("", {MenuAction::actionWithTitle("Kept")}));
    button.addMenuProvider([]() -> MenuPtr { return nullptr; });
    button.show();
    uitest::tap(&button);
    EXPECT_TRUE(uitest::chooseMenuItem("Kept"));
}

}  // namespace
}  // namespace tickora
