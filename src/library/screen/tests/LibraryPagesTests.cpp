// The pages the library opens over itself and how it moves between its panes:
// the playlists library with the library's answers (loading, adding the
// selected presets, moving the selected items), the goals dashboard, the way
// back through linked playlists, the panes' bars and tips, the notes panel,
// and the presets' share, practice-log and creation-date actions. Over the
// real store and the manual main queue.
#include "LibraryFixture.h"
#include "library/screen/LibraryItemMenus.h"
#include "library/screen/LibraryPaneMenus.h"
#include "library/screen/LibraryMenuServices.h"
#include "library/screen/LibraryPresetsMenus.h"
#include "library/screen/LibraryMenus.h"
#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryPanes.h"
#include "library/screen/LibraryPlaylistMenus.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/LibraryTips.h"
#include "library/screen/PlaylistLoading.h"
#include "library/screen/QuickAccessModel.h"
#include "app/shell/NavigationNotifications.h"
#include "app/shell/TabBarViewModel.h"
#include "main/state/MainScreenServices.h"
#include "main/state/MenusAndPromptsPort.h"
#include "platform/data/UserDefaults.h"
#include "playlists/PlaylistMoveHelper.h"
#include "store/TagForPlaylists.h"

#include <map>

namespace tickora::testing {
namespace {

// Stands in for the library's view and records what the library asks of it, so the tests can check
// bars, tips, HUDs, scrolls and the name prompt after the fact. Tool tips and alerts go into the
// recording view's own lists.
struct PagesView : RecordingLibraryView {
    std::vector<std::pair<std::string, std::string>> huds;
    std::vector<LibraryTipAnchor> anchors;
    std::vector<LibraryNavBar> bars;
    std::vector<bool> backButtonMenus;
    std::vector<std::int64_t> scrolledRows;
    std::function<void(const std::string&)> nameAlertAction;
    std::string nameAlertTitle, nameAlertPlaceholder, nameAlertButton;
    bool navigationBarHidden = false;
    int toolTipsDismissed = 0;
    int quickAccessScrolls = 0;
    // Keeps only the title and description pair; the two numeric arguments are dropped because no
    // test checks them.
    void showInfoHUD(const std::string& title, const std::string& description, double, double) override {
        huds.emplace_back(title, description);
    }
    // Text and anchor go into two parallel lists, so the same index in `tips` and `anchors`
    // describes the same tool tip.
    void showToolTip(const std::string& text, LibraryTipAnchor anchor, double) override {
        tips.push_back(text);
        anchors.push_back(anchor);
    }
    // Only counts dismissals, so a test can tell a pane change that closes a tip from one that
    // leaves it.
    void dismissToolTip() override { ++toolTipsDismissed; }
    void setupNavbar(const LibraryNavBar& bar) override { bars.push_back(bar); }
    void setBackButtonHasMenu(bool hasMenu) override { backButtonMenus.push_back(hasMenu); }
    // Reads back what `setNavigationBarHidden` stored, starting from shown, so the panes see the
    // state they last set, as a real bar would behave.
    bool isNavigationBarHidden() override { return navigationBarHidden; }
    void setNavigationBarHidden(bool hidden) override { navigationBarHidden = hidden; }
    void scrollToQuickAccessRow() override { ++quickAccessScrolls; }
    // Records only the row, so a test can check which row the loaded item was scrolled to.
    void scrollSetlistRowIntoPlace(std::int64_t row, std::int64_t, bool) override { scrolledRows.push_back(row); }
    // Stores the save callback instead of calling it, so a test can later answer the prompt with
    // any name, including an empty one.
    void presentNameAlertWithAction(const std::string& title, const std::string& placeholder,
                                    const std::string& button, std::function<void(const std::string&)> save) override {
        nameAlertTitle = title;
        nameAlertPlaceholder = placeholder;
        nameAlertButton = button;
        nameAlertAction = std::move(save);
    }
};

// Builds a library over the real store, with the pages it would open replaced by recorders. A test
// calls a request's stored answers to play the user's choice on that page.
class LibraryPages : public LibraryFixture {
  protected:
    void SetUp() override {
        // The base fixture must run first, because it creates `library`, `app()` and the main
        // queue that the later steps use.
        LibraryFixture::SetUp();
        library->setView(&screen);
        // The state reset comes before the showing-playlist flag, so the reset does not wipe it.
        // Each test therefore starts on the playlist pane.
        TKState::resetForTesting();
        TKState::setIsShowingPlaylist(true);
        // The count-in tip's "Don't Tell Me Again" choice lasts in user defaults. Clearing it here
        // and in TearDown lets the tip show in every test, whatever an earlier test chose.
        UserDefaults::standardUserDefaults().removeObjectForKey(kKnowsAboutCountInKey);
        // `install` replaces the whole set of services. Copying the current ones and overriding a
        // few keeps what the base fixture installed and changes only how pages open.
        LibraryScreenServices services = *LibraryScreenServices::current();
        // Requests are kept rather than shown. Each one carries its mode, insert index, loaded
        // playlist and answers, so a test can check them and answer later.
        services.pushPlaylistManager = [this](PlaylistManagerRequest request) { requests.push_back(std::move(request)); };
        services.pushGoalDashboard = [this](LibraryGoalListAnswers answers) { goals.push_back(std::move(answers)); };
        services.popGoalDashboard = [this] { ++goalPops; };
        // Moves go through the real move helper, so moving selected items changes the stored
        // playlists and tests can check it by item counts.
        services.moveSongsToSetlist = [](const std::vector<std::shared_ptr<SetlistSong>>& items,
                                         const std::shared_ptr<Setlist>& to) { PlaylistMoveHelper::moveSongs(items, to); };
        LibraryScreenServices::install(std::move(services));
        installCountingTips();
    }
    void TearDown() override {
        // Some tests install menu and main-screen services. They are emptied here so their stubs,
        // some of which fail the test when called, do not reach the next test.
        MenusServices::install({});
        MainScreenServices::install({});
        UserDefaults::standardUserDefaults().removeObjectForKey(kKnowsAboutCountInKey);
        TKState::resetForTesting();
        LibraryFixture::TearDown();
    }
    // Makes a playlist in the fixture's context holding `items` presets named after it plus an
    // index, each at 100, passing -1 as the position. For example, `named("Gig", 3)` holds Gig0,
    // Gig1 and Gig2, in the order they were created.
    Setlist::Ptr named(const std::string& name, int items) {
        auto playlist = Setlist::createSetlistWithName(name, *view);
        for (int i = 0; i < items; ++i)
            SetlistSong::createNewSetlistSongFor(playlist, bar(name + std::to_string(i), 100), -1);
        return playlist;
    }
    LibraryPanes& panes() { return library->navigation().panes(); }
    LibraryScreenOperations& ops() { return library->operations(); }

