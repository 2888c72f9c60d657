// The playlists library's model on a real store: what is listed (search,
// labels, the hidden view, system playlists), the actions menu for one and two
// playlists, merging, duplicating, the Done button, the choosing modes, and the
// goals' preset-or-playlist picker.
#include <gtest/gtest.h>

#include "PlaylistsFixture.h"
#include "RecordingPlaylistManager.h"
#include "playlists/PlaylistManagerModel.h"
#include "playlists/PresetPlaylistPickerModel.h"
#include "main/state/KeyCommands.h"
#include "app/shell/AdminMenu.h"
#include "main/state/AppData.h"
#include "preferences/Preferences.h"
#include "preferences/Prefs.h"
#include "store/SetlistSong.h"
#include "store/TagForPlaylists.h"

namespace tickora::testing {
namespace {

using Port = RecordingPlaylistManagerPort;
using Delegate = RecordingPlaylistManagerDelegate;

// Each test runs the model against the fixture's store with a recording port and delegate, sorted
// by name unless the test says otherwise.
class PlaylistManagerTest : public PlaylistsFixture {
  protected:
    void SetUp() override {
        PlaylistsFixture::SetUp();
        // Preferences are shared, so they are reset before and after each test; sort type 2 is A–Z
        // by name.
        Preferences::resetSharedForTesting();
        Prefs::setPlaylistSortBy(2);
    }
    void TearDown() override {
        // The model goes first, before the fixture tears down the store it reads.
        model.reset();
        PlaylistsFixture::TearDown();
        Preferences::resetSharedForTesting();
    }
    // Saves pending changes so that the model's fetch sees them, wires the port and delegate, then
    // runs the two appearance calls in the order a screen would. Calling it again replaces the
    // model.
    void open(PlaylistManagerMode mode = PlaylistManagerMode::browse) {
        ASSERT_TRUE(view->save().ok());
        model = std::make_unique<PlaylistManagerModel>(mode, view, labels);
        model->setPort(&port);
        model->setDelegate(&delegate);
        model->viewDidLoad();
        model->viewWillAppear();
    }
    // Names of all listed playlists, section by section, in display order.
    std::vector<std::string> listed() const {
        std::vector<std::string> out;
        for (std::size_t s = 0; s < model->numberOfSections(); ++s)
            for (std::size_t r = 0; r < model->numberOfRowsInSection(s); ++r)
                out.push_back(model->setlistAt({static_cast<int>(s), static_cast<int>(r)})->name());
        return out;
    }
    // Taps every row whose name matches, in the order the names are given; the merge test depends
    // on that order.
    void select(const std::vector<std::string>& names) {
        for (const auto& name : names)
            for (std::size_t s = 0; s < model->numberOfSections(); ++s)
                for (std::size_t r = 0; r < model->numberOfRowsInSection(s); ++r)
                    if (model->setlistAt({static_cast<int>(s), static_cast<int>(r)})->name() == name)
                        model->didSelectRowAtIndexPath({static_cast<int>(s), static_cast<int>(r)});
    }
    std::shared_ptr<TagForPlaylists> label(const std::string& name) {
        return TagForPlaylists::getOrCreateTagWithName(name, *view);
    }

