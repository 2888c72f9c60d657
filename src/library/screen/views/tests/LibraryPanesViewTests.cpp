// The library screen's bars for each pane, the notes panel hiding the bar, and
// the playlists library opened over the library with the library's answers,
// in the main screen's pane, offscreen.
#include <QAbstractButton>

#include "LibraryScreenViewFixture.h"
#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/HelpPages.h"
#include "platform/data/UserDefaults.h"
#include "library/screen/LibraryPanes.h"
#include "platform/ui/NavigationController.h"
#include "playlists/views/LibraryPlaylistPages.h"
#include "playlists/views/SetlistPickerSheetViewController.h"

namespace tickora::testing {
namespace {

// Adds to LibraryScreenViewTest only the release of the shared coordinator and two checks on the
// bar's buttons.
class LibraryPanesViewTest : public LibraryScreenViewTest {
  protected:
    void TearDown() override {
        // Coordinator::shared outlives each test and one test sets it up with the tab's navigation
        // controller, so it is detached here before the base TearDown releases tabAndNav.
        Coordinator::shared().setupWith(nullptr);
        LibraryScreenViewTest::TearDown();
    }
    // Object names of the items that have a widget with a non-empty name; other items are skipped,
    // so a bar of a named help button and an unnamed item yields just {helpButton}.
    std::vector<std::string> identifiers(const std::vector<BarButtonItemPtr>& items) {
        std::vector<std::string> names;
        for (const auto& item : items)
            if (item->widget() && !item->widget()->objectName().isEmpty())
                names.push_back(item->widget()->objectName().toStdString());
        return names;
    }
    // The bar's buttons are shown, inside the window, side by side.
    void expectButtonsShown(const std::string& shot, const std::vector<BarButtonItem*>& buttons) {
        // The screenshot is saved before any check, so a misplaced button still leaves an image; a
        // failed ASSERT returns only from this helper.
        ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath(shot)));
        std::vector<QRect> rects;
        for (BarButtonItem* button : buttons) {
            ASSERT_TRUE(button && button->widget()) << shot;
            EXPECT_TRUE(button->widget()->isVisible()) << shot;
            rects.push_back(inWindow(button->widget()));
            EXPECT_TRUE(window->rect().contains(rects.back())) << shot;
        }
        // Each pair is compared once, with j above i: four buttons give six pairs.
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(rects[i].intersects(rects[j])) << shot;
    }
};

TEST_F(LibraryPanesViewTest, EachPaneShowsItsOwnBar) {
    // The help pages have addresses here (the settings may give them).
    Dictionary pages;
    // Each key maps to an address ending in the key itself; the dictionary is stored under
    // kHelpUrlsKey before show, so both panes' help buttons have a page.
    for (const char* key : {"URL_HelpLibrary", "URL_HelpActivePlaylist"})
        pages[key] = Value(std::string("https://help.example.org/") + key);
    UserDefaults::standardUserDefaults().setObject(Value(pages), kHelpUrlsKey);
    show(1280, 800);
    libraryScreen->showPresetsTable();
    settle();
    EXPECT_EQ(libraryScreen->title(), "Library");
    EXPECT_EQ(libraryScreen->navBar().helpKey, "URL_HelpLibrary");
    // The presets pane has only the named help button on the left and the add button first on the
    // right.
    EXPECT_EQ(identifiers(libraryScreen->navigationItem().leftBarButtonItems()), std::vector<std::string>{"helpButton"});
    EXPECT_EQ(libraryScreen->navigationItem().rightBarButtonItems().front().get(), libraryScreen->presetAddButton());
    expectButtonsShown("library_presets_bar_1280x800.png",
                       {libraryScreen->helpButtonItem(), libraryScreen->presetAddButton(),
                        libraryScreen->presetEllipsisButton()});

    auto playlist = playlistOf({{"Warm-up", 80}, {"Etude", 96}});
    libraryScreen->loadSetlistAndMakeActive(playlist, true);
    libraryScreen->showSetlistTable();
    settle();
    // The playlist pane clears the title and puts the back button before the title menu button.
    EXPECT_EQ(libraryScreen->title(), "");
    EXPECT_EQ(libraryScreen->navBar().helpKey, "URL_HelpActivePlaylist");
    const auto& left = libraryScreen->navigationItem().leftBarButtonItems();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].get(), libraryScreen->backButton());
    EXPECT_EQ(left[1].get(), libraryScreen->playlistTitleMenuButton());
    expectButtonsShown("library_playlist_bar_1280x800.png",
                       {libraryScreen->backButton(), libraryScreen->playlistTitleMenuButton(),
                        libraryScreen->playlistEllipsisButton(), libraryScreen->helpButtonItem()});
    // Sharing the playlist is anchored at the title button, above the screen's view.
    const auto anchor = libraryScreen->playlistTitleButtonRect();
    const QWidget* title = libraryScreen->playlistTitleMenuButton()->widget();
    // The anchor's third value matches the title widget's width and its second lies below zero.
    EXPECT_EQ(anchor[2], title->width());
    EXPECT_LT(anchor[1], 0.0);
}

