// The playlists library screen: the real widget at 1280 x 800 with sections,
// the loaded row and the filter bar; the insert-link mode's toolbar; the
// filter bar's text; and the "Playlists Library" page reaching the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QWidgetAction>

#include "PlaylistViewsFixture.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/MakerWebsite.h"
#include "library/manage/views/FindReplaceTextViewController.h"
#include "library/screen/LibraryScreenServices.h"
#include "library/screen/views/TagsToFilterOnViewController.h"
#include "main/state/AppData.h"
#include "messaging/TKTipManager.h"
#include "messaging/TKToolTip.h"
#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Toolbar.h"
#include "playlists/tests/RecordingPlaylistManager.h"
#include "playlists/views/EyeNotesFontSizeViewController.h"
#include "playlists/views/LibraryPlaylistPages.h"
#include "playlists/views/PresetPlaylistPickerViewController.h"
#include "playlists/views/SetlistPickerSheetViewController.h"
#include "playlists/views/TagListView.h"
#include "preferences/Preferences.h"
#include "preferences/Prefs.h"
#include "store/SystemTags.h"
#include "store/Tag.h"
#include "store/TagForPlaylists.h"
#include "ui/TKStyledCustomViews/MyPopTipView.h"
#include "ui/TKStyledCustomViews/SegmentedControlFactory.h"
#include "ui/TKStyledCustomViews/StyledBars.h"
#include "ui/controls/ProgressDisplays.h"

namespace tickora::testing {
namespace {

// Tests drive the playlists library sheet (SetlistPickerSheetViewController) and nearby playlist
// screens: the label list, the preset/playlist picker and the notes text-size popup. SetUp seeds
// five named playlists with one item each, names the fixture's loaded playlist "Gig" and saves, so
// every model reads the same six playlists. open() builds a model for a mode with the in-memory
// label filter, marks Gig as loaded, and shows the sheet in a navigation controller at 1280 x 800.
// Tests advance the fake main queue and call settleMain before checking layout, model state,
// hand-overs and screenshots. Preferences, registry entries and hand-over openers that a test
// changes are reset by SetUp/TearDown or at the end of that test.
class PlaylistsLibraryScreenTest : public PlaylistViewsFixture {
  protected:
    // Resets the shared preferences before storing sort choice 2, so a value left by an earlier
    // test cannot change the order the lists are built in.
    void SetUp() override {
        PlaylistViewsFixture::SetUp();
        Preferences::resetSharedForTesting();
        Prefs::setPlaylistSortBy(2);
        // Named as the user names them, so each gets its first letter (the A-Z sections).
        for (const char* name : {"Alpha", "Beta", "Blues", "Chops", "Drums"}) {
            // playlist() creates the playlist in the fixture's context; setNameForSetlist then
            // gives it the name the sections are taken from, and item() adds one entry.
            auto s = playlist(name);
            Setlist::setNameForSetlist(name, *s);
            item(s, "x");
        }
        // Naming the fixture's loaded playlist adds a G section and lets tests find it by name,
        // like the seeded ones.
        Setlist::setNameForSetlist("Gig", *gig);
        // Saves before any screen opens, so each model's fetch sees all six playlists: five seeded
        // plus Gig, the count that select-all later checks.
        ASSERT_TRUE(view->save().ok());
    }
    // The model gets the mode, the fixture's context and the shared label filter, and Gig is
    // marked as loaded before the controller takes the model. Calling open again assigns a new
    // controller to screen and releases the earlier one; the returned reference stays valid while
    // screen holds it.
    SetlistPickerSheetViewController& open(PlaylistManagerMode mode) {
        auto model = std::make_unique<PlaylistManagerModel>(mode, view, labels);
        model->setCurrentlyLoadedSetlist(gig);
        screen = std::make_shared<SetlistPickerSheetViewController>(std::move(model));
        show(std::make_shared<NavigationController>(screen), QSize(1280, 800));
        return *screen;
    }
    // rectIn maps w into root's coordinates and the check fails if any part lies outside root's
    // rect at 0,0. For example, a 100-wide widget at x 1200 in the 1280-wide window spills 20 px
    // and fails. The message names the widget by objectName.
    static void expectInside(const QWidget* w, const QWidget* root) {
        EXPECT_TRUE(QRect(QPoint(0, 0), root->size()).contains(rectIn(w, root))) << w->objectName().toStdString();
    }
    // The controller is released before the fixture's teardown, and the preferences are reset
    // again afterwards so values a test sets (library tab, keyboard shortcuts) do not reach the
    // next test.
    void TearDown() override {
        screen.reset();
        PlaylistViewsFixture::TearDown();
        Preferences::resetSharedForTesting();
    }
    // One in-memory label filter shared by every model this fixture builds; tests set the labels
    // to filter on directly on it.
    std::shared_ptr<PlaylistLabelFilter> labels = PlaylistLabelFilter::inMemory();
    // Keeps the open controller alive; open() hands out a reference into it.
    std::shared_ptr<SetlistPickerSheetViewController> screen;
};

TEST_F(PlaylistsLibraryScreenTest, BrowseShowsSectionsTheLoadedRowAndTheFilterBar) {
    // Creates the "Warm-ups" label in the fixture's context, or reuses it if it exists.
    auto label = TagForPlaylists::getOrCreateTagWithName("Warm-ups", *view);
    for (const char* name : {"Alpha", "Beta", "Gig"})
        for (const auto& s : Setlist::getAllSetlistsInManagedObjectContext(*view))
            if (s->name() == name) s->addPlaylistHasTagsObject(label);
    // Filtering on the label leaves Alpha, Beta and Gig. That gives sections A, B and G, while
    // Blues, Chops and Drums drop out even though Blues also starts with B.
    labels->setTagsToFilterOnPlaylist({label});
    auto& s = open(PlaylistManagerMode::browse);
    // Runs work the screen queued for up to 0.3 s on the fake main queue; settleMain then
    // processes the events that work posted.
    mainQueue->advance(0.3);
    settleMain();
    QWidget* root = window.get();
    // A hard stop: with the filter bar hidden, the label text check below would tell nothing.
    ASSERT_TRUE(s.filterView()->isVisible());
    // With a single label, the bar's text is just that label's name, as the filterItemsText cases
    // show.
    EXPECT_EQ(s.filterView()->filterItemsLabel()->text().toStdString(), "Warm-ups");
    EXPECT_EQ(s.model().numberOfSections(), 3u) << "A, B and G";
    // With sections A, B and G, index 1 is the second one, B.
    EXPECT_EQ(s.model().titleForHeaderInSection(1), "B");
    Toolbar* bar = s.toolbarManager().actionToolbar();
    EXPECT_TRUE(bar->isVisible());
    // In browse mode the action toolbar is shown at the manager's own height constant, and the
    // cancel toolbar stays hidden.
    EXPECT_EQ(bar->height(), SetlistPickerToolbarManager::kToolbarHeight);
    EXPECT_FALSE(s.toolbarManager().cancelToolbar()->isVisible());
    // Every main part of the screen must lie within the 1280 x 800 window.
    for (QWidget* w : std::vector<QWidget*>{s.searchBar(), s.filterView(), s.tableView(), bar}) expectInside(w, root);
    // The list must end above the toolbar and start below the filter bar, with no shared pixels.
    EXPECT_FALSE(rectIn(s.tableView(), root).intersects(rectIn(bar, root)));
    EXPECT_FALSE(rectIn(s.filterView(), root).intersects(rectIn(s.tableView(), root)));
    // The loaded playlist became the selection once its row was shown.
    EXPECT_EQ(s.model().getSelectedSetlists(), (std::vector<std::shared_ptr<Setlist>>{gig}));
    // With Gig selected, the done button offers to load it.
    EXPECT_EQ(s.toolbarManager().actionToolbarDoneButton()->title(), "Load");
    // indexPathOf returns an optional and is dereferenced directly; Gig is listed here because it
    // carries the filtered label.
    auto* loadedCell = s.tableView()->cellForRowAtIndexPath(*s.model().indexPathOf(gig));
    ASSERT_TRUE(loadedCell);
    // Only a non-empty style sheet is checked; the colour itself is not asserted.
    EXPECT_FALSE(loadedCell->textLabel()->styleSheet().isEmpty()) << "the loaded row is coloured";
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("playlists_library_browse.png")));
}