    // Label choices held in memory and shared with the model, so a test can set them before open.
    std::shared_ptr<PlaylistLabelFilter> labels = PlaylistLabelFilter::inMemory();
    Port port;
    Delegate delegate;
    std::unique_ptr<PlaylistManagerModel> model;
};

TEST_F(PlaylistManagerTest, SearchIgnoresCaseAndAccentsAndSystemPlaylistsAreNeverListed) {
    // In the name sort the É counts as E, so this playlist comes before Gig.
    playlist("\u00C9tude in C");
    playlist("Scales");
    // The playlists with these creation dates, just before 1970, are not listed, even by a search
    // that matches their name.
    for (double seconds : {-3.0, -2.0, -1.0}) {
        auto system = playlist("System etude");
        system->setDateCreated(Date::fromTimeIntervalSince1970(seconds));
    }
    auto hidden = playlist("Hidden etude");
    // A hidden playlist shows only in the hidden view, and that view shows nothing else.
    hidden->setIsHidden(true);
    open();
    EXPECT_EQ(listed(), (std::vector<std::string>{"\u00C9tude in C", "Gig", "Scales"}));
    // "etude" finds "Étude in C" because case and accents are both folded.
    model->filterContentForSearchText("etude");
    EXPECT_EQ(listed(), (std::vector<std::string>{"\u00C9tude in C"}));
    model->filterContentForSearchText("x'; DROP TABLE ZSETLIST; --");
    EXPECT_TRUE(listed().empty()) << "the search text is a bound value";
    model->filterContentForSearchText("");
    // The search is cleared first so that only the hidden filter applies; the port is told through
    // a message.
    model->toggleViewingHiddenItems();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Hidden etude"}));
    EXPECT_EQ(port.messages.back(), "Viewing Hidden Playlists|");
}

TEST_F(PlaylistManagerTest, EveryChosenLabelMustBeCarriedAndUnlabelledMeansNoUserLabel) {
    auto both = playlist("Both");
    auto one = playlist("One");
    auto a = label("A"), b = label("B");
    both->addPlaylistHasTagsObject(a);
    both->addPlaylistHasTagsObject(b);
    one->addPlaylistHasTagsObject(a);
    open();
    // With both labels chosen, only a playlist that carries every chosen label is listed, and the
    // filter bar shows the labels.
    model->setTagsToFilterOn({a, b});
    EXPECT_EQ(listed(), (std::vector<std::string>{"Both"}));
    EXPECT_EQ(port.filterBar, (std::vector<std::string>{"A", "B"}));
    // With one label chosen, both playlists carry it and both are listed.
    model->setTagsToFilterOn({a});
    EXPECT_EQ(listed(), (std::vector<std::string>{"Both", "One"}));
    model->displayAll();
    // Showing unlabelled items lists only playlists with no user label, and Gig has none.
    model->updateTagFilterShowingItemsWithNoTags(true);
    EXPECT_EQ(listed(), (std::vector<std::string>{"Gig"}));
    EXPECT_EQ(port.filterBar, (std::vector<std::string>{"Unlabelled"}));
}

TEST_F(PlaylistManagerTest, ALabelFilterWithNoMatchDropsItselfAfterSixTenthsOfASecond) {
    auto unused = label("Unused");
    // Set before the model opens, so the first fetch already filters on a label that nothing
    // carries.
    labels->setTagsToFilterOnPlaylist({unused});
    open();
    EXPECT_TRUE(listed().empty());
    // At 0.5 s the filter still holds; by 0.7 s it has been dropped from the shared filter and the
    // list has been refetched.
    mainQueue->advance(0.5);
    EXPECT_TRUE(listed().empty());
    mainQueue->advance(0.2);
    EXPECT_EQ(listed(), (std::vector<std::string>{"Gig"}));
    EXPECT_TRUE(labels->tagsToFilterOnPlaylist().empty());
}

TEST_F(PlaylistManagerTest, SortOrdersSetKeysAndOnlyTheFirstThreeShowHeaders) {
    struct Case {
        std::int64_t order;
        std::string sortBy, sectionBy;
        bool headers;
    };
    // For each sort type, the expected sort key and section key; only types 0–2 show section
    // headers.
    for (const Case& c : std::vector<Case>{{0, "dateModified", "dateModifiedSectionTitle", true},
                                           {1, "dateCreated", "dateCreatedSectionTitle", true},
                                           {2, "name", "firstLetter", true},
                                           {3, "setLength", "setLength", false},
                                           {4, "onlineID", "onlineID", false}}) {
        // Each case opens a fresh model, and ascending is set to false first, so the check below
        // shows whether updateSortingWithType sets it.
        open();
        Prefs::setPlaylistSortAscending(false);
        model->updateSortingWithType(c.order);
        EXPECT_EQ(model->sortBy(), c.sortBy);
        EXPECT_EQ(model->sectionBy(), c.sectionBy);
        EXPECT_EQ(model->showsSectionHeaders(), c.headers) << c.order;
        // Only the A–Z order stores ascending; the other orders leave it false.
        EXPECT_EQ(Prefs::playlistSortAscending(), c.order == 2) << "A-Z stores ascending";
    }
}

TEST_F(PlaylistManagerTest, ActionsMenuForOneAndTwoPlaylistsAndReversedFromTheToolbar) {
    playlist("Other");
    open();
    // One playlist outside multi-select: the loaded one, pre-selected once.
    model->setCurrentlyLoadedSetlist(gig);
    model->loadedRowWasDisplayed();
    const std::vector<std::string> one = {"Delete", "Share", "Hide", "Select", "Rename", "Add/Edit Labels",
                                          "View Practice Log", "Duplicate Playlist",
                                          "Add To Current Quick Access"};
    // Passing false gives the menu in the order listed. The action button's menu is reversed: Add
    // To Current Quick Access comes first and the grouped Delete, Share and Hide come last.
    MenuItem menu = model->actionsMenuReversed(false);
    EXPECT_EQ(menu.title, "Gig");
    EXPECT_EQ(menu.titles(), one);
    ASSERT_TRUE(menu.children.front().displayInline) << "Delete, Share and Hide are grouped";
    EXPECT_EQ(model->actionButtonMenu().children.back().titles(),
              (std::vector<std::string>{"Delete", "Share", "Hide"}));
    EXPECT_EQ(model->actionButtonMenu().children.front().title, "Add To Current Quick Access");

    // With two selected, the menu drops Select and Rename, uses the plural Duplicate, and adds
    // Merge To New and Find/Replace Text; the centre button reads Done.
    model->enterEditMode();
    select({"Gig", "Other"});
    menu = model->actionsMenuReversed(false);
    EXPECT_EQ(menu.title, "2 playlists");
    EXPECT_EQ(menu.titles(), (std::vector<std::string>{"Delete", "Share", "Hide", "Add/Edit Labels",
                                                       "View Practice Log", "Duplicate Playlists", "Merge To New",
                                                       "Add To Current Quick Access", "Find/Replace Text"}));
    EXPECT_EQ(port.centreTitle, "Done");
}

TEST_F(PlaylistManagerTest, MergingThreeMakesHeadedSectionsInSelectionOrderAndHandsItForLoading) {
    auto a = playlist("A"), b = playlist("B"), c = playlist("C");
    item(a, "a1");
    item(b, "b1");
    item(b, "b2");
    item(c, "c1");
    open();
    model->enterEditMode();
    // The selection order sets the section order in the merged playlist.
    select({"A", "B", "C"});
    // The merge asks for a name. Tapping OK with "Set" creates the playlist, which reaches the
    // delegate for loading after a delay, hence the 0.2 s advance.
    model->mergeToNew(model->getSelectedSetlists());
    port.tap("OK", "Set");
    mainQueue->advance(0.2);
    ASSERT_EQ(delegate.loaded.size(), 1u);
    auto merged = delegate.loaded.front();
    EXPECT_EQ(merged->name(), "Set");
    // Each source playlist becomes a header named after it, followed by its items.
    EXPECT_EQ(names(merged->setlistSongs()), (std::vector<std::string>{"A", "a1", "B", "b1", "b2", "C", "c1"}));
    EXPECT_FALSE(model->isEditing());
}

TEST_F(PlaylistManagerTest, DuplicatingThreeNamesEachCopyAndOneOpensTheRenamePrompt) {
    playlist("A");
    playlist("B");
    open();
    model->enterEditMode();
    select({"A", "B", "Gig"});
    // With several selected, the prompt offers linked or stand-alone copies; each copy is named
    // with " (copy)" and none opens a rename prompt.
    model->duplicateSelectedSetlists(model->getSelectedSetlists());
    EXPECT_EQ(port.alerts.back().buttonTitles(),
              (std::vector<std::string>{"Create Linked Copies", "Create Stand Alone Copies", "Cancel"}));
    port.tap("Create Stand Alone Copies");
    mainQueue->advance(0.4);
    // Searching for "(copy)" shows only the copies.
    model->filterContentForSearchText("(copy)");
    EXPECT_EQ(listed(), (std::vector<std::string>{"A (copy)", "B (copy)", "Gig (copy)"}));
    EXPECT_TRUE(port.renamed.empty());

    // With one playlist, the button is the singular Create Linked Copy, and the copy opens the
    // rename prompt once.
    model->duplicateSelectedSetlists({gig});
    port.tap("Create Linked Copy");
    mainQueue->advance(0.4);
    EXPECT_EQ(port.renamed.size(), 1u) << "one copy is named by the user";
}

TEST_F(PlaylistManagerTest, DoneCancelsWithNoneLoadsTheOneAndInMultiSelectOnlyLeavesIt) {
    playlist("Other");
    open();
    // With nothing selected, Done cancels the screen through the delegate.
    model->actionDoneButtonTouched();
    EXPECT_EQ(delegate.cancels, 1);

    model->enterEditMode();
    select({"Gig", "Other"});
    // In multi-select with two chosen, Done only leaves multi-select; nothing is loaded or
    // cancelled.
    model->actionDoneButtonTouched();
    EXPECT_FALSE(model->isEditing());
    EXPECT_TRUE(delegate.loaded.empty()) << "two selected load nothing";
    EXPECT_EQ(delegate.cancels, 1);

    // Once the loaded row is shown and preselected, the button reads Load and hands that playlist
    // over.
    model->setCurrentlyLoadedSetlist(gig);
    model->loadedRowWasDisplayed();
    EXPECT_EQ(port.centreTitle, "Load");
    model->actionDoneButtonTouched();
    ASSERT_EQ(delegate.loaded.size(), 1u);
    EXPECT_EQ(delegate.loaded.front(), gig);
}

TEST_F(PlaylistManagerTest, CreatingAPlaylistHandsTheNewOneForLoadingAndAnEmptyNameNothing) {
    open();
    // An empty name creates nothing. A real name creates the playlist and hands it over for
    // loading after a delay that the 0.5 s advance covers.
    model->addSetlist();
    port.tap("Save", "");
    mainQueue->advance(0.5);
    EXPECT_TRUE(delegate.loaded.empty());
    model->addSetlist();
    EXPECT_EQ(port.alerts.back().title, "Create new Playlist");
    port.tap("Save", "Warm-ups");
    mainQueue->advance(0.5);
    ASSERT_EQ(delegate.loaded.size(), 1u);
    EXPECT_EQ(delegate.loaded.front()->name(), "Warm-ups");
}

// The library offers its "+" menu through the delegate; a playlist one of its
// entries made is loaded 0.3 s after the entry's completion, and a completion
// arriving after the page closed does nothing.
struct MenuDelegate : Delegate {
    // The completion the model passed in, kept so the test can call it later, even after the model
    // is gone.
    std::function<void()> completion;
    std::optional<MenuItem> playlistAddButtonMenuFromViewController(PlaylistManagerModel&,
                                                                    std::function<void()> done) override {
        completion = done;
        // A one-entry menu whose action does nothing; the test creates the playlist itself.
        return MenuItem::submenu("", "", {MenuItem::action("New Playlist", "music.note.list", [] {})});
    }
};

TEST_F(PlaylistManagerTest, PlusShowsTheOwnersMenuAndLoadsWhatItMade) {
    open();
    // The recording delegate offers no menu, so the add button has none.
    EXPECT_FALSE(model->addButtonMenu()) << "an owner without a menu: + asks for a name";
    MenuDelegate library;
    model->setDelegate(&library);
    const auto menu = model->addButtonMenu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->children.size(), 1u);
    ASSERT_TRUE(library.completion);
    // Dated one second ahead, so it is the most recently created playlist when the completion
    // runs.
    playlist("Made by the menu")->setDateCreated(Date::now().addingTimeInterval(1));
    ASSERT_TRUE(view->save().ok());
    library.completion();
    // 0.29 s is too early; by 0.31 s the new playlist has been loaded.
    mainQueue->advance(0.29);
    EXPECT_TRUE(library.loaded.empty()) << "not before 0.3 s";
    mainQueue->advance(0.02);
    ASSERT_EQ(library.loaded.size(), 1u);
    EXPECT_EQ(library.loaded.front()->name(), "Made by the menu");

