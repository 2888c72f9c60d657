// The library's menus on the real screen: a right-click and a long press on a
// playlist row open the item menu for that row, the select-mode actions button
// opens it for the selection, and the control strip's buttons open their
// menus. Screenshots show each open menu over the window.
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

#include "LibraryScreenViewFixture.h"
#include "library/screen/LibraryItemMenus.h"
#include "library/screen/LibraryPlaylistMenus.h"
#include "library/screen/LibraryRowMenus.h"
#include "library/screen/views/LibraryScreenViewController.h"
#include "main/screen/MenuDescriptionRenderer.h"
#include "main/state/TKState.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora::testing {
namespace {

class LibraryMenusViewTest : public LibraryScreenViewTest {
  protected:
    // The window with the open menu drawn where it pops up.
    bool saveWithMenu(QMenu* menu, const std::string& name) {
        QPixmap shot = window->grab();
        QPainter painter(&shot);
        painter.drawPixmap(menu->pos() - window->mapToGlobal(QPoint(0, 0)), menu->grab());
        painter.end();
        return shot.save(QString::fromStdString(uitest::screenshotPath(name)));
    }
    QRect menuInWindow(QMenu* menu) const {
        return QRect(menu->pos() - window->mapToGlobal(QPoint(0, 0)), menu->size());
    }
    static QStringList texts(QMenu* menu) {
        QStringList out;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) out << action->text();
        return out;
    }
    // The window with three items loaded and the playlist shown.
    Setlist::Ptr showThreeItems() {
        show(1280, 800);
        auto playlist = playlistOf({{"Warm-up", 80}, {"Etude", 96}, {"Song", 120}});
        libraryScreen->loadSetlistAndMakeActive(playlist, true);
        libraryScreen->showSetlistTable();
        settle();
        mainQueue->runPending();
        settle();
        return playlist;
    }
};

TEST_F(LibraryMenusViewTest, ARightClickOnAPlaylistRowOpensItsItemMenuBesideTheRow) {
    auto playlist = showThreeItems();
    TableView* table = libraryScreen->mTableViewSetlist();
    const QRect row = table->rectForRowAtIndexPath(IndexPath::indexPathForRow(1, 0));
    ASSERT_TRUE(table->showContextMenuForRow(IndexPath::indexPathForRow(1, 0), row.center()));
    settle();
    QMenu* menu = table->openMenu();
    ASSERT_TRUE(menu);
    const QStringList shown = texts(menu);
    // Headed by the item's name; the row became the selection.
    EXPECT_EQ(menu->actions().front()->text(), "Etude");
    EXPECT_TRUE(shown.contains(kDeleteAction));
    EXPECT_TRUE(shown.contains(kSelectRowEntry));
    EXPECT_EQ(libraryScreen->model().state().selectedSetlistSongs,
              (std::vector<SetlistSong::Ptr>{playlist->setlistSongAtIndexPath(1)}));
    ASSERT_TRUE(saveWithMenu(menu, "library_item_context_menu_1280x800.png"));
    const QRect placed = menuInWindow(menu);
    EXPECT_TRUE(window->rect().contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                                 << placed.height();
    EXPECT_GE(placed.width(), 150);
    menu->close();
    settle();
}

// With several items chosen in select mode, a right-click shows their count
// above the menu.
TEST_F(LibraryMenusViewTest, SeveralChosenItemsShowTheirCountAboveTheRowMenu) {
    auto playlist = showThreeItems();
    libraryScreen->model().modes().editTouched();
    settle();
    libraryScreen->model().state().selectedSetlistSongs = {playlist->setlistSongAtIndexPath(0),
                                                           playlist->setlistSongAtIndexPath(1)};
    TableView* table = libraryScreen->mTableViewSetlist();
    const QRect row = table->rectForRowAtIndexPath(IndexPath::indexPathForRow(2, 0));
    ASSERT_TRUE(table->showContextMenuForRow(IndexPath::indexPathForRow(2, 0), row.center()));
    settle();
    QMenu* menu = table->openMenu();
    ASSERT_TRUE(menu);
    auto* head = qobject_cast<QWidgetAction*>(menu->actions().front());
    ASSERT_TRUE(head && head->defaultWidget());
    EXPECT_EQ(uitest::labelText(head->defaultWidget(), "2 items selected"), "2 items selected");
    ASSERT_TRUE(saveWithMenu(menu, "library_items_context_menu_preview_1280x800.png"));
    EXPECT_TRUE(window->rect().contains(menuInWindow(menu)));
    menu->close();
    settle();
}

TEST_F(LibraryMenusViewTest, TheActionsButtonOpensTheItemMenuForTheSelection) {
    show(1280, 800);
    auto playlist = playlistOf({{"Warm-up", 80}, {"Etude", 96}, {"Song", 120}, {"Coda", 100}});
    libraryScreen->loadSetlistAndMakeActive(playlist, true);
    libraryScreen->showSetlistTable();
    settle();
    libraryScreen->model().modes().editTouched();
    settle();
    auto& selected = libraryScreen->model().state().selectedSetlistSongs;
    selected = {playlist->setlistSongAtIndexPath(0), playlist->setlistSongAtIndexPath(2)};
    MenuItem described = libraryScreen->model().operations().playlistMenu();
    EXPECT_EQ(described.title, "2 items");
    auto rendered = MenuDescriptionRenderer::makeQMenu(described, window.get());
    rendered->popup(window->mapToGlobal(QPoint(700, 120)));
    settle();
    const QStringList shown = texts(rendered);
    EXPECT_LT(shown.indexOf(kSelectAllBetween), shown.indexOf(kChainPresetsTogether));
    ASSERT_TRUE(saveWithMenu(rendered, "library_item_menu_two_items_1280x800.png"));
    EXPECT_TRUE(window->rect().contains(menuInWindow(rendered)));
    rendered->close();

    // The strip's duplicate button opens its menu; with nothing chosen it only says so, greyed.
    selected.clear();
    TKState::setIsInLibrarySelectMode(false);
    Button* duplicate = libraryScreen->playlistControlStrip()->button(PlaylistPanelButton::duplicatePlaylistItemButton);
    ASSERT_TRUE(duplicate);
    duplicate->click();
    settle();
    QMenu* hint = duplicate->openMenu();
    ASSERT_TRUE(hint);
    ASSERT_FALSE(hint->actions().isEmpty());
    QAction* only = nullptr;
    for (QAction* action : hint->actions())
        if (!action->isSeparator() && action->text() == QString(kNothingSelectedHint) && !action->isEnabled()) only = action;
    EXPECT_TRUE(only) << texts(hint).join("|").toStdString();
    hint->close();
    settle();
}

}  // namespace
}  // namespace tickora::testing
