// Playlists in the library: loading and leaving them, the previous playlist,
// the manager's answers, the quick access and its strip, select and edit
// modes, and the tips, over the real store and the manual main queue.
#include "LibraryFixture.h"
#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryPaneMenus.h"
#include "library/screen/LibraryTips.h"
#include "library/screen/PlaylistLoading.h"
#include "library/screen/QuickAccessModel.h"
#include "main/state/MenusAndPromptsPort.h"

#include <algorithm>
#include <map>

namespace tickora::testing {
namespace {

// A recording view that keeps each info HUD as a title and description pair, each plain message,
// the title of each name alert and the last control panel it was given. The HUD timings and the
// name alert's callback are dropped, so a name alert can never be answered in these tests.
struct PlaylistsView : RecordingLibraryView {
    std::vector<std::pair<std::string, std::string>> huds;
    std::vector<std::string> messages;
    std::vector<std::string> nameAlerts;
    std::vector<std::string> tipTexts;
    PlaylistControlPanel panel;
    void showInfoHUD(const std::string& title, const std::string& description, double, double) override {
        huds.emplace_back(title, description);
    }
    void showMessage(const std::string& message) override { messages.push_back(message); }
    void presentNameAlert(const std::string& title, const std::string&,
                          std::function<void(const std::string&)>) override {
        nameAlerts.push_back(title);
    }
    void setPlaylistControlPanel(const PlaylistControlPanel& p) override { panel = p; }
};

class PlaylistsInLibrary : public LibraryFixture {
  protected:
    // The library is pointed at `screen` before anything runs, so every alert, tip, HUD and panel
    // update in the tests below lands on this recording view rather than the fixture's own.
    void SetUp() override {
        LibraryFixture::SetUp();
        library->setView(&screen);
        // State is reset first and the playlist flag is set after it, so each test starts with the
        // playlist pane shown, whatever the reset leaves.
        TKState::resetForTesting();
        TKState::setIsShowingPlaylist(true);
        installCountingTips();
    }
    void TearDown() override {
        // Empty menu services go in before the state reset, so no test's menu handlers are left
        // installed for the next one.
        MenusServices::install({});
        TKState::resetForTesting();
        LibraryFixture::TearDown();
    }
    // Makes a playlist of `items` items, each a 100 bpm preset named after the playlist plus its
    // index. For example, named("Gig & Co", 2) holds "Gig & Co0" and "Gig & Co1", which is what
    // the mail link test below expects.
    Setlist::Ptr named(const std::string& name, int items) {
        auto playlist = Setlist::createSetlistWithName(name, *view);
        for (int i = 0; i < items; ++i) SetlistSong::createNewSetlistSongFor(playlist, bar(name + std::to_string(i), 100), -1);
        return playlist;
    }
    PlaylistLoading& loading() { return library->playlistLoading(); }
    QuickAccessModel& quick() { return library->quickAccess(); }
    LibraryModes& modes() { return library->modes(); }