TEST_F(PlaylistsLibraryScreenTest, InsertLinkModeShowsItsToolbarAndSelectAll) {
    auto& s = open(PlaylistManagerMode::insertLink);
    QWidget* root = window.get();
    // Insert-link mode shows its own toolbar in place of the action toolbar.
    Toolbar* bar = s.toolbarManager().insertPlaylistLinkToolbar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(s.toolbarManager().actionToolbar()->isVisible());
    // This toolbar's height is checked against a fixed 44 px, not against kToolbarHeight.
    EXPECT_EQ(bar->height(), 44);
    expectInside(bar, root);
    EXPECT_FALSE(rectIn(s.tableView(), root).intersects(rectIn(bar, root)));
    // This mode starts in editing, so row taps build a multiple selection.
    EXPECT_TRUE(s.model().isEditing());
    s.didSelectAll();
    // No label filter is set in this test, so select-all takes the five seeded playlists and Gig.
    EXPECT_EQ(s.model().getSelectedSetlists().size(), 6u);
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("playlists_library_insert_link.png")));
}

// Choosing "Goals" on the page switch leaves the playlists library as its
// Cancel does (the library closes the sheet), and the library's tab changes.
TEST_F(PlaylistsLibraryScreenTest, ThePageSwitchLeavesThePageForTheChosenLibraryTab) {
    int cancels = 0, closes = 0;
    PlaylistManagerAnswers answers;
    answers.didCancel = [&](bool) { ++cancels; };
    // The delegate forwards cancels to answers.didCancel, whose bool argument is ignored, and
    // calls the second lambda when the library closes the sheet.
    auto delegate = makeLibraryManagerDelegate(answers, [&] { ++closes; });
    auto& s = open(PlaylistManagerMode::browse);
    // The model takes a raw pointer, so the delegate is set only after open() and cleared again
    // before the local delegate is destroyed.
    s.model().setDelegate(delegate.get());
    auto* control = SegmentedControlFactory::controlIn(s.librarySelector());
    ASSERT_TRUE(control);
    // Clicks the centre of segment 2, the "Goals" page.
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rectForSegmentAtIndex(2).center());
    settleMain();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(closes, 1);
    // The control returns to segment 1, so the switch shows the playlists page when the sheet is
    // opened again.
    EXPECT_EQ(control->selectedSegmentIndex(), 1) << "reads \"Playlists\" when the user comes back";
    // The chosen tab is stored in shared preferences; TearDown resets them.
    EXPECT_EQ(Preferences::shared().libraryTab(), LibraryTabPage::goals);
    s.model().setDelegate(nullptr);
}