    ASSERT_TRUE(model->addButtonMenu());
    // A completion kept from a second menu is called after the model is destroyed, and nothing
    // more is loaded.
    auto late = library.completion;
    model.reset();
    late();
    mainQueue->advance(1.0);
    EXPECT_EQ(library.loaded.size(), 1u);
}

TEST_F(PlaylistManagerTest, HidingMovesThePlaylistToTheHiddenViewAndSaysSo) {
    playlist("Other");
    open();
    model->enterEditMode();
    select({"Other"});
    // Hiding reports a count and removes the row from the normal list; the hidden view then shows
    // it alone.
    model->showOrHideSelected();
    EXPECT_EQ(port.messages.back(), "1 Playlists Hidden|");
    EXPECT_EQ(listed(), (std::vector<std::string>{"Gig"}));
    model->toggleViewingHiddenItems();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Other"}));
}

TEST_F(PlaylistManagerTest, ChoosingModesOfferTheirActionsAndTellTheDelegate) {
    playlist("Target");
    // In move mode, tapping a row asks whether to also load the target; the delegate records the
    // target and the load choice.
    open(PlaylistManagerMode::moveItems);
    select({"Target"});
    EXPECT_EQ(port.alerts.back().buttonTitles(),
              (std::vector<std::string>{"Move to Playlist", "Move to Playlist and Load it", "Cancel"}));
    port.tap("Move to Playlist and Load it");
    // In add mode, the delegate gets the target with no load.
    open(PlaylistManagerMode::addPresets);
    select({"Target"});
    port.tap("Add to Playlist");
    EXPECT_EQ(delegate.chosen, (std::vector<std::pair<std::string, bool>>{{"move Target", true}, {"add Target", false}}));

    // Insert-link mode starts in multi-select; inserting with no loaded playlist and no choice
    // shows a Whoops alert.
    open(PlaylistManagerMode::insertLink);
    EXPECT_TRUE(model->isEditing()) << "multi-select is on at appearance";
    model->didTapInsertLinksButton();
    EXPECT_EQ(port.alerts.back().title, "Whoops!");
    // With Gig loaded and Target chosen, one link item is added to Gig, and Gig is handed back for
    // loading after the delay.
    model->setCurrentlyLoadedSetlist(gig);
    select({"Target"});
    model->didTapInsertLinksButton();
    mainQueue->advance(0.2);
    EXPECT_EQ(gig->setlistSongsCount(), 1u);
    ASSERT_FALSE(delegate.loaded.empty());
    EXPECT_EQ(delegate.loaded.back(), gig);
}

}  // namespace
}  // namespace tickora::testing