    PlaylistsView screen;
};

// Loading A and then B records A as the previous playlist. Going back returns to A and leaves the
// record empty, so only one step back is held.
TEST_F(PlaylistsInLibrary, PreviousPlaylistHoldsOneDateAndFallsBackToTheDefault) {
    auto a = named("A", 1), b = named("B", 1);
    loading().didFinishLoadingSetlist(a);
    loading().didFinishLoadingSetlist(b);
    loading().loadPreviousSetlist();
    EXPECT_EQ(app().currentlyLoadedSetlist(), a);
    EXPECT_TRUE(loading().previousSetlists().empty());

    // Nothing recorded: the default playlist.
    auto fallback = Setlist::getOrCreateSetlistCreatedOnDate(Setlist::dateForDefaultSetlist(), *view);
    // The record is now empty, so this call lands on the default playlist made just above, and
    // shows no message about it.
    loading().loadPreviousSetlist();
    ASSERT_TRUE(app().currentlyLoadedSetlist());
    EXPECT_TRUE(app().currentlyLoadedSetlist()->isDefaultSetlist());
    EXPECT_TRUE(screen.messages.empty());
}

// Each pass makes fresh playlists, so row 0 is not helped by the saved index of the row 5 pass.
// Leaving Gig stores the selected row as its saved index. Reloading Gig makes the item at that row
// current and selects the row again.
TEST_F(PlaylistsInLibrary, APlaylistComesBackAtTheRowItWasLeftAt) {
    for (std::int64_t row : {5, 0}) {
        auto gig = named("Gig", 7), other = named("Other", 1);
        loading().didFinishLoadingSetlist(gig);
        library->state().mSetlistSelectedRow = row;
        loading().didFinishLoadingSetlist(other);
        EXPECT_EQ(gig->savedItemIndex(), row);
        loading().didFinishLoadingSetlist(gig);
        // Both rows, 5 and 0, lie inside Gig's 7 items, so the index cast is in range.
        EXPECT_EQ(app().currentlyLoadedSetlistSong, gig->setlistSongs()[std::size_t(row)]) << row;
        EXPECT_EQ(library->state().mSetlistSelectedRow, row);
    }
}

// Gig has items 1 and 2 soloed when Other is loaded. Leaving Gig clears both its own soloed items
// and the global soloed flag.
TEST_F(PlaylistsInLibrary, LeavingAPlaylistClearsItsSoloedItems) {
    auto gig = named("Gig", 3), other = named("Other", 1);
    loading().didFinishLoadingSetlist(gig);
    gig->setItemsToSolo({1, 2});
    TKState::setItemsAreSoloed(true);
    loading().didFinishLoadingSetlist(other);
    EXPECT_FALSE(gig->setlistHasItemsSoloed());
    EXPECT_FALSE(TKState::itemsAreSoloed());
}

// The format marks in "Gigs %@ %d" must come back verbatim in the HUD text, so the name is never
// used as a format string. With false passed, the two pending presets go into Gigs, the pending
// list empties, and Loaded stays the loaded playlist.
TEST_F(PlaylistsInLibrary, AddingPresetsWithoutLoadingTellsWhereTheyWent) {
    auto gigs = named("Gigs %@ %d", 0);  // a name with format marks stays plain text
    loading().didFinishLoadingSetlist(named("Loaded", 1));
    library->state().presetsToAddToPlaylistWhenSelected = {bar("x", 90), bar("y", 95)};
    loading().didFinishChoosingSetlistToAddPresetsTo(gigs, false);
    ASSERT_EQ(screen.huds.size(), 1u);
    EXPECT_EQ(screen.huds[0].first, kCheckMark);
    EXPECT_EQ(screen.huds[0].second, "Added to Gigs %@ %d");
    EXPECT_EQ(gigs->setlistSongs().size(), 2u);
    EXPECT_TRUE(library->state().presetsToAddToPlaylistWhenSelected.empty());
    EXPECT_NE(app().currentlyLoadedSetlist(), gigs);
}

// Cancelling with no playlist loaded must not leave the app empty-handed: the default playlist
// ends up loaded.
TEST_F(PlaylistsInLibrary, CancelWithNothingLoadedEndsOnTheDefaultPlaylist) {
    app().setCurrentlyLoadedSetlist(nullptr);
    loading().didCancel(false);
    auto loaded = app().currentlyLoadedSetlist();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->isDefaultSetlist());
}

// The tip is still absent at 0.29 s and present by 0.31 s, so the pause before the editing tip on
// an empty playlist falls between those two times.
TEST_F(PlaylistsInLibrary, AnEmptyPlaylistShowsTheEditingTipAfterAPause) {
    loading().didFinishLoadingSetlist(named("Empty", 0));
    mainQueue->advance(0.29);
    EXPECT_TRUE(screen.tips.empty());
    mainQueue->advance(0.02);
    EXPECT_EQ(screen.tips, std::vector<std::string>{"tip 3"});
}

// The add-link entry appears exactly once while the loaded playlist is not yet in the quick
// access. It is gone once the playlist has been added.
TEST_F(PlaylistsInLibrary, TheTitleMenuOffersAddingToTheQuickAccessOnce) {
    auto gig = named("Gig", 1);
    loading().didFinishLoadingSetlist(gig);
    auto titles = quick().quickAccessMenu().titles();
    EXPECT_EQ(std::count(titles.begin(), titles.end(), kAddLinkToCurrentPlaylist), 1);
    quick().addLoadedSetlistToCurrentQuickAccess();
    titles = quick().quickAccessMenu().titles();
    EXPECT_EQ(std::count(titles.begin(), titles.end(), kAddLinkToCurrentPlaylist), 0);
}

// The mark is added to a quick-access name only when it is missing, so "Gigs" becomes the marked
// "Gigs" while an already marked "Gigs" is not marked twice. An empty name, or a mark with nothing
// after it, gives no name at all, whatever the flag. A plain name without the flag comes back as
// typed.
TEST_F(PlaylistsInLibrary, QuickAccessNamesCarryTheMarkOnce) {
    struct Case {
        std::string entered;
        bool quickAccess;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"Gigs", true, "\u26A1\uFE0FGigs"},  {"\u26A1\uFE0FGigs", true, "\u26A1\uFE0FGigs"},
        {"\u26A1\uFE0F", true, std::nullopt}, {"\u26A1\uFE0F", false, std::nullopt},
        {"", false, std::nullopt},            {"Gigs", false, "Gigs"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuickAccessModel::nameForNewPlaylist(c.entered, c.quickAccess), c.name) << c.entered;
}

// The playlist count is taken before the attempt, so the check below proves nothing was stored for
// the refused name.
TEST_F(PlaylistsInLibrary, AMarkAloneIsRefusedAndNothingIsMade) {
    const auto before = Setlist::getAllSetlistsInManagedObjectContext(*view).size();
    EXPECT_FALSE(quick().createPlaylistNamed("\u26A1\uFE0F", true));
    // The alerts of both views are summed, so the refusal is shown once and on `screen` only, not
    // also on the fixture's library view.
    ASSERT_EQ(libraryView.alerts.size() + screen.alerts.size(), 1u);
    EXPECT_EQ(screen.alerts[0].title, kWhoops);
    EXPECT_EQ(screen.alerts[0].message, kForgotName);
    EXPECT_EQ(Setlist::getAllSetlistsInManagedObjectContext(*view).size(), before);
    // Its OK asks for the name again.
    screen.alerts[0].actions[0].handler();
    EXPECT_EQ(screen.nameAlerts, std::vector<std::string>{kEnterNameForQuickAccess});

    // A real name under the quick-access flag is accepted, gets the mark prepended and is made
    // hidden.
    auto made = quick().createPlaylistNamed("Gigs", true);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "\u26A1\uFE0FGigs");
    EXPECT_TRUE(made->isHiddenValue());
}