// The page switch heads the list only while browsing; the help banner comes
// under it once the tip allows, and its close button marks the tip known.
TEST_F(PlaylistsLibraryScreenTest, PageSwitchWhileBrowsingAndTheHelpBannerUntilClosed) {
    // The help button needs the maker's website; a build without one shows none.
    struct Website {
        // Sets the site root for the test's scope and resets it on exit, even when an ASSERT
        // returns early.
        Website() { MakerWebsite::setSiteRootForTesting("https://site.example"); }
        ~Website() { MakerWebsite::resetSiteRootForTesting(); }
    } website;
    auto& s = open(PlaylistManagerMode::browse);
    QWidget* root = window.get();
    ASSERT_TRUE(s.librarySelector());
    EXPECT_TRUE(s.librarySelector()->isVisible());
    EXPECT_EQ(SegmentedControlFactory::controlIn(s.librarySelector())->selectedSegmentIndex(), 1);
    EXPECT_TRUE(s.navigationItem().leftBarButtonItem()) << "the help button";
    // The banner does not exist before its delay has passed on the fake main queue.
    EXPECT_FALSE(s.helpBanner()) << "only after its delay";
    // Advancing by exactly kHelpBannerDelay is enough for the banner to appear.
    mainQueue->advance(SetlistPickerSheetViewController::kHelpBannerDelay);
    settleMain();
    ASSERT_TRUE(s.helpBanner());
    EXPECT_EQ(s.helpBanner()->height(), SetlistPickerSheetViewController::kHelpBannerHeight);
    const QRect selector = rectIn(s.librarySelector(), root), banner = rectIn(s.helpBanner(), root);
    // The vertical order is page switch, then banner, then search bar.
    EXPECT_LE(selector.bottom(), banner.top());
    EXPECT_LE(banner.bottom(), rectIn(s.searchBar(), root).top());
    expectInside(s.helpBanner(), root);
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("playlists_library_help_banner.png")));
    // Closing through the banner's own button removes it from the screen.
    dynamic_cast<TopOfTableHelpView*>(s.helpBanner())->closeButtonTapped();
    EXPECT_FALSE(s.helpBanner());
    bool shown = false;
    // After the banner is closed, asking for the same tip must not call the show callback.
    TKToolTip::tip(SetlistPickerSheetViewController::kWhatIsAPlaylistTip, 10, [&](const std::string&) { shown = true; });
    EXPECT_FALSE(shown) << "known once closed";

    // Releases the browse controller before the insert-link one is built.
    screen.reset();
    auto& chooser = open(PlaylistManagerMode::insertLink);
    // The page switch is kept but hidden in insert-link mode.
    EXPECT_FALSE(chooser.librarySelector()->isVisible()) << "no page switch while choosing for another screen";

    // Clears the site root before the third screen is built; the Website destructor resets it
    // again on exit.
    MakerWebsite::resetSiteRootForTesting();
    auto& withoutWebsite = open(PlaylistManagerMode::browse);
    EXPECT_FALSE(withoutWebsite.navigationItem().leftBarButtonItem()) << "no help button that opens nothing";
}

TEST_F(PlaylistsLibraryScreenTest, FilterBarTextCutsLongListsToThreeAndACount) {
    struct Case {
        std::vector<std::string> items;
        std::string text;
    };
    // Traced cases: no items give an empty text; up to three are joined with ", "; beyond three,
    // the first three are followed by " + N others", where N is the count minus three (4 items
    // give 1, 5 give 2).
    for (const Case& c : std::vector<Case>{{{}, ""},
                                           {{"a", "b", "c"}, "a, b, c"},
                                           {{"a", "b", "c", "d"}, "a, b, c + 1 others"},
                                           {{"a", "b", "c", "d", "e"}, "a, b, c + 2 others"}})
        EXPECT_EQ(FilterView::filterItemsText(c.items), c.text);
}

TEST_F(PlaylistsLibraryScreenTest, ThePlaylistsLibraryPageIsThisScreen) {
    // The registry is reset before and after, so registrations from other tests neither help nor
    // hinder makePage.
    ScreenRegistry::resetForTesting();
    SetlistPickerSheetViewController::registerPage();
    // A page made without a request opens the library in browse mode.
    auto page = ScreenRegistry::makePage(TickoraPage::PlaylistManager);
    auto* library = dynamic_cast<SetlistPickerSheetViewController*>(page.get());
    ASSERT_TRUE(library);
    EXPECT_EQ(library->model().playlistManagerMode(), PlaylistManagerMode::browse);
    ScreenRegistry::resetForTesting();
}