namespace tickora::testing {
namespace {

// Records each delegate call as a string: a preset by its creation time in seconds, a playlist or
// a cancel by a fixed word.
struct PickerDelegate : PresetPlaylistPickerViewControllerDelegate {
    std::vector<std::string> told;
    void presetPlaylistPickerViewControllerDidSelectPresetWithDateCreated(Date d) override {
        told.push_back("preset " + std::to_string(d.timeIntervalSince1970()));
    }
    void presetPlaylistPickerViewControllerDidSelectSetlistWithDateCreated(Date) override {
        told.push_back("playlist");
    }
    void presetPlaylistPickerViewControllerDidCancel() override { told.push_back("cancelled"); }
};

TEST_F(PlaylistManagerTest, PickerSearchIsALowerCasedSubstringPerSegmentAndToldByCreationDate) {
    PresetPlaylistPickerModel picker;
    // "Ábc" keeps its accent, so it does not match "abc".
    picker.presets = {preset("xabcx"), preset("Other"), preset("\u00C1bc")};
    picker.playlists = {gig, playlist("ABC set")};
    auto told = std::make_shared<PickerDelegate>();
    picker.delegate = told;
    // The search is lower-cased and matched as a substring; false searches the presets and true
    // searches the playlists.
    picker.updateFilteredTableData("ABC", false);
    ASSERT_EQ(picker.filteredTableData().size(), 1u) << "no accent folding";
    EXPECT_EQ(PresetPlaylistPickerModel::nameOf(picker.filteredTableData()[0]), "xabcx");
    picker.updateFilteredTableData("ABC", true);
    ASSERT_EQ(picker.filteredTableData().size(), 1u);
    EXPECT_EQ(PresetPlaylistPickerModel::nameOf(picker.filteredTableData()[0]), "ABC set");
    // An empty search lists every playlist in the segment.
    picker.updateFilteredTableData("", true);
    EXPECT_EQ(picker.filteredTableData().size(), 2u);
    // Row 1 exists and is reported; row 5 is past the end and is refused with no delegate call.
    EXPECT_TRUE(picker.didSelectRow(1));
    EXPECT_FALSE(picker.didSelectRow(5));
    // Picking a preset tells the delegate its creation date.
    picker.updateFilteredTableData("xab", false);
    picker.didSelectRow(0);
    EXPECT_EQ(told->told, (std::vector<std::string>{"playlist", "preset " + std::to_string(
                                                                    picker.presets[0]->dateCreated()->timeIntervalSince1970())}));
}

}  // namespace
}  // namespace tickora::testing