    // The view the library draws into, set in SetUp.
    PagesView screen;
    std::vector<PlaylistManagerRequest> requests;
    // Each entry is the set of answers handed to one opening of the goals dashboard.
    std::vector<LibraryGoalListAnswers> goals;
    // Counts the times the library asked to close the goals dashboard.
    int goalPops = 0;
};

// ---------------------------------------------------------------- the playlists library

TEST_F(LibraryPages, ThePlaylistsLibraryOpensWithTheLoadedPlaylistAndLoadsWhatIsChosen) {
    auto a = named("A", 2), b = named("B", 1);
    // A is loaded first, so the request must name A as the loaded playlist. Choosing B must then
    // add A's creation date to the history of previous playlists.
    library->playlistLoading().didFinishLoadingSetlist(a);
    runIfSet(ops().pickSetlist);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].mode, PlaylistManagerMode::browse);
    EXPECT_EQ(requests[0].currentlyLoadedSetlist, a);
    // Calling the stored answer plays the user picking B on the playlists library.
    requests[0].answers.didFinishLoadingSetlist(b);
    EXPECT_EQ(app().currentlyLoadedSetlist(), b);
    EXPECT_EQ(library->playlistLoading().previousSetlists(), std::vector<Date>{*a->dateCreated()});

    // Nothing chosen with nothing loaded: the default playlist stands in.
    app().setCurrentlyLoadedSetlist(nullptr);
    // A cancel with nothing loaded still has to leave a playlist loaded, and the default one is
    // used.
    requests[0].answers.didCancel(false);
    ASSERT_TRUE(app().currentlyLoadedSetlist());
    EXPECT_TRUE(app().currentlyLoadedSetlist()->isDefaultSetlist());
}

// The playlist menu's insert entries and the new-playlist button open the
// playlists library the library's one way: in their mode at the loaded item's
// row, with the library's answers, so a choice there closes the page and loads.
TEST_F(LibraryPages, TheMenusOpenThePlaylistsLibraryTheLibrarysOneWayWithItsAnswers) {
    auto gig = named("Gig", 3), other = named("Other", 1);
    library->playlistLoading().didFinishLoadingSetlist(gig);
    // Item 1 of three is loaded, so both insert entries must ask for index 1. The new-playlist
    // button asks for -1.
    app().currentlyLoadedSetlistSong = gig->setlistSongs()[1];
    LibraryPlaylistMenus& menus = library->menus().playlistMenus();
    const MenuItem insert = menus.playlistInsertItemMenu();
    // Performing the two entries in this order produces requests 0 and 1, and `addSetlist`
    // produces request 2. The expected table below relies on that order.
    for (const char* entry : {kInsertContentsOfAPlaylist, kInsertLinksToPlaylists}) {
        const MenuItem* found = insert.findAction(entry);
        ASSERT_TRUE(found) << entry;
        EXPECT_FALSE(found->isDisabled()) << entry;
        found->perform();
    }
    menus.addSetlist();
    ASSERT_EQ(requests.size(), 3u);
    const std::vector<std::pair<PlaylistManagerMode, std::int64_t>> expected = {
        {PlaylistManagerMode::insertItems, 1}, {PlaylistManagerMode::insertLink, 1}, {PlaylistManagerMode::browse, -1}};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].mode, expected[i].first) << i;
        EXPECT_EQ(requests[i].insertIndex, expected[i].second) << i;
        EXPECT_EQ(requests[i].currentlyLoadedSetlist, gig) << i;
        // Both answer callbacks must be set, which shows the request carries the library's own
        // answers and not empty ones.
        EXPECT_TRUE(requests[i].answers.didFinishLoadingSetlist && requests[i].answers.didCancel) << i;
    }
    // Even the answer to the new-playlist page loads the chosen playlist.
    requests[2].answers.didFinishLoadingSetlist(other);
    EXPECT_EQ(app().currentlyLoadedSetlist(), other);

    // The menus' service of the same name is a thin alias of this way.
    requests.clear();
    LibraryMenuServices pages;
    // The menus' own page service fails the test if it is reached. The single request counted
    // below shows the call went through the library's screen services instead.
    pages.pushPlaylistManager = [](LibraryPlaylistManagerMode, std::int64_t) { ADD_FAILURE() << "the old way"; };
    LibraryMenuServices::install(std::move(pages));
    library->menus().playlistMenus().insertLinkToAPlaylist();
    EXPECT_EQ(requests.size(), 1u);
    // Emptied at once so the failing stub cannot fire later in this test's teardown or in another
    // test.
    LibraryMenuServices::install({});
}