// With Outside loaded, which is not in the quick access, "next" starts at the first entry, A. It
// then moves to B and stays on B at the end of the list, with no wrap back to A.
TEST_F(PlaylistsInLibrary, NextQuickAccessStartsAtTheFirstAndStopsAtTheEnd) {
    auto a = named("A", 1), b = named("B", 1), outside = named("Outside", 1);
    app().setQuickAccessPlaylists({a, b});
    loading().didFinishLoadingSetlist(outside);
    quick().loadNextQuickAccessPlaylist();
    EXPECT_EQ(app().currentlyLoadedSetlist(), a);
    quick().loadNextQuickAccessPlaylist();
    EXPECT_EQ(app().currentlyLoadedSetlist(), b);
    quick().loadNextQuickAccessPlaylist();
    EXPECT_EQ(app().currentlyLoadedSetlist(), b);
}

// With no quick-access playlists, the strip still shows one card: the trailing edit card.
TEST_F(PlaylistsInLibrary, TheStripShowsCardsAndDropsRemovedOnes) {
    app().setQuickAccessPlaylists({});
    ASSERT_EQ(quick().numberOfCards(), 1);
    EXPECT_EQ(quick().cardAt(0).title, kLastCardTitle);
    EXPECT_EQ(quick().cardAt(0).subtitle, kTapToEdit);

    auto a = named("A", 1), gone = named("Gone", 1);
    app().setQuickAccessPlaylists({a, gone});
    view->deleteObject(gone);
    // Cards are numbered from 1 and padded with a space on each side. The deleted playlist keeps
    // its place but shows the removed title.
    EXPECT_EQ(quick().cardAt(0).title, " 1. A ");
    EXPECT_EQ(quick().cardAt(1).title, kItemRemoved);
    quick().didSelectCard(1);
    // Two cards remain: A's card plus the trailing edit card. Selecting the removed card dropped
    // it from the stored list.
    EXPECT_EQ(quick().numberOfCards(), 2);
    EXPECT_EQ(app().quickAccessPlaylists(), Setlist::List{a});
    quick().didSelectCard(0);
    EXPECT_EQ(app().currentlyLoadedSetlist(), a);
}

// An offset of -1 is read as nothing stored, so the strip opens at 0. The first end of display
// after that writes 0 rather than 120. Only once a value is stored does the next end record the
// real 120.
TEST_F(PlaylistsInLibrary, TheStripKeepsItsPlaceOnceOneIsStored) {
    app().quickAccessPlaylistRowOffset = -1;
    EXPECT_EQ(quick().stripOffsetWhenShown(), 0.0);
    quick().stripDidEndDisplaying(120);
    EXPECT_EQ(app().quickAccessPlaylistRowOffset, 0.0f);
    quick().stripDidEndDisplaying(120);
    EXPECT_EQ(quick().stripOffsetWhenShown(), 120.0);
}