namespace tickora::testing {
namespace {

TEST_F(PlaylistManagerTest, DeletingTwoAsksWithThePluralAndTheDeleterRemovesThem) {
    playlist("A");
    playlist("B");
    open();
    // With nothing selected, delete does nothing and shows no alert.
    model->deleteSelectedSetlists();
    EXPECT_TRUE(port.alerts.empty()) << "nothing selected: no alert";
    model->enterEditMode();
    select({"A", "B"});
    model->deleteSelectedSetlists();
    // With two selected, the alert uses the plural and puts the count in its button.
    EXPECT_EQ(port.alerts.back().message,
              "Are you sure you want to delete the selected Playlists? This can't be undone.");
    EXPECT_EQ(port.alerts.back().buttonTitles(), (std::vector<std::string>{"Delete 2 Playlists", "Cancel"}));
    port.tap("Delete 2 Playlists");
    // The deletion finishes asynchronously, and settle lets it run.
    settle();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Gig"}));
    EXPECT_FALSE(model->isEditing());
    // The confirmation is still the only alert, so no error was shown.
    EXPECT_EQ(port.alerts.size(), 1u) << "a completed deletion reports no error";
}

TEST_F(PlaylistManagerTest, FixPlaylistsRunsTheRepairChainAndShowsTheRepairedList) {
    // A has an item; Empty and Gig have no items and no notes.
    item(playlist("A"), "x");
    playlist("Empty");
    open();
    EXPECT_EQ(listed(), (std::vector<std::string>{"A", "Empty", "Gig"}));
    // After the chain, the empty playlists are gone, a Default Playlist is made because none
    // remains, and the list is refetched.
    model->fixPlaylists();
    settle();
    EXPECT_EQ(listed(), (std::vector<std::string>{"A", "Default Playlist"}))
        << "empty playlists without notes go, the missing default one comes back; the list refetches";
    // The chain may end after the screen has gone.
    model->fixPlaylists();
    // Settling then runs the rest of the second chain with no model left to report to.
    model.reset();
    settle();
}


TEST_F(PlaylistManagerTest, PracticeLogOfOnePlaylistFiltersOnItAndOfSeveralOnTheirPresetsInOrder) {
    auto a = playlist("A");
    item(a, "a1");
    item(a, "a2");
    item(playlist("B"), "b1");
    open();
    model->enterEditMode();
    // One playlist opens the log filtered on the playlist itself, with no preset list.
    select({"A"});
    model->showPracticeLogForSelected();
    ASSERT_EQ(port.practiceLogs.size(), 1u);
    EXPECT_EQ(port.practiceLogs[0].filterType, PlaylistPracticeLogRequest::kSubmittedPlaylist);
    EXPECT_EQ(port.practiceLogs[0].playlist, a);
    EXPECT_FALSE(port.practiceLogs[0].presets);

    // select adds B to the selection, so two are chosen; the log then gets their presets in
    // playlist and row order, and no playlist.
    select({"B"});
    model->showPracticeLogForSelected();
    ASSERT_EQ(port.practiceLogs.size(), 2u);
    EXPECT_EQ(port.practiceLogs[1].filterType, PlaylistPracticeLogRequest::kSubmittedPresets);
    EXPECT_FALSE(port.practiceLogs[1].playlist);
    ASSERT_TRUE(port.practiceLogs[1].presets);
    std::vector<std::string> names;
    for (const auto& p : *port.practiceLogs[1].presets) names.push_back(p->name());
    EXPECT_EQ(names, (std::vector<std::string>{"a1", "a2", "b1"}));
}

TEST_F(PlaylistManagerTest, FindReplaceLeavesSearchFirstAndShowsHalfASecondLater) {
    playlist("Alpha");
    playlist("Alps");
    open();
    // With nothing selected there is nothing to rename, and the panel is not shown.
    model->findReplaceTextInSelectedSetlists(model->getSelectedSetlists());
    EXPECT_TRUE(port.findReplace.empty()) << "nothing selected: nothing to rename";

    model->enterEditMode();
    select({"Alpha", "Alps"});
    // Without a search, the panel opens at once with the selected names, and multi-select ends.
    model->findReplaceTextInSelectedSetlists(model->getSelectedSetlists());
    ASSERT_EQ(port.findReplace.size(), 1u) << "shown at once without search";
    EXPECT_EQ(port.findReplace[0], (std::vector<std::string>{"Alpha", "Alps"}));
    EXPECT_FALSE(model->isEditing());

    // With a search active, the search is left first and the panel opens 0.5 s later; 0.49 s is
    // too soon.
    model->filterContentForSearchText("al");
    model->enterEditMode();
    select({"Alps"});
    model->findReplaceTextInSelectedSetlists(model->getSelectedSetlists());
    EXPECT_EQ(port.searchesLeft, 1);
    EXPECT_EQ(port.findReplace.size(), 1u);
    mainQueue->advance(0.49);
    EXPECT_EQ(port.findReplace.size(), 1u);
    mainQueue->advance(0.02);
    ASSERT_EQ(port.findReplace.size(), 2u);
    EXPECT_EQ(port.findReplace[1], (std::vector<std::string>{"Alps"}));
}


TEST_F(PlaylistManagerTest, KeyCommandsAreOfferedOnlyWhenUsableAndEachRunsItsAction) {
    playlist("A");
    open();
    // With false no commands are offered; with true all six are, Delete Selected Item(s) appearing
    // twice.
    EXPECT_TRUE(model->keyCommands(false).empty());
    std::vector<std::string> titles;
    for (const auto& c : model->keyCommands(true)) titles.push_back(c.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Load Selected", "Cancel", "Delete Selected Item(s)",
                                                "Delete Selected Item(s)", "Search", "New Playlist"}));