TEST_F(PlaylistsLibraryScreenTest, TheQuickAccessHandOversReachTheGlobalState) {
    ScreenRegistry::resetForTesting();
    SetlistPickerSheetViewController::registerPage();
    // Records the setlist the library reports as loaded.
    struct Loaded : RecordingPlaylistManagerDelegate {
        std::shared_ptr<Setlist> loaded;
        void didFinishLoadingSetlist(PlaylistManagerModel&, const std::shared_ptr<Setlist>& s) override { loaded = s; }
    };
    auto delegate = std::make_shared<Loaded>();
    auto saved = playlist("\u26A1\uFE0FGigs");
    // The saved playlist is hidden and holds a link to Gig.
    saved->setIsHiddenValue(true);
    Setlist::addLinkToSetlist(*gig, *saved, -1, false);
    ScreenRequest request;
    // The mode travels as an int64 parameter and the delegate as the request's subject, cast to
    // the controller's delegate interface.
    request.parameters["mode"] = Value(std::int64_t(3));
    request.subject = std::static_pointer_cast<SetlistPickerSheetViewControllerDelegate>(delegate);
    auto page = ScreenRegistry::makePage(TickoraPage::PlaylistManager, request);
    auto* library = dynamic_cast<SetlistPickerSheetViewController*>(page.get());
    ASSERT_TRUE(library);
    // The page is not shown in a window, so its lifecycle calls are made by hand before the model
    // is read.
    library->model().viewDidLoad();
    library->model().viewWillAppear();  // this mode lists the hidden playlists

    // Links added from the page land in the working quick access.
    auto before = AppData::data().quickAccessPlaylists().size();
    library->model().appendToQuickAccess({gig});
    EXPECT_EQ(AppData::data().quickAccessPlaylists().size(), before + 1);

    // A saved quick access becomes the working one, which the library then loads.
    bool chose = false;
    // Scans up to 50 rows in each section and stops at the first row that holds the saved
    // playlist.
    for (std::size_t s = 0; s < library->model().numberOfSections() && !chose; ++s)
        for (int row = 0; row < 50 && !chose; ++row)
            if (library->model().setlistAt(IndexPath{int(s), row}) == saved) {
                library->model().didSelectRowAtIndexPath(IndexPath{int(s), row});
                chose = true;
            }
    ASSERT_TRUE(chose);
    ASSERT_TRUE(delegate->loaded);
    // The delegate receives AppData's default quick access, a different object from the saved one
    // but carrying its name, so choosing a saved one fills the working one.
    EXPECT_EQ(delegate->loaded, AppData::data().defaultQuickAccess());
    EXPECT_NE(delegate->loaded, saved);
    EXPECT_EQ(delegate->loaded->name(), "\u26A1\uFE0FGigs");
    ScreenRegistry::resetForTesting();
}