// The playlist's settings row reads the playlists subsystem's summary of the
// loaded playlist's settings, refreshed as the playlist loads.
TEST_F(LibraryPages, ThePlaylistSettingsRowReadsTheLoadedPlaylistsSettings) {
    // A stub summary port whose summary depends on `values.autoAdvance`, which the library fills
    // as the playlist loads. Its detail text is fixed, so any refresh is visible.
    struct TextsPort : PlaylistStateCache {
        std::string controlsSummaryText() override { return values.autoAdvance ? "AutoAdvance: ON" : "AutoAdvance: OFF"; }
        std::string controlsDetailText() override { return "Play Once"; }
    };
    auto port = std::make_shared<TextsPort>();
    LibraryScreenServices services = *LibraryScreenServices::current();
    services.playlistState = port;
    LibraryScreenServices::install(std::move(services));
    auto gig = named("Gig", 2);
    library->playlistLoading().didFinishLoadingSetlist(gig);
    // "ON" here shows `values` was filled from the freshly loaded playlist and not left at its
    // initial state.
    EXPECT_EQ(library->state().setlistControlsRowSummaryText, "AutoAdvance: ON") << "a new playlist advances";
    EXPECT_EQ(library->state().setlistControlsRowDetailsText, "Play Once");
    // The time row's text does not come from this port, so the test only checks that something was
    // written.
    EXPECT_FALSE(library->state().setlistControlsTimeRowSummaryText.empty());

    // A playlist loaded before the library came up gets its texts when the page shows.
    library->state().setlistControlsRowSummaryText.clear();
    library->state().setlistControlsRowDetailsText.clear();
    // The flag is set to false first, so the following call is a real switch back to the playlist
    // pane. That switch is what must refill the cleared texts.
    TKState::setIsShowingPlaylist(false);
    panes().showingPlaylist(true);
    EXPECT_EQ(library->state().setlistControlsRowDetailsText, "Play Once");
}

TEST_F(LibraryPages, SelectedPresetsGoToTheChosenPlaylistAndSelectedItemsMoveThere) {
    auto gig = named("Gig", 3), other = named("Other", 1);
    library->playlistLoading().didFinishLoadingSetlist(gig);

    // Presets: remembered, select mode ends, "Added to" without loading.
    TKState::setIsInLibrarySelectMode(true);
    // Two new presets go to `other`, which already holds one item, so it should end with three.
    library->state().selectedPresets = {bar("x", 90), bar("y", 95)};
    runIfSet(ops().addSelectedPresetsToSelectedPlaylist);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].mode, PlaylistManagerMode::addPresets);
    EXPECT_FALSE(TKState::isInLibrarySelectMode());
    // With `false`, the test expects the loaded playlist to stay `gig` and only an "Added to" HUD
    // to appear.
    requests[0].answers.didFinishChoosingSetlistToAddPresetsTo(other, false);
    EXPECT_EQ(other->setlistSongs().size(), 3u);
    ASSERT_FALSE(screen.huds.empty());
    EXPECT_EQ(screen.huds.back().second, "Added to Other");
    EXPECT_EQ(app().currentlyLoadedSetlist(), gig);

    // Items: moved out of the loaded playlist, then the target loads.
    TKState::setIsInLibrarySelectMode(true);
    // The middle item of Gig is moved, so Gig drops from 3 to 2 items and Other grows from 3 to 4.
    auto moving = gig->setlistSongs()[1];
    library->state().selectedSetlistSongs = {moving};
    runIfSet(ops().moveSelectedPresetsToAnotherPlaylist);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].mode, PlaylistManagerMode::moveItems);
    // With `true`, the test expects the target playlist to be loaded after the move.
    requests[1].answers.didFinishChoosingSetlistToMoveSongsTo(other, true);
    EXPECT_EQ(gig->setlistSongs().size(), 2u);
    EXPECT_EQ(other->setlistSongs().size(), 4u);
    EXPECT_EQ(app().currentlyLoadedSetlist(), other);

    // The item menu's "Choose a Playlist" opens the page for moving, too.
    std::function<void()> choose;
    LibraryScreenServices services = *LibraryScreenServices::current();
    // The stub keeps only the last callback, the "show all" one, and returns an empty submenu.
    // Calling that callback plays choosing "Choose a Playlist".
    services.moveItemMenu = [&](const LibraryScreenServices::Items&, const std::shared_ptr<Setlist>&,
                                std::function<void(const std::shared_ptr<Setlist>&)>, std::function<void()>,
                                std::function<void()> showAll) {
        choose = std::move(showAll);
        return MenuItem::submenu("Move", "", {});
    };
    LibraryScreenServices::install(std::move(services));
    library->state().selectedSetlistSongs = {other->setlistSongs()[0]};
    ASSERT_TRUE(library->chosenItems().itemMenus().moveItemMenu());
    ASSERT_TRUE(choose);
    choose();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].mode, PlaylistManagerMode::moveItems);
    // The chosen item is kept on the screen's state until a playlist is picked on the page that
    // opened.
    EXPECT_EQ(library->state().setlistSongsToMoveToPlaylistWhenSelected.size(), 1u);

    // Nothing selected: no page opens.
    library->state().selectedPresets.clear();
    library->state().selectedSetlistSongs.clear();
    // With both selections empty, neither operation may open a page, so the count stays at three.
    runIfSet(ops().addSelectedPresetsToSelectedPlaylist);
    runIfSet(ops().moveSelectedPresetsToAnotherPlaylist);
    EXPECT_EQ(requests.size(), 3u);
}