// Select mode starts with nothing selected. Leaving it selects the loaded item, which is Gig's
// first item because Gig was just loaded.
TEST_F(PlaylistsInLibrary, LeavingSelectModeOnThePlaylistKeepsTheLoadedItemSelected) {
    auto gig = named("Gig", 3);
    loading().didFinishLoadingSetlist(gig);
    modes().editTouched();
    EXPECT_TRUE(TKState::isInLibrarySelectMode());
    EXPECT_TRUE(library->state().selectedSetlistSongs.empty());
    modes().editTouched();
    EXPECT_FALSE(TKState::isInLibrarySelectMode());
    EXPECT_EQ(library->state().selectedSetlistSongs, std::vector<SetlistSong::Ptr>{gig->setlistSongs()[0]});
}

// The default playlist counts as the introduction once it is loaded. Edit mode is then refused,
// and the refusal comes as a tip rather than an alert.
TEST_F(PlaylistsInLibrary, EditModeIsRefusedWithTheIntroductionLoaded) {
    auto intro = Setlist::getOrCreateSetlistCreatedOnDate(Setlist::dateForDefaultSetlist(), *view);
    loading().didFinishLoadingSetlist(intro);
    ASSERT_TRUE(TKState::isPlaylistsIntroductionLoaded());
    modes().togglePlaylistEditMode();
    EXPECT_FALSE(TKState::isInPlaylistEditMode());
    EXPECT_EQ(screen.tips, std::vector<std::string>{kTipIntroductionCantBeEdited});
}

// With edit and select modes both on, the panel shows the edit group and hides the browsing group.
// Turning edit mode off also ends select mode and hides the edit group again.
TEST_F(PlaylistsInLibrary, LeavingEditModeAlsoLeavesSelectMode) {
    loading().didFinishLoadingSetlist(named("Gig", 2));
    modes().togglePlaylistEditMode();
    modes().editTouched();
    ASSERT_TRUE(TKState::isInLibrarySelectMode());
    EXPECT_FALSE(screen.panel.editGroupHidden);
    EXPECT_TRUE(screen.panel.browsingGroupHidden);
    modes().togglePlaylistEditMode();
    EXPECT_FALSE(TKState::isInPlaylistEditMode());
    EXPECT_FALSE(TKState::isInLibrarySelectMode());
    EXPECT_TRUE(screen.panel.editGroupHidden);
}

// An ordinary playlist gets six edit buttons. The default quick access gets only these four, in
// this order.
TEST_F(PlaylistsInLibrary, TheQuickAccessHasFourEditButtonsAndPlaylistsSix) {
    loading().didFinishLoadingSetlist(named("Gig", 1));
    EXPECT_EQ(modes().playlistControlPanel().editGroup.size(), 6u);
    loading().didFinishLoadingSetlist(app().defaultQuickAccess());
    const auto group = modes().playlistControlPanel().editGroup;
    EXPECT_EQ(group, (std::vector<PlaylistPanelButton>{PlaylistPanelButton::addPlaylistItemButton,
                                                       PlaylistPanelButton::playlistSelectModeButton,
                                                       PlaylistPanelButton::insertPlaylistItemButton,
                                                       PlaylistPanelButton::trashPlaylistItemButton}));
}

TEST_F(PlaylistsInLibrary, TheSettingsTipShowsOnFourRequestsOnly) {
    std::map<std::string, std::int64_t> counts;
    AppDataServices services = *AppDataServices::current();
    // A counter stub: when asked to increment, it bumps the key's count and returns the new value;
    // otherwise it returns the current count. A new key starts from 0.
    services.numberOfTimesAlertShownForKey = [&counts](const std::string& key, bool increment) {
        return increment ? ++counts[key] : counts[key];
    };
    AppDataServices::install(std::move(services));
    // All six requests bump the counter, as the check below shows, yet only four tips are shown,
    // so it is the count that holds back the last two.
    for (int i = 0; i < 6; ++i) library->tips().showTipAboutPlaylistControls();
    EXPECT_EQ(screen.tips.size(), 4u);
    EXPECT_EQ(counts[kPlaylistControlsTipKey], 6);
}