// The hand-overs of the actions menu and the filter bar: the library's label
// screen over the playlists' labels, the find-and-replace screen over this one,
// the practice log.
TEST_F(PlaylistsLibraryScreenTest, LabelsFindReplaceAndPracticeLogAreHandedOver) {
    std::vector<PlaylistPracticeLogRequest> logs;
    // Collects practice-log requests in place of opening the log; the opener is cleared at the end
    // of the test.
    PlaylistPracticeLogHandOver::setOpener([&](const PlaylistPracticeLogRequest& r) { logs.push_back(r); });
    auto& s = open(PlaylistManagerMode::browse);
    settleMain();

    // The filter button presents the label screen, which is dismissed without animation before the
    // next step.
    s.filterButtonTapped();
    ASSERT_TRUE(std::dynamic_pointer_cast<TagsToFilterOnViewController>(s.presentedViewController()))
        << "the filter opens the library's label screen";
    s.presentedViewController()->dismiss(false);
    settleMain();

    // Edit mode lets both row taps add to the selection instead of replacing it.
    s.model().enterEditMode();
    for (const auto& p : Setlist::getAllSetlistsInManagedObjectContext(*view))
        if (p->name() == "Alpha" || p->name() == "Beta")
            s.model().didSelectRowAtIndexPath(*s.model().indexPathOf(p));
    s.model().showPracticeLogForSelected();
    // Both selected playlists go into one request of the submitted-presets type.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].filterType, PlaylistPracticeLogRequest::kSubmittedPresets);

    s.model().findReplaceTextInSelectedSetlists(s.model().getSelectedSetlists());
    auto findReplace = std::dynamic_pointer_cast<FindReplaceTextViewController>(s.presentedViewController());
    ASSERT_TRUE(findReplace);
    settleMain();
    // The find-and-replace screen receives both selected playlists.
    EXPECT_EQ(findReplace->setlistsToModify.size(), 2u);
    findReplace->prefixTextField()->setText("Old ");
    // Done with the prefix "Old " prepends it to each playlist's name, so "Alpha" becomes "Old
    // Alpha", and it closes the screen and leaves edit mode.
    findReplace->doneTouched();
    settleMain();
    EXPECT_FALSE(s.presentedViewController()) << "Done closes the screen";
    EXPECT_FALSE(s.model().isEditing());
    // Gathers every listed name across all sections, since renaming may move rows between
    // sections.
    std::vector<std::string> names;
    for (std::size_t sec = 0; sec < s.model().numberOfSections(); ++sec)
        for (std::size_t r = 0; r < s.model().numberOfRowsInSection(sec); ++r)
            names.push_back(s.model().setlistAt({static_cast<int>(sec), static_cast<int>(r)})->name());
    EXPECT_NE(std::find(names.begin(), names.end(), "Old Alpha"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Old Beta"), names.end());

    PlaylistPracticeLogHandOver::setOpener({});
    // Removes the label screen's registry entry so later tests start without it.
    ScreenRegistry::unregisterScreen(screens::kTagsToFilterOn);
}


// A long list opened with a playlist far down loaded: its row is brought into
// view, fourth from the top; Ctrl+N (Command-N) asks for a new playlist's name.
TEST_F(PlaylistsLibraryScreenTest, TheLoadedRowIsScrolledIntoViewAndCtrlNAsksForANewPlaylist) {
    // Adds 40 playlists named Z10 through Z49, so the list is far taller than the 800 px window.
    for (int i = 0; i < 40; ++i) {
        auto s = playlist("Z" + std::to_string(10 + i));
        Setlist::setNameForSetlist("Z" + std::to_string(10 + i), *s);
        item(s, "x");
    }
    std::shared_ptr<Setlist> deep;
    for (const auto& p : Setlist::getAllSetlistsInManagedObjectContext(*view))
        if (p->name() == "Z40") deep = p;
    ASSERT_TRUE(deep && view->save().ok());
    // Built by hand instead of with open(), because the loaded playlist here is Z40 rather than
    // Gig.
    auto model = std::make_unique<PlaylistManagerModel>(PlaylistManagerMode::browse, view, labels);
    model->setCurrentlyLoadedSetlist(deep);
    screen = std::make_shared<SetlistPickerSheetViewController>(std::move(model));
    show(std::make_shared<NavigationController>(screen), QSize(1280, 800));
    // Without animation, the scroll position is final once the events are settled.
    screen->scrollToLoadedSetlistIfNotVisibleAnimated(false);
    settleMain();
    const auto loaded = *screen->model().indexPathOf(deep);
    auto visible = screen->tableView()->indexPathsForVisibleRows();
    // Position of the loaded row among the visible rows; top is the row three above it in the same
    // section.
    const auto at = std::find(visible.begin(), visible.end(), loaded) - visible.begin();
    const auto top = std::find(visible.begin(), visible.end(), IndexPath{loaded.section, loaded.row - 3});
    ASSERT_NE(top, visible.end());
    // The row above the top one may still peek out behind the pinned section header.
    EXPECT_TRUE(at == 3 || (at == 4 && top - visible.begin() == 1)) << "the loaded row is the fourth shown";
    // The top row starts no more than 180 px (3 × 60) above the loaded row.
    EXPECT_GE(screen->tableView()->rectForRowAtIndexPath(*top).top(),
              screen->tableView()->rectForRowAtIndexPath(loaded).top() - 3 * 60);
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("playlists_library_scrolled.png")));

    // Keyboard shortcuts are off unless enabled in preferences; TearDown resets them.
    Preferences::shared().isKeyboardShortcutsEnabled = true;
    screen->tableView()->setFocus();
    // Processes the focus change so the table has focus when the key event arrives.
    QApplication::processEvents();
    // Ctrl+N with the text "n", sent straight to the table.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier, "n");
    QApplication::sendEvent(screen->tableView(), &press);
    settleMain();
    ASSERT_TRUE(screen->presentedViewController()) << "the name prompt";
    EXPECT_EQ(screen->presentedViewController()->title(), "Create new Playlist");
    screen->presentedViewController()->dismiss(false);
    settleMain();
}


// Each row ends in its buttons: notes only when the playlist has some, then
// settings (its practice log); a right-click offers the row's actions menu.
TEST_F(PlaylistsLibraryScreenTest, RowButtonsAndTheRowMenu) {
    std::shared_ptr<Setlist> alpha, beta;
    for (const auto& p : Setlist::getAllSetlistsInManagedObjectContext(*view)) {
        if (p->name() == "Alpha") alpha = p;
        if (p->name() == "Beta") beta = p;
    }
    // Only Alpha gets notes, so only its row gets a notes button.
    alpha->setNotes("Bring the capo");
    ASSERT_TRUE(view->save().ok());
    std::vector<PlaylistPracticeLogRequest> logs;
    PlaylistPracticeLogHandOver::setOpener([&](const PlaylistPracticeLogRequest& r) { logs.push_back(r); });
    auto& s = open(PlaylistManagerMode::browse);
    settleMain();
    QWidget* root = window.get();
    auto* alphaCell = s.tableView()->cellForRowAtIndexPath(*s.model().indexPathOf(alpha));
    auto* betaCell = s.tableView()->cellForRowAtIndexPath(*s.model().indexPathOf(beta));
    ASSERT_TRUE(alphaCell && betaCell && alphaCell->accessoryView() && betaCell->accessoryView());
    // With notes and settings the accessory is 80 x 50; with settings alone it is 40 x 50.
    EXPECT_EQ(alphaCell->accessoryView()->size(), QSize(80, 50));
    EXPECT_EQ(betaCell->accessoryView()->size(), QSize(40, 50));
    EXPECT_TRUE(alphaCell->accessoryView()->findChild<Button*>("playlistNotesButton"));
    EXPECT_FALSE(betaCell->accessoryView()->findChild<Button*>("playlistNotesButton"));
    expectInside(alphaCell->accessoryView(), root);
    auto* settings = betaCell->accessoryView()->findChild<Button*>("playlistSettingsButton");
    ASSERT_TRUE(settings);
    // The settings button asks for the practice log of its own row's playlist.
    settings->click();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].playlist, beta);
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("playlists_library_row_buttons.png")));

    // Asks the screen for the row menu of Beta's row at point 0,0.
    auto configuration =
        s.contextMenuConfigurationForRowAtIndexPath(*s.tableView(), *s.model().indexPathOf(beta), QPoint());
    ASSERT_TRUE(configuration);
    auto menu = configuration->makeMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->findAction("Rename"));
    // Building the row menu also makes its row the only selection.
    EXPECT_EQ(s.model().getSelectedSetlists(), (std::vector<std::shared_ptr<Setlist>>{beta}));
    PlaylistPracticeLogHandOver::setOpener({});
}