// The page's "+" shows the library's own new-playlist menu; the page's
// completion is handed through untouched.
TEST_F(LibraryPages, ThePlaylistsLibrarysPlusIsTheLibrarysMenuUntilTheScreenGoes) {
    runIfSet(ops().pickSetlist);
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_TRUE(requests[0].answers.playlistAddButtonMenu);
    int completions = 0;
    // Building the menu alone must not call the completion. The count is checked at the end, after
    // the menu is also asked for with the screen gone.
    const auto menu = requests[0].answers.playlistAddButtonMenu([&completions] { ++completions; });
    ASSERT_TRUE(menu);
    ASSERT_FALSE(menu->children.empty());
    EXPECT_EQ(menu->children.front().title, kNewPlaylistEntry);

    // The delegate is cleared before the library is destroyed. The stored answers outlive the
    // library, and from then on they must return no menu.
    mvc->setDelegate(nullptr);
    library.reset();
    EXPECT_FALSE(requests[0].answers.playlistAddButtonMenu([] {})) << "no menu from a screen that has gone";
    EXPECT_EQ(completions, 0);
}

TEST_F(LibraryPages, AnswersArrivingAfterTheScreenIsGoneDoNothing) {
    auto a = named("A", 1), b = named("B", 1);
    library->playlistLoading().didFinishLoadingSetlist(a);
    runIfSet(ops().pickSetlist);
    runIfSet(ops().showGoalList);
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(goals.size(), 1u);
    mvc->setDelegate(nullptr);
    // From here on, the loading answer and the goals answer both reach a library that no longer
    // exists. A stays loaded and no close request is made.
    library.reset();
    requests[0].answers.didFinishLoadingSetlist(b);
    goals[0].goalListViewControllerDidFinishLoadingSetlistWithDateCreated(*b->dateCreated());
    EXPECT_EQ(app().currentlyLoadedSetlist(), a);
    EXPECT_EQ(goalPops, 0);
}

// ---------------------------------------------------------------- the goals dashboard

TEST_F(LibraryPages, GoalsLoadTheirPresetWithTheDashboardOpenAndTheirPlaylistAfterClosingIt) {
    auto gig = named("Gig", 2);
    auto scales = bar("Scales", 80);
    // The notification alone opens the dashboard through the installed push service, so exactly
    // one set of answers is recorded.
    NotificationCenter::defaultCenter().post(navigation::kNShowGoalListFromLibrary);
    ASSERT_EQ(goals.size(), 1u);

    // A goal's preset loads while the dashboard stays open, so there is no close request.
    goals[0].goalListViewControllerDidFinishLoadingPresetWithDateCreated(*scales->dateCreated());
    EXPECT_EQ(app().currentlyLoadedPreset(), scales);
    EXPECT_EQ(goalPops, 0);

    // A goal's playlist first closes the dashboard and then loads, so the close count and the
    // loaded playlist both change.
    goals[0].goalListViewControllerDidFinishLoadingSetlistWithDateCreated(*gig->dateCreated());
    EXPECT_EQ(goalPops, 1);
    EXPECT_EQ(app().currentlyLoadedSetlist(), gig);

    // A goal whose playlist is gone closes the dashboard and loads nothing.
    goals[0].goalListViewControllerDidFinishLoadingSetlistWithDateCreated(Date(-12345.0));
    EXPECT_EQ(goalPops, 2);
    EXPECT_EQ(app().currentlyLoadedSetlist(), gig);
    goals[0].goalListViewControllerDidFinish();
    EXPECT_EQ(goalPops, 3);
}

// ---------------------------------------------------------------- back through linked playlists