    // A letter with no modifier is not handled; Cmd-N opens the create prompt and Cmd-F begins a
    // search.
    EXPECT_FALSE(model->performKeyCommand("n", kKeyModifierNone)) << "a bare letter is no command";
    EXPECT_TRUE(model->performKeyCommand("N", kKeyModifierCommand));
    EXPECT_EQ(port.alerts.back().title, "Create new Playlist");
    EXPECT_TRUE(model->performKeyCommand("f", kKeyModifierCommand));
    EXPECT_EQ(port.searchesBegun, 1);
    // Cmd-Backspace with nothing selected is handled but shows no alert.
    EXPECT_TRUE(model->performKeyCommand(kKeyInputBackspace, kKeyModifierCommand));
    EXPECT_EQ(port.alerts.size(), 1u) << "nothing selected: nothing to delete";
    // Return with nothing selected cancels like Done, and Escape cancels too.
    EXPECT_TRUE(model->performKeyCommand(PlaylistManagerModel::kReturnInput, kKeyModifierNone));
    EXPECT_EQ(delegate.cancels, 1) << "Return with nothing selected closes the screen";
    EXPECT_TRUE(model->performKeyCommand(PlaylistManagerModel::kEscapeInput, kKeyModifierNone));
    EXPECT_EQ(delegate.cancels, 2);
}