// "+" opens the owner's menu when the owner (the library) offers one; the
// multi-select row menu shows the selection's count above its entries.
TEST_F(PlaylistsLibraryScreenTest, PlusOpensTheLibrarysMenuAndSeveralPlaylistsShowTheirCount) {
    struct Library : RecordingPlaylistManagerDelegate {
        int completions = 0;
        std::optional<MenuItem> playlistAddButtonMenuFromViewController(PlaylistManagerModel&,
                                                                        std::function<void()> done) override {
            // The owner's menu: "New Playlist" counts the completion and calls done; "Browse
            // Examples" does nothing.
            return MenuItem::submenu("", "", {MenuItem::action("New Playlist", "music.note.list", [this, done] {
                                                  ++completions;
                                                  done();
                                              }),
                                              MenuItem::action("Browse Examples", "book", [] {})});
        }
    } library;
    auto model = std::make_unique<PlaylistManagerModel>(PlaylistManagerMode::browse, view, labels);
    model->setCurrentlyLoadedSetlist(gig);
    // The delegate is set before the controller is built, so "+" can find the owner's menu from
    // the start.
    model->setDelegate(&library);
    screen = std::make_shared<SetlistPickerSheetViewController>(std::move(model));
    show(std::make_shared<NavigationController>(screen), QSize(1280, 800));
    auto& s = *screen;
    settleMain();
    // Looks up "+" by its objectName in the whole window.
    auto* plus = qobject_cast<Button*>(window->findChild<QWidget*>("addButton"));
    ASSERT_TRUE(plus);
    plus->click();
    settleMain();
    // A menu here shows that "+" opened the owner's menu instead of the name prompt.
    QMenu* menu = plus->openMenu();
    ASSERT_TRUE(menu) << "no name prompt: the library's menu";
    ASSERT_GE(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().front()->text(), "New Playlist");
    // Choosing the entry runs its action, which calls done once.
    EXPECT_TRUE(uitest::chooseMenuItem("New Playlist"));
    EXPECT_EQ(library.completions, 1);
    mainQueue->advance(0.5);

    std::shared_ptr<Setlist> alpha, beta;
    for (const auto& p : Setlist::getAllSetlistsInManagedObjectContext(*view)) {
        if (p->name() == "Alpha") alpha = p;
        if (p->name() == "Beta") beta = p;
    }
    // Edit mode lets both taps add to the selection.
    s.model().enterEditMode();
    settleMain();
    s.model().didSelectRowAtIndexPath(*s.model().indexPathOf(alpha));
    s.model().didSelectRowAtIndexPath(*s.model().indexPathOf(beta));
    ASSERT_EQ(s.model().getSelectedSetlists().size(), 2u);
    const IndexPath betaRow = *s.model().indexPathOf(beta);
    // Right-clicks the centre of Beta's row while Alpha and Beta are selected.
    ASSERT_TRUE(s.tableView()->showContextMenuForRow(betaRow, s.tableView()->rectForRowAtIndexPath(betaRow).center()));
    settleMain();
    QMenu* rowMenu = s.tableView()->openMenu();
    ASSERT_TRUE(rowMenu);
    // The menu's first action is a widget action whose widget holds the selection count.
    auto* head = qobject_cast<QWidgetAction*>(rowMenu->actions().front());
    ASSERT_TRUE(head && head->defaultWidget());
    EXPECT_EQ(uitest::labelText(head->defaultWidget(), "2 Playlists selected"), "2 Playlists selected");
    EXPECT_EQ(head->defaultWidget()->height(), 50);
    int headings = 0;
    // Counts actions whose text is the menu's title; it must appear once.
    for (QAction* action : rowMenu->actions()) headings += action->text() == "2 playlists";
    EXPECT_EQ(headings, 1) << "the menu's title heads it once";
    // The window grab does not include the top-level menu, so the menu is painted on at its
    // position relative to the window.
    QPixmap shot = window->grab();
    QPainter painter(&shot);
    painter.drawPixmap(rowMenu->pos() - window->mapToGlobal(QPoint(0, 0)), rowMenu->grab());
    painter.end();
    EXPECT_TRUE(shot.save(QString::fromStdString(uitest::screenshotPath("playlists_library_multi_select_menu.png"))));
    // The whole menu must lie inside the window.
    EXPECT_TRUE(window->rect().contains(QRect(rowMenu->pos() - window->mapToGlobal(QPoint(0, 0)), rowMenu->size())));
    rowMenu->close();
}