TEST_F(LibraryPages, TheEdgeSwipeGoesBackThroughTheHistoryOrOpensThePlaylistsLibrary) {
    auto a = named("A", 1), b = named("B", 1);
    // A stub link history, oldest first. Going back takes the front date and loads it, or calls
    // "show all" when the history is empty. The back button offers a menu only while the history
    // has entries.
    std::vector<Date> history;
    LibraryScreenServices services = *LibraryScreenServices::current();
    services.linkHistoryHasRecentItems = [&] { return !history.empty(); };
    services.linkHistoryBack = [&](std::function<void(Date)> load, std::function<void()> showAll) {
        if (history.empty()) return showAll();
        Date date = history.front();
        history.erase(history.begin());
        load(date);
    };
    LibraryScreenServices::install(std::move(services));

    history = {*a->dateCreated()};
    // B loads while the history still holds A, so the back button must offer the history's menu.
    library->playlistLoading().didFinishLoadingSetlist(b);
    ASSERT_FALSE(screen.backButtonMenus.empty());
    EXPECT_TRUE(screen.backButtonMenus.back()) << "the back button offers the history's menu";

    // The swipe takes A's date off the history and loads A. The history is now empty, so the back
    // button loses its menu and no page opens.
    panes().userSwipedFromLeftEdge();
    EXPECT_EQ(app().currentlyLoadedSetlist(), a);
    EXPECT_FALSE(screen.backButtonMenus.back());
    EXPECT_TRUE(requests.empty());

    panes().userSwipedFromLeftEdge();
    EXPECT_EQ(requests.size(), 1u) << "no history: the playlists library";

    // Only over the playlist pane.
    TKState::setIsShowingPlaylist(false);
    panes().userSwipedFromLeftEdge();
    EXPECT_EQ(requests.size(), 1u);
}

// ---------------------------------------------------------------- panes, bars and tips

TEST_F(LibraryPages, EachPaneHasItsOwnBar) {
    // Three calls produce three bars: the presets pane, the presets pane while presets are being
    // added to a playlist, and the playlist pane.
    panes().setupNavbarForPage(LibraryPanes::kPresetsPage);
    TKState::setIsAddingPresetsToPlaylist(true);
    panes().setupNavbarForPage(LibraryPanes::kPresetsPage);
    panes().setupNavbarForPage(LibraryPanes::kPlaylistPage);
    ASSERT_EQ(screen.bars.size(), 3u);
    EXPECT_EQ(screen.bars[0].title, "Library");
    // The help page numbers are checked as the panes set them, 26 for presets and 25 for the
    // playlist.
    EXPECT_EQ(screen.bars[0].helpPage, 26);
    EXPECT_TRUE(screen.bars[0].presetAddButtonEnabled);
    EXPECT_FALSE(screen.bars[1].presetAddButtonEnabled) << "no new preset while picking presets";
    EXPECT_EQ(screen.bars[2].title, "");
    EXPECT_EQ(screen.bars[2].helpPage, 25);
}

TEST_F(LibraryPages, ThePaneTipFollowsTheOnboardingTipInProgress) {
    std::int64_t processing = 0;
    int completed = 0;
    LibraryScreenServices services = *LibraryScreenServices::current();
    // Stubs which onboarding tip is in progress and counts each time the library marks a tip done.
    services.processingTip = [&] { return processing; };
    services.tipCompleted = [&] { ++completed; };
    LibraryScreenServices::install(std::move(services));
    struct Case {
        std::int64_t tip;
        const char* text;
        LibraryTipAnchor anchor;
        int completedAfter;
    };
    // Tips 1 and 2 point at the preset "+" and are marked done as they show, so the count goes 1
    // and then 2. Tips 3 and 4 share the back-button text and leave the count at 2.
    const Case cases[] = {
        {1, "Click + and choose 'New Song Lookup'", LibraryTipAnchor::presetAddButton, 1},
        {2, "Click + and choose 'New Transcribe'", LibraryTipAnchor::presetAddButton, 2},
        {3, "Tap here to view Playlists Library", LibraryTipAnchor::backButton, 2},
        {4, "Tap here to view Playlists Library", LibraryTipAnchor::backButton, 2},
    };
    for (const auto& c : cases) {
        processing = c.tip;
        panes().processTips();
        ASSERT_FALSE(screen.tips.empty());
        EXPECT_EQ(screen.tips.back(), c.text) << c.tip;
        EXPECT_EQ(screen.anchors.back(), c.anchor) << c.tip;
        EXPECT_EQ(completed, c.completedAfter) << c.tip;
    }
    const auto shown = screen.tips.size();
    // Neither 0 nor 5 is a tip the panes show, so no tool tip is added.
    for (std::int64_t none : {0, 5}) {
        processing = none;
        panes().processTips();
    }
    EXPECT_EQ(screen.tips.size(), shown);

    // A pane change asks 0.3 s later; choosing the pane shown keeps its tool tip.
    processing = 3;
    // Switching to presets dismisses the open tool tip at once, selects the library tab, and asks
    // for the tip again after 0.3 s. That request shows nothing at 0.29 s and shows the tip by
    // 0.31 s.
    panes().showingPlaylist(false);
    EXPECT_EQ(screen.toolTipsDismissed, 1);
    EXPECT_EQ(TabBarViewModel::shared().selectedTab.get(), TickoraPage::Library) << "the presets are the library's tab";
    mainQueue->advance(0.29);
    EXPECT_EQ(screen.tips.size(), shown);
    mainQueue->advance(0.02);
    EXPECT_EQ(screen.tips.size(), shown + 1);
    // Choosing the pane already shown dismisses nothing, so the count stays at one.
    panes().showingPlaylist(false);
    EXPECT_EQ(screen.toolTipsDismissed, 1);
    panes().showingPlaylist(true);
    EXPECT_EQ(TabBarViewModel::shared().selectedTab.get(), TickoraPage::Playlist);
}