TEST_F(PlaylistManagerTest, TheLoadedRowScrollsToFourthFromTheTopOrItsSectionsFirstRow) {
    // Sort type 3 is by set length in one section, shortest first, so P0 to P7 take rows 0 to 7
    // and Gig (100) comes last.
    Prefs::setPlaylistSortBy(3);  // one section, shortest first
    std::vector<std::shared_ptr<Setlist>> lists;
    for (int i = 0; i < 8; ++i) {
        lists.push_back(playlist("P" + std::to_string(i)));
        lists.back()->setSetLengthValue(10 + i);
    }
    gig->setSetLengthValue(100);
    open();
    for (const auto& loaded : lists) {
        model->setCurrentlyLoadedSetlist(loaded);
        const auto at = model->indexPathOf(loaded);
        const auto target = model->scrollTargetForLoadedSetlist();
        ASSERT_TRUE(at && target) << loaded->name();
        EXPECT_EQ(target->section, at->section);
        // The target is three rows above the loaded row, held to the section's first row: row 5
        // scrolls to row 2, and rows 0–2 scroll to row 0.
        EXPECT_EQ(target->row, at->row < 3 ? 0 : at->row - 3) << loaded->name();
    }
    model->setCurrentlyLoadedSetlist(nullptr);
    EXPECT_FALSE(model->scrollTargetForLoadedSetlist()) << "nothing loaded: no scrolling";
}