// The onboarding tip about this screen points at "+" 0.3 s after it appears and
// is then done; hiding a playlist points at the ellipsis for 2 s.
TEST_F(PlaylistsLibraryScreenTest, TipsPointAtPlusAndAtTheEllipsisAfterHiding) {
    // Marks the create-playlist tip as the one in progress before the screen opens.
    TKTipManager::shared().setProcessingTip(TickoraTip::CreateNewPlaylistTip);
    auto& s = open(PlaylistManagerMode::browse);
    settleMain();
    // 0.31 s passes the tip's 0.3 s delay.
    mainQueue->advance(0.31);
    settleMain();
    auto* tip = window->findChild<MyPopTipView*>("playlistsPopTip");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->message(), "Click + and create a New Playlist'");
    // Once shown, the tip clears the tip in progress.
    EXPECT_EQ(TKTipManager::shared().processingTip(), TickoraTip::NoTip);
    expectInside(tip, window.get());
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("playlists_library_tip.png")));
    mainQueue->advance(20.5);
    settleMain();
    // Deletes the first tip so the next lookup can only find the tip raised by hiding.
    delete window->findChild<MyPopTipView*>("playlistsPopTip");

    s.model().enterEditMode();
    for (const auto& p : Setlist::getAllSetlistsInManagedObjectContext(*view))
        if (p->name() == "Alpha") s.model().didSelectRowAtIndexPath(*s.model().indexPathOf(p));
    // Hiding the selected playlist raises the tip that points at the ellipsis.
    s.model().showOrHideSelected();
    settleMain();
    tip = window->findChild<MyPopTipView*>("playlistsPopTip");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->message(), "Click here to view Hidden Playlists");
}

}  // namespace
}  // namespace tickora::testing

namespace tickora::testing {
namespace {

TEST_F(PlaylistsLibraryScreenTest, TheLabelListNamesEveryLabelAndUnnamedOnes) {
    // Creates user tags, including one with an empty name and two named after system constants.
    for (const char* name : {"Scales", "", kTag_Favourites, kTag_MusicIcon}) {
        auto tag = Tag::newInstanceInManagedObjectContext(*view);
        tag->setTagName(name);
    }
    // Adds a real system tag.
    ASSERT_TRUE(Tag::getOrCreateSystemTagWithName(std::string(kTag_GoalIsSet), *view));
    ASSERT_TRUE(view->save().ok());
    TagListView::registerScreen();
    auto screen = ScreenRegistry::makeScreen(screens::kTagList);
    ASSERT_TRUE(dynamic_cast<TagListView*>(screen.get()));
    show(screen, QSize(1280, 800));
    auto* list = static_cast<TagListView*>(screen.get())->list();
    std::vector<std::string> rows;
    for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
    // User tags keep their names; only the system tag's key is turned into words.
    EXPECT_EQ(rows, (std::vector<std::string>{"Scales", "Unnamed Tag", kTag_Favourites, kTag_MusicIcon,
                                              "Goal Is Set"}))
        << "a system tag's key in words";
    // Readable on the black page: light text a list row high, system tags in grey.
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(Qt::black));
    // Light text on the black base.
    EXPECT_EQ(list->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_GE(list->visualItemRect(list->item(0)).height(), 36);
    EXPECT_EQ(list->item(0)->foreground().style(), Qt::NoBrush) << "a user label in the list's white";
    // Item 4 is the system tag; its lightness above 100 (on 0–255) keeps it readable on black.
    EXPECT_GT(list->item(4)->foreground().color().lightness(), 100) << "grey, not black on black";
    // The tooltip shows the system tag's key as stored.
    EXPECT_EQ(list->item(4)->toolTip().toStdString(), "System tag kTag_GoalIsSet");
    EXPECT_TRUE(QFontMetrics(list->font()).inFontUcs4(0xF001)) << "the icon font draws its glyph labels";
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("playlists_label_list.png")));
    // Clears the tag list's registration for later tests.
    ScreenRegistry::resetForTesting();
}

TEST(TagListTitleTest, SystemKeysReadAsWordsAndOtherNamesAsTheyAre) {
    const struct {
        const char* name;
        bool system;
        const char* title;
    } cases[] = {{"kTag_GoalIsSet", true, "Goal Is Set"},
                 {"kTag_CountInSystemTag", true, "Count In System Tag"},
                 {"kTag_MixerLock", true, "Mixer Lock"},
                 {"kTag_", true, "kTag_"},
                 {"kTag_GoalIsSet", false, "kTag_GoalIsSet"},  // a user's label keeps its name
                 {"\uF08E", true, "\uF08E"},
                 {"", true, "Unnamed Tag"},
                 {"Scales", false, "Scales"}};
    // Traced: a system name "kTag_CountInSystemTag" drops the prefix and splits at capitals into
    // "Count In System Tag"; a bare "kTag_" and a non-system name stay as they are; an empty name
    // reads "Unnamed Tag". Each failure is labelled with its input name.
    for (const auto& c : cases) EXPECT_EQ(TagListView::titleForName(c.name, c.system), c.title) << c.name;
}

}  // namespace
}  // namespace tickora::testing