// Asking to add songs from the playlist pane switches to adding presets, leaves the playlist pane
// and disables the panel's preset add button. Hiding it brings the playlist pane back.
TEST_F(PlaylistsInLibrary, PickingPresetsReturnsToThePlaylistPaneWhenItStartedThere) {
    loading().didFinishLoadingSetlist(named("Gig", 2));
    TKState::setIsShowingPlaylist(true);
    library->tips().showAddSongsToSetlist();
    EXPECT_TRUE(TKState::isAddingPresetsToPlaylist());
    EXPECT_FALSE(TKState::isShowingPlaylist());
    EXPECT_FALSE(screen.panel.presetAddButtonEnabled);
    library->tips().hideAddSongsToSetlist();
    EXPECT_FALSE(TKState::isAddingPresetsToPlaylist());
    EXPECT_TRUE(TKState::isShowingPlaylist());
}

}  // namespace
}  // namespace tickora::testing

namespace tickora::testing {
namespace {

// An empty playlist offers only rename, duplicate and the practice log. A playlist with two items
// offers ten entries, with e-mailing as text sixth.
TEST_F(PlaylistsInLibrary, TheTitleMenuFollowsItemsAndTheQuickAccess) {
    loading().didFinishLoadingSetlist(named("Empty", 0));
    EXPECT_EQ(library->paneMenus().playlistTitleMenu().titles(),
              (std::vector<std::string>{kRenamePlaylist, kDuplicatePlaylist, kViewPracticeLog}));

    loading().didFinishLoadingSetlist(named("Gig & Co", 2));
    auto titles = library->paneMenus().playlistTitleMenu().titles();
    EXPECT_EQ(titles.size(), 10u);
    EXPECT_EQ(titles[5], kEmailPlaylistAsText);
    // Performing the entry adds the loaded playlist to the quick access, so the rebuilt menu no
    // longer offers it.
    library->paneMenus().playlistTitleMenu().findAction(kAddToQuickAccess)->perform();
    titles = library->paneMenus().playlistTitleMenu().titles();
    EXPECT_EQ(std::count(titles.begin(), titles.end(), kAddToQuickAccess), 0);

    // The name and items go into the link encoded, so "&" cannot start a field of its own.
    EXPECT_EQ(library->paneMenus().mailLinkForLoadedPlaylist(),
              "mailto:?subject=Gig%20%26%20Co&body=1.%20Gig%20%26%20Co0%0A2.%20Gig%20%26%20Co1%0A");
}

// Only type 5 gets a handler here. Types 4, 16 and -1 are outside the answered range and get
// nothing. Type 7 still answers without an entry in `menusByType`, and type 15 gives the quick
// access menu.
TEST_F(PlaylistsInLibrary, MenusAreAnsweredForTypesFiveToFifteenOnly) {
    loading().didFinishLoadingSetlist(named("Gig", 1));
    library->operations().menusByType[5] = [] { return MenuItem::submenu("presets", "", {}); };
    for (std::int64_t type : {4, 16, -1}) EXPECT_FALSE(library->paneMenus().menuForType(type)) << type;
    EXPECT_TRUE(library->paneMenus().menuForType(5));
    EXPECT_TRUE(library->paneMenus().menuForType(7));
    EXPECT_EQ(library->paneMenus().menuForType(15)->title, kQuickAccessMenuTitle);
}

}  // namespace
}  // namespace tickora::testing

namespace tickora::testing {
namespace {

// With an empty quick access, card 0 is the edit card. Selecting it explains the quick access in
// an alert with a single "show me" action, and that action shows the tip on editing the quick
// access.
TEST_F(PlaylistsInLibrary, TheEditCardExplainsTheQuickAccessAndShowsItsButton) {
    app().setQuickAccessPlaylists({});
    quick().didSelectCard(0);
    ASSERT_EQ(screen.alerts.size(), 1u);
    EXPECT_EQ(screen.alerts[0].title, kQuickAccessPlaylistsTitle);
    ASSERT_EQ(screen.alerts[0].actions.size(), 1u);
    EXPECT_EQ(screen.alerts[0].actions[0].title, kShowMe);
    screen.alerts[0].actions[0].handler();
    EXPECT_EQ(screen.tips, std::vector<std::string>{kTipEditQuickAccess});
}

TEST_F(PlaylistsInLibrary, DeletingTheLoadedPlaylistFallsBackToTheDefaultOne) {
    auto gig = named("Gig", 2);
    loading().didFinishLoadingSetlist(gig);
    // The notice comes after the deleter's save: the loaded playlist is gone from the store.
    view->deleteObject(gig);
    ASSERT_TRUE(view->save());
    // The library falls back to the default playlist and clears any selected presets.
    library->operations().loadedSetlistWasDeleted();
    ASSERT_TRUE(app().currentlyLoadedSetlist());
    EXPECT_TRUE(app().currentlyLoadedSetlist()->isDefaultSetlist());
    EXPECT_TRUE(library->state().selectedPresets.empty());
}

}  // namespace
}  // namespace tickora::testing