TEST_F(PlaylistManagerTest, ARowsMenuSelectsItOutsideMultiSelectAndTheRowButtonsEditNotesAndOpenTheLog) {
    auto a = playlist("A");
    playlist("B");
    open();
    EXPECT_FALSE(model->contextMenuForSetlist(nullptr)) << "no row, no menu";
    // Outside multi-select, a row's menu is titled with the playlist's name and makes that row the
    // selection, with no preview text.
    auto menu = model->contextMenuForSetlist(a);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title, "A");
    EXPECT_EQ(model->getSelectedSetlists(), (std::vector<std::shared_ptr<Setlist>>{a}));
    EXPECT_FALSE(model->contextMenuPreviewText());

    model->enterEditMode();
    select({"A", "B"});
    // In multi-select, the menu covers the whole selection and the preview states the count.
    menu = model->contextMenuForSetlist(a);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title, "2 playlists") << "in multi-select the selection stays";
    EXPECT_EQ(model->contextMenuPreviewText(), "2 Playlists selected");
    model->exitEditMode();

    // The notes button shows only when the playlist has notes.
    EXPECT_FALSE(PlaylistManagerModel::showsNotesButton(*a));
    a->setNotes("Bring the capo");
    EXPECT_TRUE(PlaylistManagerModel::showsNotesButton(*a));
    // The port receives the notes and a callback; calling the callback stores the new text and
    // saves it.
    model->notesButtonTappedForSetlist(a);
    EXPECT_EQ(port.notesShown, "Bring the capo");
    ASSERT_TRUE(port.notesDone);
    port.notesDone("Bring two capos");
    EXPECT_EQ(a->notes(), "Bring two capos");
    EXPECT_FALSE(view->hasChanges()) << "saved";

    // The row's settings button opens the practice log filtered on that playlist.
    model->settingsButtonTappedForSetlist(a);
    ASSERT_EQ(port.practiceLogs.size(), 1u);
    EXPECT_EQ(port.practiceLogs[0].playlist, a);
    EXPECT_EQ(port.practiceLogs[0].filterType, PlaylistPracticeLogRequest::kSubmittedPlaylist);
}


TEST_F(PlaylistManagerTest, TheAdministratorCountsPresetsAndGeneratesTestEventsForTheSelection) {
    auto a = playlist("A");
    item(a, "a1");
    item(a, "a2");
    item(playlist("B"), "b1");
    open();
    model->enterEditMode();
    select({"A", "B"});
    auto titles = [&] {
        std::vector<std::string> out;
        for (const auto& c : model->actionsMenuReversed(false).children) out.push_back(c.title);
        return out;
    };
    // Count Presets and the test-log entry appear only for the administrator, as the last two menu
    // entries.
    const auto plain = titles();
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "Count Presets"), 0);
    // The admin flag is global and is reset at the end of the test.
    AdminMenu::setIsAdmin(true);
    const auto admin = titles();
    ASSERT_GE(admin.size(), 2u);
    EXPECT_EQ((std::vector<std::string>(admin.end() - 2, admin.end())),
              (std::vector<std::string>{"Generate Test Practice Log*", "Count Presets"}));

    // Two playlists holding a1, a2 and b1.
    model->countPresetsInPlaylists();
    EXPECT_EQ(port.alerts.back().title, "Preset count");
    EXPECT_EQ(port.alerts.back().message, "2 Playlists containing 3 Presets");

    std::function<void()> finish;
    std::vector<std::int64_t> years;
    // The generator is replaced to record the year and the selection and to keep the completion,
    // so the test can finish the run by hand.
    PlaylistPracticeLogHandOver::setTestEventGenerator(
        [&](std::int64_t year, const std::vector<std::shared_ptr<Setlist>>& lists, std::function<void()> done) {
            years.push_back(year);
            EXPECT_EQ(lists.size(), 2u);
            finish = std::move(done);
        });
    // The request is made for 2020 with both selected playlists, and the bulk-operation flag stays
    // set until the completion is called.
    model->generateTestPracticeLog(model->getSelectedSetlists());
    EXPECT_EQ(years, (std::vector<std::int64_t>{2020}));
    EXPECT_TRUE(AppData::data().bulkOperationInProgress()) << "other store work waits meanwhile";
    ASSERT_TRUE(finish);
    finish();
    EXPECT_FALSE(AppData::data().bulkOperationInProgress());
    // Both globals are reset so that later tests run with no generator set here and without admin
    // rights.
    PlaylistPracticeLogHandOver::setTestEventGenerator({});
    AdminMenu::setIsAdmin(false);
}

}  // namespace
}  // namespace tickora::testing