namespace tickora::testing {
namespace {

TEST_F(PlaylistsLibraryScreenTest, ThePickerSwitchesListsAndSearches) {
    auto picker = std::make_shared<PresetPlaylistPickerViewController>();
    // Two presets on the first segment; the search "ABC" matches "xabcx" whatever the case,
    // leaving one row.
    picker->model().presets = {preset("xabcx"), preset("Long Tones")};
    picker->model().playlists = Setlist::getAllSetlistsInManagedObjectContext(*view);
    show(std::make_shared<NavigationController>(picker), QSize(1280, 800));
    EXPECT_EQ(picker->tableView()->numberOfRowsInSection(0), 2);
    picker->searchBar()->setText("ABC");
    picker->filterChanged();
    EXPECT_EQ(picker->tableView()->numberOfRowsInSection(0), 1);
    picker->searchBar()->setText("");
    // Segment 1 lists the six playlists, with the search cleared first so none are filtered out.
    picker->presetPlaylistSelector()->setSelectedSegmentIndex(1);
    picker->filterChanged();
    settleMain();
    EXPECT_EQ(picker->tableView()->numberOfRowsInSection(0), 6);
    QWidget* root = window.get();
    expectInside(picker->tableView(), root);
    EXPECT_FALSE(rectIn(picker->presetPlaylistSelector(), root).intersects(rectIn(picker->tableView(), root)));
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("playlists_preset_playlist_picker.png")));
}

// A new user adding a goal has no preset of their own yet: the picker says so
// instead of showing an empty list, and says when a search matches nothing.
TEST_F(PlaylistsLibraryScreenTest, AnEmptyPickerSaysWhyThereIsNothingToChoose) {
    auto picker = std::make_shared<PresetPlaylistPickerViewController>();
    show(std::make_shared<NavigationController>(picker), QSize(1280, 800));
    settleMain();
    // With no presets, the label explains the empty list and the table is hidden.
    QLabel* empty = picker->emptyStateLabel();
    ASSERT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text().toStdString(), PresetPlaylistPickerModel::kNoPresetsText);
    EXPECT_FALSE(picker->tableView()->isVisible());
    QWidget* root = window.get();
    expectInside(empty, root);
    EXPECT_FALSE(rectIn(picker->presetPlaylistSelector(), root).intersects(rectIn(empty, root)));
    // The label is tall enough for its whole wrapped text at its width.
    EXPECT_LE(empty->heightForWidth(empty->width()), empty->height());
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("playlists_preset_picker_empty.png")));

    // The playlists segment has its own empty text.
    picker->presetPlaylistSelector()->setSelectedSegmentIndex(1);
    picker->filterChanged();
    EXPECT_EQ(empty->text().toStdString(), PresetPlaylistPickerModel::kNoPlaylistsText);

    // With candidates: the list, and the reason only when the search finds none.
    picker->model().playlists = Setlist::getAllSetlistsInManagedObjectContext(*view);
    // With playlists set, the list returns and the label hides.
    picker->filterChanged();
    EXPECT_FALSE(empty->isVisible());
    EXPECT_TRUE(picker->tableView()->isVisible());
    picker->searchBar()->setText("<b>zzz</b>");
    picker->filterChanged();
    EXPECT_TRUE(empty->isVisible());
    // The query is quoted as typed; PlainText keeps the markup from being rendered.
    EXPECT_EQ(empty->text(), QString("Nothing matches \u201C<b>zzz</b>\u201D."));
    EXPECT_EQ(empty->textFormat(), Qt::PlainText);
}

}  // namespace
}  // namespace tickora::testing

namespace tickora::testing {
namespace {

// Records every finished size with its override flag and counts switch changes; slider changes are
// ignored.
struct FontSizeDelegate : EyeNotesFontSizeViewControllerDelegate {
    std::vector<std::pair<float, bool>> finished;
    int switches = 0;
    void eyeNotesFontSizeViewControllerDidChangeSlider(EyeNotesFontSizeViewController&) override {}
    void eyeNotesFontSizeViewControllerDidChangeOverrideSwitch(EyeNotesFontSizeViewController&) override {
        ++switches;
    }
    void eyeNotesFontSizeViewControllerDidFinishWithFontSize(float size, bool override) override {
        finished.emplace_back(size, override);
    }
};

TEST_F(PlaylistsLibraryScreenTest, TheTextSizePopupExplainsItselfAndReportsOnEveryClose) {
    auto popup = EyeNotesFontSizeViewController::instantiateFromStoryboard();
    auto delegate = std::make_shared<FontSizeDelegate>();
    popup->delegate = delegate;
    // Starts at size 24 with the override on and the large layout.
    popup->initialSliderValue = 24;
    popup->initialSwitchState = true;
    popup->isLarge = true;
    show(popup, QSize(1280, 800));
    // The large layout with the override on names the selected preset; the static form with both
    // flags false gives the all-presets wording.
    EXPECT_EQ(popup->explanationLabel()->text().toStdString(), "Applies to selected Preset\n(maximized view)");
    EXPECT_EQ(EyeNotesFontSizeViewController::explanationText(false, false), "Applies to all Presets\n(minimized view)");
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("playlists_notes_text_size.png")));
    popup->segmentControl()->setSelectedSegmentIndex(0);
    // Segment 0 turns the override off.
    popup->segmentChanged();
    EXPECT_FALSE(popup->overrideIsOn);
    popup->done();
    popup->viewWillDisappear(false);
    // done() and viewWillDisappear each report once, giving two identical entries of 24 with the
    // override off.
    EXPECT_EQ(delegate->finished, (std::vector<std::pair<float, bool>>{{24.f, false}, {24.f, false}}));
}

}  // namespace
}  // namespace tickora::testing