TEST_F(LibraryPages, TheNotesPanelHidesTheBarOverThePlaylistOnly) {
    auto gig = named("Gig", 1);
    library->playlistLoading().didFinishLoadingSetlist(gig);
    // Notes over the playlist pane hide the bar, and hiding the notes brings the bar back.
    panes().setEyeNotesIsVisible(true);
    EXPECT_TRUE(TKState::isShowingEyeNotes());
    EXPECT_TRUE(screen.navigationBarHidden);
    panes().setEyeNotesIsVisible(false);
    EXPECT_FALSE(screen.navigationBarHidden);

    // In goals mode, and on the presets pane, opening the notes leaves the bar shown.
    TKState::setInGoalsMode(true);
    panes().setEyeNotesIsVisible(true);
    EXPECT_FALSE(screen.navigationBarHidden) << "never in goals mode";
    TKState::setInGoalsMode(false);
    panes().showingPlaylist(false);
    EXPECT_FALSE(screen.navigationBarHidden) << "the presets pane keeps its bar";
}

TEST_F(LibraryPages, ThePageComingOnScreenRefreshesThePaneShown) {
    auto gig = named("Gig", 4);
    library->playlistLoading().didFinishLoadingSetlist(gig);
    // Item 2 of four is loaded, so appearing on screen must scroll row 2 into place.
    library->loading().loadSetlistSong(gig->setlistSongs()[2]);
    int presetsRefreshed = 0;
    ops().refreshView = [&] { ++presetsRefreshed; };

    // With loading unfinished, appearing is ignored: nothing is marked on screen and nothing
    // scrolls.
    library->state().mFinishedLoading = false;
    screen.scrolledRows.clear();
    panes().libraryPageDidAppearOnScreen();
    EXPECT_FALSE(library->state().mLibraryPageIsOnScreen) << "nothing before the screen is set up";

    library->state().mFinishedLoading = true;
    panes().libraryPageDidAppearOnScreen();
    EXPECT_TRUE(library->state().mLibraryPageIsOnScreen);
    EXPECT_EQ(screen.scrolledRows, std::vector<std::int64_t>{2});

    // On the presets pane, appearing refreshes the presets view instead of scrolling a playlist
    // row.
    TKState::setIsShowingPlaylist(false);
    panes().libraryPageDidAppearOnScreen();
    EXPECT_EQ(presetsRefreshed, 1);
    panes().libraryPageDidLeaveScreen();
    EXPECT_FALSE(library->state().mLibraryPageIsOnScreen);
}

TEST_F(LibraryPages, TheCountInTipOrTheWarningThatNothingAdvances) {
    auto gig = named("Gig", 2);
    library->playlistLoading().didFinishLoadingSetlist(gig);
    int settingsOpened = 0;
    ops().editSetlist = [&] { ++settingsOpened; };
    struct Case {
        bool autoAdvance, playWhenAdvancing;
        const char* title;
    };
    // Only with both auto-advance and keep-playing switched on does adding a count-in show the
    // tip. Otherwise it warns that nothing advances.
    for (const Case& c : {Case{false, false, "AutoAdvance is off!"}, Case{true, false, "AutoAdvance is off!"},
                          Case{true, true, "Tip"}}) {
        gig->setAutoAdvanceValue(c.autoAdvance);
        gig->setAutoAdvanceContinuePlayingValue(c.playWhenAdvancing);
        screen.alerts.clear();
        library->playlistCommands().duplicates().addCountIn();
        ASSERT_EQ(screen.alerts.size(), 1u);
        EXPECT_EQ(screen.alerts[0].title, c.title);
    }
    // The warning's first button opens the playlist settings.
    gig->setAutoAdvanceValue(false);
    screen.alerts.clear();
    library->tips().tipAboutCountIn();
    ASSERT_EQ(screen.alerts[0].actions.size(), 2u);
    EXPECT_EQ(screen.alerts[0].actions[0].title, "Take Me There");
    // The warning's first button opens the playlist settings through `editSetlist`.
    screen.alerts[0].actions[0].handler();
    EXPECT_EQ(settingsOpened, 1);

    // "OK" lets the tip come back; "Don't Tell Me Again" stops it.
    gig->setAutoAdvanceValue(true);
    screen.alerts.clear();
    library->tips().tipAboutCountIn();
    ASSERT_EQ(screen.alerts.size(), 1u);
    EXPECT_EQ(screen.alerts[0].actions[1].title, "OK");
    library->tips().tipAboutCountIn();
    ASSERT_EQ(screen.alerts.size(), 2u);
    EXPECT_EQ(screen.alerts[1].actions[0].title, "Don't Tell Me Again");
    // "Don't Tell Me Again" stores the choice, so the third call adds no alert. SetUp and TearDown
    // clear that choice.
    screen.alerts[1].actions[0].handler();
    library->tips().tipAboutCountIn();
    EXPECT_EQ(screen.alerts.size(), 2u);
}

