// Every entry of the playlists' own menus, walked one by one: the playlists
// library's ellipsis menu on the real screen, the back-button menu over the
// link history (as described and as rendered and read back, the way the
// library's installed service hands it on), and the new-playlist menu the
// playlists give the library. Each entry must, chosen, change what the screen
// lists or how, open something, or reach the handler it was built with.
#include <gtest/gtest.h>

#include <QMenu>

#include "PlaylistViewsFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/testing/UITesting.h"
#include "main/screen/MenuDescriptionRenderer.h"
#include "main/state/tests/MenuWalk.h"
#include "platform/ui/NavigationController.h"
#include "playlists/PlaylistLinkHistory.h"
#include "playlists/PlaylistManagerModel.h"
#include "playlists/PlaylistMenuFactory.h"
#include "playlists/views/PlaylistLinkHistoryMenu.h"
#include "playlists/views/SetlistPickerSheetViewController.h"
#include "preferences/Preferences.h"
#include "preferences/Prefs.h"

namespace tickora::testing {
namespace {

// Shared preferences are reset at both ends because the ellipsis test writes the sort prefs.
// Labels live in memory, not in the store.
class PlaylistViewsMenusTableTest : public PlaylistViewsFixture {
  protected:
    void SetUp() override {
        PlaylistViewsFixture::SetUp();
        Preferences::resetSharedForTesting();
        PlaylistLinkHistory::shared().clearHistory();
    }
    void TearDown() override {
        // The screen is released before the base TearDown drops the window.
        screen.reset();
        PlaylistLinkHistory::shared().clearHistory();
        PlaylistViewsFixture::TearDown();
        // Reset again after the base TearDown, so prefs written during teardown do not reach the
        // next test.
        Preferences::resetSharedForTesting();
    }