// Without an address for its page (a build that names no website) the help
// button is not shown, rather than opening nothing.
TEST_F(LibraryPanesViewTest, TheHelpButtonShowsOnlyWithAPageToOpen) {
    // No help pages are stored at first, so the help widget exists but is hidden; showing the
    // presets pane again after storing one shows it, so visibility is decided again when the pane
    // is shown.
    show(1280, 800);
    libraryScreen->showPresetsTable();
    settle();
    ASSERT_TRUE(libraryScreen->helpButtonItem()->widget());
    EXPECT_FALSE(libraryScreen->helpButtonItem()->widget()->isVisible());
    Dictionary pages;
    pages["URL_HelpLibrary"] = Value(std::string("https://help.example.org/library"));
    UserDefaults::standardUserDefaults().setObject(Value(pages), kHelpUrlsKey);
    libraryScreen->showPresetsTable();
    settle();
    EXPECT_TRUE(libraryScreen->helpButtonItem()->widget()->isVisible());
}

TEST_F(LibraryPanesViewTest, OpenNotesOverThePlaylistHideTheBar) {
    show(1280, 800);
    // The fixture's helper opens the notes, and with them open the navigation bar is hidden;
    // closing them brings the bar back and clears the shared notes flag.
    showPlaylistWithNotes();
    auto navigation = libraryScreen->navigationController();
    ASSERT_TRUE(navigation);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    libraryScreen->showEyeNotes(false);
    settle();
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(TKState::isShowingEyeNotes());
}

TEST_F(LibraryPanesViewTest, ThePlaylistsLibraryAnswersTheLibraryAndCloses) {
    show(1280, 800);
    // The picker page and the library's playlist pages are registered, and the coordinator given
    // the tab's navigation controller, so that the back button's click can present the picker.
    SetlistPickerSheetViewController::registerPage();
    installLibraryPlaylistPages();
    Coordinator::shared().setupWith(tabAndNav->getNavigationController());
    auto first = playlistOf({{"Warm-up", 80}});
    // A second playlist, Encore, with one item, so the picker has another playlist to choose.
    auto second = Setlist::createSetlistWithName("Encore", *view);
    SetlistSong::createNewSetlistSongFor(second, bar("Finale", 140), -1);
    libraryScreen->loadSetlistAndMakeActive(first, true);
    libraryScreen->showSetlistTable();
    settle();

    auto* back = qobject_cast<QAbstractButton*>(libraryScreen->backButton()->widget());
    ASSERT_TRUE(back);
    back->click();
    settle();
    // The click presents a navigation controller whose top page is the picker, and the picker's
    // model reports the first playlist as loaded.
    auto presented = std::dynamic_pointer_cast<NavigationController>(
        tabAndNav->getNavigationController()->presentedViewController());
    ASSERT_TRUE(presented) << "the back button opens the playlists library without a history";
    auto manager = std::dynamic_pointer_cast<SetlistPickerSheetViewController>(presented->topViewController());
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->model().currentlyLoadedSetlist(), first);
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("library_playlists_library_1280x800.png")));

    // Choosing a playlist reaches the library's loading and closes the page.
    bool chose = false;
    // Walks every section and row for Encore and selects it through the model rather than a click;
    // break leaves the row loop and the !chose test stops the section loop.
    for (std::size_t s = 0; s < manager->model().numberOfSections() && !chose; ++s)
        for (int row = 0; row < manager->tableView()->numberOfRowsInSection(int(s)); ++row)
            if (manager->model().setlistAt(IndexPath{int(s), row}) == second) {
                manager->model().didSelectRowAtIndexPath(IndexPath{int(s), row});
                chose = true;
                break;
            }
    ASSERT_TRUE(chose);
    settle();
    // The queue is moved on by 1.0 so the load and the page's closing have run even if queued with
    // a delay.
    mainQueue->advance(1.0);
    settle();
    EXPECT_EQ(app().currentlyLoadedSetlist(), second);
    // The first playlist's creation date is recorded as the previous playlist; dateCreated is
    // dereferenced, so it must be set.
    EXPECT_EQ(libraryScreen->model().playlistLoading().previousSetlists(), std::vector<Date>{*first->dateCreated()});
    EXPECT_FALSE(tabAndNav->getNavigationController()->presentedViewController());
}

}  // namespace
}  // namespace tickora::testing