TEST_F(LibraryPages, APlaylistOfLinksPointsAtTheQuickAccessInsteadOfTheEditingTip) {
    auto a = named("A", 1), b = named("B", 1), hub = named("Hub", 0);
    // Both links involve Hub, which has no items of its own, so loading Hub is loading a playlist
    // of links.
    Setlist::addLinkToSetlist(*a, *hub, -1, false);
    Setlist::addLinkToSetlist(*b, *hub, -1, false);
    library->playlistLoading().didFinishLoadingSetlist(hub);
    // Tip 2 is counted as soon as Hub loads. The quick access scrolls into view at 0.5 s, and the
    // tip itself appears only after a further 1.0 s, anchored to the quick access's edit button.
    EXPECT_EQ(tipCounts[2], 1);
    mainQueue->advance(0.5);
    EXPECT_EQ(screen.quickAccessScrolls, 1);
    EXPECT_TRUE(screen.tips.empty());
    mainQueue->advance(1.0);
    ASSERT_EQ(screen.tips, std::vector<std::string>{"tip 2"});
    EXPECT_EQ(screen.anchors.back(), LibraryTipAnchor::editQuickAccessButton);

    // The quick access already holds the links in order: no tip.
    app().useForQuickAccessSetlist(hub);
    EXPECT_FALSE(library->tips().showTipAboutLinksInQuickAccess());
    EXPECT_EQ(tipCounts[2], 1);
}

TEST_F(LibraryPages, SavingTheQuickAccessKeepsAHiddenMarkedCopy) {
    auto gig = named("Gig", 1);
    // With an empty quick access, the menu has no save entry.
    EXPECT_FALSE(library->quickAccess().quickAccessMenu().findAction("Save Quick Access")) << "nothing to keep yet";
    app().appendToLoadedQuickAccess({gig});
    const auto menu = library->quickAccess().quickAccessMenu();
    ASSERT_TRUE(menu.findAction("Save Quick Access"));
    menu.choose("Save Quick Access");
    EXPECT_EQ(screen.nameAlertTitle, "Save Quick Access");
    EXPECT_EQ(screen.nameAlertPlaceholder, "Enter A Name");
    EXPECT_EQ(screen.nameAlertButton, "Save Quick Access");

    // An empty name brings up a "Whoops" alert, and its first action opens the name prompt again.
    screen.nameAlertAction("");
    ASSERT_EQ(screen.alerts.size(), 1u);
    EXPECT_EQ(screen.alerts[0].title, "Whoops");
    screen.nameAlertTitle.clear();
    screen.alerts[0].actions[0].handler();
    EXPECT_EQ(screen.nameAlertTitle, "Save Quick Access") << "OK asks again";

    // Saving names both the copy and the default quick access with the prefix escaped as written
    // plus "Gigs". The copy is hidden, links to Gig alone, is distinct from the default quick
    // access, and is listed among the saved quick accesses.
    auto copy = library->quickAccess().saveQuickAccessNamed("Gigs");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "\u26A1\uFE0FGigs");
    EXPECT_TRUE(copy->isHiddenValue());
    EXPECT_EQ(copy->linkedSetlists(), std::vector<Setlist::Ptr>{gig});
    EXPECT_NE(copy, app().defaultQuickAccess());
    EXPECT_EQ(app().defaultQuickAccess()->name(), "\u26A1\uFE0FGigs");
    auto saved = Setlist::allSavedQuickAccessSetlistsInManagedObjectContext(*view);
    ASSERT_TRUE(saved);
    EXPECT_NE(std::find(saved->begin(), saved->end(), copy), saved->end());
    EXPECT_EQ(screen.alerts.back().title, "Saved");
}

// ---------------------------------------------------------------- the presets' actions

TEST_F(LibraryPages, SelectedPresetsBecomeTheNewestOneSecondApart) {
    auto first = bar("First", 90), second = bar("Second", 90);
    library->state().selectedPresets = {first, second};
    // Taken before the action, so the first preset's new date can be checked as no earlier than
    // now.
    const Date before = Date::now();
    runIfSet(ops().dateCreatedToNowForSelectedPresets);
    ASSERT_TRUE(first->dateCreated() && second->dateCreated());
    EXPECT_GE(*first->dateCreated(), before);
    // The selection order sets the dates: the second preset is given exactly one second after the
    // first.
    EXPECT_DOUBLE_EQ(second->dateCreated()->timeIntervalSince(*first->dateCreated()), 1.0);
}