    std::shared_ptr<PlaylistLabelFilter> labels = PlaylistLabelFilter::inMemory();
    std::shared_ptr<SetlistPickerSheetViewController> screen;
};

// The menu as the user opens it: a click on the ellipsis button, then each
// entry of the QMenu it drops, sub-menus and inline groups included.
TEST_F(PlaylistViewsMenusTableTest, EveryEntryOfTheLibrarysEllipsisMenuDoesSomething) {
    // Three playlists, each with one item, saved so the library has rows to list.
    for (const char* name : {"Alpha", "Beta", "Gamma"}) item(playlist(name), "x");
    ASSERT_TRUE(view->save().ok());
    // Rebuilds the screen from scratch. It drops the old screen and window, settles so deferred
    // deletes run, fixes the sort prefs, and presents a browse-mode model at 1280×800. Each entry
    // is therefore judged from the same starting state.
    const auto arrange = [this] {
        screen.reset();
        window.reset();
        settleMain();
        Prefs::setPlaylistSortBy(2);
        Prefs::setPlaylistSortAscending(true);
        auto model = std::make_unique<PlaylistManagerModel>(PlaylistManagerMode::browse, view, labels);
        screen = std::make_shared<SetlistPickerSheetViewController>(std::move(model));
        show(std::make_shared<NavigationController>(screen), QSize(1280, 800));
    };
    // An entry counts as doing something when this string changes. Since arrange sets sort-by to 2
    // and ascending to true, the middle fields start as "2/1", and choosing another sort changes
    // them.
    const auto trace = [this] {
        PlaylistManagerModel& m = screen->model();
        return std::to_string(m.isEditing()) + "/" + std::to_string(m.isViewingHiddenItems()) + "/" +
               std::to_string(Prefs::playlistSortBy()) + "/" + std::to_string(Prefs::playlistSortAscending()) +
               "/" + std::to_string(screen->presentedViewController() != nullptr);
    };
    // The entries of the open menu, depth-first.
    const auto entriesOfOpenMenu = [this]() -> std::vector<QAction*> {
        // The button is found by object name. A missing button or menu returns an empty list,
        // which fails the count checks.
        auto* button = qobject_cast<Button*>(window->findChild<QWidget*>("ellipsisButton"));
        if (!button) return {};
        button->click();
        settleMain();
        QMenu* menu = button->openMenu();
        if (!menu) return {};
        std::vector<QAction*> out;
        // Submenus are descended and separators skipped, so only leaf entries are counted.
        std::function<void(QMenu*)> walk = [&](QMenu* m) {
            for (QAction* action : m->actions()) {
                if (action->menu()) walk(action->menu());
                else if (!action->isSeparator()) out.push_back(action);
            }
        };
        walk(menu);
        return out;
    };
    arrange();
    // The count comes from one fresh screen. Every later pass rebuilds the screen and asserts the
    // same count, so index i names the same entry each time.
    const std::size_t count = entriesOfOpenMenu().size();
    EXPECT_GE(count, 10u);
    std::vector<std::string> silent;
    for (std::size_t i = 0; i < count; ++i) {
        arrange();
        const auto entries = entriesOfOpenMenu();
        ASSERT_EQ(entries.size(), count);
        QAction* entry = entries[i];
        const std::string title = entry->text().toStdString();
        // An entry that is already ticked can leave the state unchanged, so it is not reported as
        // silent.
        const bool wasTicked = entry->isChecked();
        const std::string before = trace();
        uitest::chooseMenuItem(title);
        settleMain();
        if (!wasTicked && trace() == before) silent.push_back(title);
        // Dismissed without animation, so the next rebuild starts with nothing presented.
        if (auto presented = screen->presentedViewController()) presented->dismiss(false);
        settleMain();
    }
    EXPECT_TRUE(silent.empty()) << ::testing::PrintToString(silent);
}

TEST_F(PlaylistViewsMenusTableTest, EveryEntryOfTheBackMenuLoadsAPlaylistOrOpensTheLibrary) {
    std::vector<std::shared_ptr<Setlist>> made;
    double seconds = 300000;
    // The creation dates are consecutive, and C (made.back()) is the current playlist in both
    // builds.
    for (const char* name : {"A", "B", "C"}) {
        auto s = playlist(name);
        s->setDateCreated(Date::fromTimeIntervalSince1970(seconds++));
        made.push_back(s);
    }
    int loads = 0, libraries = 0;
    // The history is refilled with A, B and C before each entry is chosen.
    const auto arrange = [&] {
        auto& history = PlaylistLinkHistory::shared();
        history.clearHistory();
        for (const auto& s : made) history.addSetlistToRecents(*s);
    };
    // The trace holds the load count, the library count and the history size, so a load that trims
    // the history also registers.
    const auto trace = [&] {
        return std::to_string(loads) + "/" + std::to_string(libraries) + "/" +
               std::to_string(PlaylistLinkHistory::shared().playlists().size());
    };
    const auto load = [&](Date) { ++loads; };
    const auto showAll = [&] { ++libraries; };
    // The direct description and the rendered menu read back must both pass the same walk.
    const std::vector<std::pair<std::string, std::function<MenuItem()>>> ways = {
        {"described",
         [&] {
             return PlaylistLinkHistoryMenu::menuDescriptionWithCurrentSetlist(PlaylistLinkHistory::shared(),
                                                                               *made.back(), load, showAll);
         }},
        {"rendered and read back",
         [&] {
             auto menu = PlaylistLinkHistoryMenu::createMenuWithCurrentSetlist(PlaylistLinkHistory::shared(),
                                                                               *made.back(), load, showAll);
             return MenuDescriptionRenderer::descriptionFromMenu(*menu);
         }},
    };
    for (const auto& wayEntry : ways) {
        const auto& way = wayEntry.first;
        const auto& build = wayEntry.second;
        MenuWalk walk{arrange, trace, {}, {}};
        std::size_t entries = 0;
        // The builder records how many actions the last built menu had.
        const auto silent = walk.silentEntries([&]() -> std::optional<MenuItem> {
            MenuItem menu = build();
            entries = menu.actions().size();
            return menu;
        });
        EXPECT_EQ(entries, 3u) << way << ": the two earlier playlists and the library";
        EXPECT_TRUE(silent.empty()) << way << ": " << ::testing::PrintToString(silent);
    }
}

TEST_F(PlaylistViewsMenusTableTest, EveryEntryOfTheNewPlaylistMenuReachesItsHandler) {
    int handled = 0, completions = 0;
    // Each call returns a new closure, and all of them increment the same handled counter.
    const auto count = [&handled] { return [&handled] { ++handled; }; };
    // Nothing needs arranging. The trace joins the handler and completion counters.
    MenuWalk walk{[] {}, [&] { return std::to_string(handled) + "/" + std::to_string(completions); }, {}, {}};
    const auto silent = walk.silentEntries([&]() -> std::optional<MenuItem> {
        return PlaylistMenuFactory::createPlaylistMenuWithNewPlaylistHandler(count(), count(), count(), count(),
                                                                            [&completions] { ++completions; });
    });
    EXPECT_TRUE(silent.empty()) << ::testing::PrintToString(silent);
    // Across the whole walk the four handlers fire four times in total, while completion fires
    // three times.
    EXPECT_EQ(handled, 4);
    EXPECT_EQ(completions, 3) << "browsing the examples opens something else, not a new playlist";
}

}  // namespace
}  // namespace tickora::testing