TEST_F(LibraryPages, SharingTakesTheSelectedPresetsOrTheLoadedOne) {
    std::vector<std::vector<Preset::Ptr>> shared;
    std::vector<std::vector<Setlist::Ptr>> sharedPlaylists;
    LibraryScreenServices services = *LibraryScreenServices::current();
    // The stub records only non-empty preset and playlist lists, then calls `done` at once so the
    // library can finish.
    services.showShareOptionsForSetlists = [&](const std::vector<std::shared_ptr<Setlist>>& setlists,
                                               const std::vector<std::shared_ptr<Preset>>& presets,
                                               std::array<double, 4>, std::function<void()> done) {
        if (!presets.empty()) shared.push_back(presets);
        if (!setlists.empty()) sharedPlaylists.push_back(setlists);
        done();
    };
    LibraryScreenServices::install(std::move(services));

    auto a = bar("A", 90), b = bar("B", 90);
    TKState::setIsInLibrarySelectMode(true);
    TKState::setIsShowingPlaylist(false);
    library->state().selectedPresets = {a, b};
    // In select mode, the selected presets are shared in their order and select mode ends.
    runIfSet(ops().shareButtonTouched);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0], (std::vector<Preset::Ptr>{a, b}));
    EXPECT_FALSE(TKState::isInLibrarySelectMode()) << "sharing ends select mode";

    // Nothing selected outside select mode: the loaded preset, unless a playlist made it.
    library->state().selectedPresets.clear();
    // Outside select mode with nothing selected, the loaded preset is shared. Once it is marked as
    // created by a playlist, nothing is shared and a "No Presets Selected" alert shows instead.
    app().loadPreset(a);
    runIfSet(ops().shareButtonTouched);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[1], std::vector<Preset::Ptr>{a});
    library->state().selectedPresets.clear();
    a->setCreatedBySetlistValue(true);
    runIfSet(ops().shareButtonTouched);
    EXPECT_EQ(shared.size(), 2u);
    ASSERT_FALSE(screen.alerts.empty());
    EXPECT_EQ(screen.alerts.back().title, "No Presets Selected");

    // The title menu's entry shares the loaded playlist alone.
    auto gig = named("Gig", 1);
    library->playlistLoading().didFinishLoadingSetlist(gig);
    // The title menu's entry shares the loaded playlist alone, with no presets.
    runIfSet(ops().sharePlaylist);
    EXPECT_EQ(sharedPlaylists, std::vector<std::vector<Setlist::Ptr>>{{gig}});
}

TEST_F(LibraryPages, ThePracticeLogIsThePlaylistsOrTheSelections) {
    std::vector<std::int64_t> filterTypes;
    std::vector<std::vector<Preset::Ptr>> presetLogs;
    MainScreenServices main;
    main.showPracticeLogWithFilterType = [&](std::int64_t type) { filterTypes.push_back(type); };
    MainScreenServices::install(std::move(main));
    LibraryScreenServices services = *LibraryScreenServices::current();
    services.showPracticeLogForPresets = [&](const std::vector<std::shared_ptr<Preset>>& p) { presetLogs.push_back(p); };
    LibraryScreenServices::install(std::move(services));

    auto gig = named("Gig", 3);
    library->playlistLoading().didFinishLoadingSetlist(gig);
    // With a playlist loaded and nothing selected, both entries open the filtered practice log,
    // each with type 2.
    runIfSet(ops().practiceLogButtonTouched);
    runIfSet(ops().viewPracticeLog);
    EXPECT_EQ(filterTypes, (std::vector<std::int64_t>{2, 2}));

    TKState::setIsInLibrarySelectMode(true);
    // The items are selected in the order 2 then 0, and their presets must reach the log in that
    // same order, without the filtered log.
    library->state().selectedSetlistSongs = {gig->setlistSongs()[2], gig->setlistSongs()[0]};
    runIfSet(ops().practiceLogButtonTouched);
    ASSERT_EQ(presetLogs.size(), 1u);
    EXPECT_EQ(presetLogs[0], (std::vector<Preset::Ptr>{gig->setlistSongs()[2]->preset(), gig->setlistSongs()[0]->preset()}));
    EXPECT_EQ(filterTypes.size(), 2u);

    // The presets menu's entry for several presets takes the same way.
    LibraryMenuServices pages;
    // The menus' own practice-log service fails the test if it is reached. The second recorded log
    // below shows the presets menu takes the library's screen service, passing the selection
    // unchanged.
    pages.showPracticeLogForPresets = [](const std::vector<Preset::Ptr>&, std::int64_t) { ADD_FAILURE() << "the old way"; };
    LibraryMenuServices::install(std::move(pages));
    library->state().selectedPresets = {gig->setlistSongs()[1]->preset(), gig->setlistSongs()[0]->preset()};
    TKState::setIsShowingPlaylist(false);
    const MenuItem presetsMenu = library->menus().presetsMenus().presetsMenu();
    const MenuItem* log = presetsMenu.findAction(kViewPracticeLog);
    ASSERT_TRUE(log);
    log->perform();
    ASSERT_EQ(presetLogs.size(), 2u);
    EXPECT_EQ(presetLogs[1], library->state().selectedPresets);
    LibraryMenuServices::install({});
}

}  // namespace
}  // namespace tickora::testing
