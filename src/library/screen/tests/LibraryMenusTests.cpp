// The library's menus read as descriptions over the real store: which entries
// each menu offers for a selection and a state, in order, and what the flows
// behind them do with the pages' answers (pages faked through the menu services).
#include <algorithm>

#include "ChosenItemsFixture.h"
#include "library/screen/LibraryDuplicates.h"
#include "library/screen/LibraryFinding.h"
#include "library/screen/LibraryItemMenus.h"
#include "library/screen/LibraryMenuServices.h"
#include "library/screen/LibraryMenus.h"
#include "library/screen/LibraryPaneMenus.h"
#include "main/state/MainScreenServices.h"
#include "platform/data/UserDefaults.h"
#include "rhythm/tools/PolyRhythmStoredSettings.h"
#include "store/Metronome.h"
#include "store/Tag.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora::testing {
namespace {

using Titles = std::vector<std::string>;

// True when wanted appears among the titles; the titles must match exactly.
bool has(const Titles& titles, const std::string& wanted) {
    return std::find(titles.begin(), titles.end(), wanted) != titles.end();
}

// Answers the position of wanted, or titles.size() when it is absent; two absent titles then give
// equal indices, so an EXPECT_LT between them fails.
std::ptrdiff_t indexOf(const Titles& titles, const std::string& wanted) {
    return std::find(titles.begin(), titles.end(), wanted) - titles.begin();
}

// Searches depth-first for a submenu by its title, looking inside inline submenus only; a matching
// submenu nested under a non-inline one is not found, and no match answers null.
const MenuItem* submenu(const MenuItem& menu, const std::string& title) {
    for (const MenuItem& child : menu.children) {
        if (child.isSubmenu() && child.title == title) return &child;
        if (child.isSubmenu() && child.displayInline)
            if (const MenuItem* found = submenu(child, title)) return found;
    }
    return nullptr;
}

class LibraryMenusTest : public ChosenItemsFixture {
  protected:
    // The menu services are reset before every test, so pages start uninstalled and the entries
    // that need them are shown greyed, as the quick-access and plus-menu tests check.
    void SetUp() override {
        ChosenItemsFixture::SetUp();
        LibraryMenuServices::resetForTesting();
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
    }
    void TearDown() override {
        LibraryMenuServices::resetForTesting();
        // Restores the tablet idiom because FullScreenEntryOnTabletsOnly switches to the phone.
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
        ChosenItemsFixture::TearDown();
    }
    LibraryMenus& libraryMenus() { return library->menus(); }
    MenuItem itemMenu() { return library->operations().playlistMenu(); }
    MenuItem presetsMenu() { return library->operations().presetsMenu(); }
    MenuItem byType(std::int64_t type) { return *library->paneMenus().menuForType(type); }
    // Copies the installed services, lets the test fill the ones it needs and installs the copy,
    // so every service it leaves alone stays as it was.
    void installServices(const std::function<void(LibraryMenuServices&)>& fill) {
        LibraryMenuServices services = *LibraryMenuServices::current();
        fill(services);
        LibraryMenuServices::install(std::move(services));
    }
    // A playlist with no items, loaded at once; the empty-playlist test needs it both empty and
    // loaded for the polyrhythm cancel to remove it.
    Setlist::Ptr loadedEmpty(const std::string& name) {
        auto playlist = Setlist::createSetlistWithName(name, *view);
        app().setCurrentlyLoadedSetlist(playlist);
        return playlist;
    }
    // The playlist's item whose preset is a link to another playlist.
    Setlist::Ptr playlistWithLink() {
        auto playlist = playlistWith({"a", "b"});
        // The -1 appends after a and b, so the link item sits at row 2, where the link test
        // chooses it.
        SetlistSong::createNewSetlistSongFor(playlist, bar("Go \xE2\xA5\x89 Encore", 100), -1);
        return playlist;
    }
};

// ---------------------------------------------------------------- the pane menus

TEST_F(LibraryMenusTest, QuickAccessOffersOnlyHeadersAndLinksAndNothingChosenOnlySaysSo) {
    // Quick access has menus of its own; loading it makes the pane menus answer for it.
    auto quick = app().defaultQuickAccess();
    ASSERT_TRUE(quick);
    SetlistSong::createNewSetlistSongFor(quick, bar("Gig \xE2\xA5\x89", 100), -1);
    app().setCurrentlyLoadedSetlist(quick);
    // For quick access, types 12 and 13 each offer a single entry.
    EXPECT_EQ(byType(12).titles(), Titles{kSectionHeaderEntry});
    EXPECT_EQ(byType(13).titles(), Titles{kInsertLinksToPlaylists});

    auto playlist = playlistWith({"a", "b"});
    // Choosing no rows keeps select mode on, which the type-14 and type-13 checks below read.
    choose(playlist, {});
    const MenuItem duplicate = byType(14);
    // With nothing chosen the duplicate menu takes the hint as its title and holds just one child,
    // greyed.
    EXPECT_EQ(duplicate.title, kNothingSelectedHint);
    ASSERT_EQ(duplicate.children.size(), 1u);
    EXPECT_TRUE(duplicate.children[0].isDisabled());
    // In select mode the insert menu says why there is nothing to insert.
    EXPECT_EQ(byType(13).title, kInsertSelectModeHint);
    // The add menu of an ordinary playlist: everything in order, duration rows
    // only once the playlist has a length, the count-in for chosen items.
    TKState::setIsInLibrarySelectMode(false);
    // Select mode is turned off both before and after choose(), since choosing rows turns it on
    // again.
    choose(playlist, {0});
    TKState::setIsInLibrarySelectMode(false);
    // The add menu is read outside select mode with one item chosen, which is what brings the
    // count-in entry in at the end.
    const Titles add = byType(12).titles();
    EXPECT_EQ(add, (Titles{kSectionHeaderEntry, kExistingPresets, kRhythmBar, kRepeatsSubmenu, kSongLookupEntry,
                           kTranscribeEntry, kPolyrhythmEntry, kNestedTuplet, kVideoOrWebsite, kFileAttachment, kAddCountIn}));
    // Pages not installed are shown, greyed, with the reason.
    EXPECT_TRUE(byType(12).findAction(kPolyrhythmEntry)->isDisabled());
}

TEST_F(LibraryMenusTest, FullScreenEntryOnTabletsOnly) {
    playlistWith({"a"});
    // Layout 1 on a tablet gives five entries ending with full screen; layout 2 adds Show Preset.
    MainScreenServices::setLayout(1);
    const auto ellipsis = [&] { return byType(8).titles(); };
    EXPECT_EQ(ellipsis(), (Titles{kEditPlaylist, kSelectItems, kViewItemNotes, kSearchEntry, kFullScreenPlaylist}));
    MainScreenServices::setLayout(2);
    EXPECT_TRUE(has(ellipsis(), kShowPreset));
    // On a phone the full-screen entry goes and the other four keep their order.
    DeviceInfo::setIdiom(DeviceInfo::Idiom::Phone);
    EXPECT_EQ(ellipsis(), (Titles{kEditPlaylist, kSelectItems, kViewItemNotes, kSearchEntry}));
    // With the introduction playlist loaded, the menu's title becomes the introduction hint.
    TKState::setIsPlaylistsIntroductionLoaded(true);
    EXPECT_EQ(byType(8).title, kIntroductionPlaylistHint);
    // Select mode cuts the menu down to a single Done entry.
    TKState::setIsInLibrarySelectMode(true);
    EXPECT_EQ(ellipsis(), Titles{kDoneEntry});
}

// ---------------------------------------------------------------- the item menu

TEST_F(LibraryMenusTest, ItemMenuEntriesFollowTheSelection) {
    auto playlist = playlistWith({"#Verse", "a", "b", "c"});
    // Each case chooses rows of the four-item playlist and names entries that must and must not
    // appear; only presence is checked here, not order.
    struct Case {
        const char* what;
        std::vector<int> rows;
        Titles present;
        Titles absent;
    };
    // Row 0 is the section header, rows 1 and 2 are adjacent and rows 1 and 3 are not; adjacency
    // is what decides whether grouping and repeating are offered.
    const std::vector<Case> cases = {
        {"one section header", {0},
         {kDeleteAction, kRenameItem, kSelectSectionContents, kCopyPasteSubmenu, kDuplicateMenuTitle,
          kConvertSectionToGroup, kRepeatSection, kPdfVisibility},
         {kTempoMenu, kAddCountIn, kGroupSelected}},
        {"one item", {1},
         {kDeleteAction, kRenameItem, kCopyPasteSubmenu, kDuplicateMenuTitle, kPdfVisibility},
         {kTempoMenu, kRepsMenu, kTimerMenu, kAddCountIn, kChangeSounds, kSelectAllBetween, kChainPresetsTogether}},
        {"two adjacent items", {1, 2},
         {kTempoMenu, kAddCountIn, kChangeSounds, kGroupSelected, kRepeatSelected,
          kFindReplaceText, kChainPresetsTogether},
         {kRenameItem, kSelectAllBetween}},
        {"two items apart", {1, 3}, {kSelectAllBetween, kChainPresetsTogether}, {kGroupSelected, kRepeatSelected}},
    };
    for (const Case& c : cases) {
        choose(playlist, c.rows);
        const Titles titles = itemMenu().titles();
        for (const auto& wanted : c.present) EXPECT_TRUE(has(titles, wanted)) << c.what << ": " << wanted;
        for (const auto& unwanted : c.absent) EXPECT_FALSE(has(titles, unwanted)) << c.what << ": " << unwanted;
    }
    // Select All Between must come before Chain Presets Together; if either were absent, indexOf
    // would answer the list's size for it and the check would fail.
    choose(playlist, {1, 3});
    const Titles apart = itemMenu().titles();
    EXPECT_LT(indexOf(apart, kSelectAllBetween), indexOf(apart, kChainPresetsTogether));
    // The title counts the chosen rows, so two rows read "2 items".
    EXPECT_EQ(itemMenu().title, "2 items");

    // A header's copy menu offers no pasting and no copy into the library; its
    // duplicates include the section's own.
    app().putInClipboardPreset(*bar("Groove", 90));
    choose(playlist, {0});
    const MenuItem header = itemMenu();
    EXPECT_EQ(submenu(header, kCopyPasteSubmenu)->titles(), Titles{"Copy Item"});
    EXPECT_EQ(submenu(header, kDuplicateMenuTitle)->titles(),
              (Titles{kDuplicateItem, kDuplicateSection, kDuplicateWithNewName}));
    // With two plain items chosen and the clipboard still filled, the copy menu offers pasting
    // attributes and copies in the plural.
    choose(playlist, {1, 2});
    EXPECT_TRUE(has(submenu(itemMenu(), kCopyPasteSubmenu)->titles(), kPasteAttributesEntry));
    EXPECT_TRUE(has(submenu(itemMenu(), kCopyPasteSubmenu)->titles(), "Copy Items"));
}

TEST_F(LibraryMenusTest, ALinkToAPlaylistNothingAndRepeatMarkersGetTheirOwnMenus) {
    auto playlist = playlistWithLink();
    // Row 2 is the link item added by playlistWithLink.
    choose(playlist, {2});
    const Titles link = itemMenu().titles();
    // A link item has no copy, duplicate, PDF or move entries, but it can still be deleted.
    for (const char* unwanted : {kCopyPasteSubmenu, kDuplicateMenuTitle, kPdfVisibility, "Move"})
        EXPECT_FALSE(has(link, unwanted)) << unwanted;
    EXPECT_TRUE(has(link, kDeleteAction));

    choose(playlist, {});
    const MenuItem none = itemMenu();
    // With no rows chosen the menu keeps only Select All, under the nothing-selected title.
    EXPECT_EQ(none.title, kNothingSelectedMenu);
    EXPECT_EQ(none.titles(), Titles{kSelectAllAction});

    TKState::setIsInLibrarySelectMode(false);
    library->chosenItems();  // keep the loaded playlist
    // Inserts a repeat marker with two repeats; its end marker is expected at row 1, which is then
    // chosen.
    library->playlistCommands().insertions().addRepeatMarkerWithReps(2, 0);
    auto end = playlist->setlistSongAtIndexPath(1);
    ASSERT_TRUE(end && end->isRepeatEndMarker());
    choose(playlist, {1});
    const MenuItem repeats = itemMenu();
    // A repeat end marker gets its own title and only two entries, delete and choose repeats, in
    // that order.
    EXPECT_EQ(repeats.title, kRepeatsMenuTitle);
    EXPECT_EQ(repeats.titles(), (Titles{kDeleteAction, kChooseRepeats}));
}

TEST_F(LibraryMenusTest, ALongPressOnARowReplacesTheSelectionOutsideSelectMode) {
    auto playlist = playlistWith({"a", "b", "c"});
    // Rows 0 and 1 are chosen in select mode; the row pressed next is row 2, outside that choice.
    choose(playlist, {0, 1});
    // In select mode the count shows in place of the row; the row's own menu
    // is only a website link's.
    auto configuration = libraryMenus().rowMenus().contextMenuConfigurationForRowAtIndexPath(
        LibraryTable::playlist, IndexPath{LibraryTables::kItemsSection, 2});
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->multiItemPreview, "2 items selected");
    // In select mode row c offers no actions, only the count preview.
    EXPECT_FALSE(configuration->actions());
    TKState::setIsInLibrarySelectMode(false);
    // Outside select mode, pressing row 2 replaces the earlier two-row choice with that single
    // item and titles the menu by its name.
    auto pressed = libraryMenus().rowMenus().menuForPlaylistAtIndexPath(IndexPath{LibraryTables::kItemsSection, 2});
    const auto menu = pressed.actions();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title, "c");
    EXPECT_EQ(library->state().selectedSetlistSongs, (std::vector<SetlistSong::Ptr>{playlist->setlistSongAtIndexPath(2)}));
    EXPECT_TRUE(has(menu->titles(), kSelectRowEntry));
    // Other sections of the playlist table have no menu.
    EXPECT_FALSE(libraryMenus().rowMenus().contextMenuConfigurationForRowAtIndexPath(LibraryTable::playlist,
                                                                                   IndexPath{1, 0}));
}

// ---------------------------------------------------------------- website links

TEST_F(LibraryMenusTest, WebsiteLinksAreRemovedThroughThePlaylistAndSaved) {
    auto playlist = playlistWith({"a"});
    auto link = SetlistSong::createNewSetlistSongFor(playlist, bar("\xE2\x9F\xBFLink", 100), -1);
    // Keeps the editor's completion so the test decides when and how the editor closes.
    std::function<void(bool)> editorDone;
    installServices([&](LibraryMenuServices& s) {
        s.showEditWebsite = [&](const Preset::Ptr&, std::function<void(bool)> completion) { editorDone = completion; };
    });
    choose(playlist, {});
    // Section 0, row 1 is the link item; row 0, the plain item a, gives no menu.
    auto menu = libraryMenus().rowMenus().playlistMenuTriggeredFromIndexPath(IndexPath{0, 1});
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title, kLinkMenuTitle);
    EXPECT_EQ(menu->titles(), (Titles{kDeleteAction, kEditLink}));
    EXPECT_FALSE(libraryMenus().rowMenus().playlistMenuTriggeredFromIndexPath(IndexPath{0, 0}));

    // Closing the editor without a link removes the item.
    ASSERT_TRUE(menu->choose(kEditLink));
    ASSERT_TRUE(editorDone);
    // Closing with false, meaning no link, removes the item once the queued work has run.
    editorDone(false);
    mainQueue->runPending();
    EXPECT_EQ(names(playlist), Titles{"a"});

    // The second link takes row 1 again, since the first was removed.
    auto second = SetlistSong::createNewSetlistSongFor(playlist, bar("\xE2\x9F\xBFLink", 100), -1);
    auto again = libraryMenus().rowMenus().playlistMenuTriggeredFromIndexPath(IndexPath{0, 1});
    ASSERT_TRUE(again && again->choose(kDeleteAction));
    mainQueue->runPending();
    EXPECT_EQ(names(playlist), Titles{"a"});
    // No unsaved changes after the queued work shows the delete was also saved.
    EXPECT_FALSE(view->hasChanges()) << "the removal is saved";
    (void)link;
    (void)second;
}

// ---------------------------------------------------------------- the presets menu

TEST_F(LibraryMenusTest, PresetsMenuFollowsItsSubject) {
    auto one = bar("One", 90), two = bar("Two", 100);
    // Two presets chosen in select mode give these six entries in this order; the copy/paste
    // submenu is appended last only once a clipboard preset exists.
    library->state().selectedPresets = {one, two};
    TKState::setIsInLibrarySelectMode(true);
    Titles titles = presetsMenu().titles();
    EXPECT_EQ(titles, (Titles{kDeleteAction, kSharePresets, kAddEditLabels, kViewPracticeLog, kAddToPlaylistTitle,
                              kAddAutoTempoChangeEntry}));
    app().putInClipboardPreset(*one);
    EXPECT_EQ(presetsMenu().titles().back(), kCopyPasteSubmenu);
    // The title counts the chosen presets, so two read "2 presets".
    EXPECT_EQ(presetsMenu().title, "2 presets");

    // One preset in select mode: labels, but no select, rename, duplicate or note.
    library->state().selectedPresets = {one};
    // With one preset still in select mode, labels stay on offer but select, rename, duplicate and
    // text note do not.
    titles = presetsMenu().titles();
    EXPECT_TRUE(has(titles, kAddEditLabels));
    for (const char* unwanted : {kSelectPresetsEntry, kRenamePreset, kDuplicatePreset, kAddATextNote})
        EXPECT_FALSE(has(titles, unwanted)) << unwanted;

    // Nothing selected: the loaded library preset, else nothing.
    TKState::setIsInLibrarySelectMode(false);
    library->state().selectedPresets.clear();
    // With nothing chosen outside select mode, the loaded library preset becomes the subject and
    // titles the menu by its name.
    app().setCurrentlyLoadedPreset(two);
    EXPECT_EQ(presetsMenu().title, "Two");
    library->state().selectedPresets.clear();
    auto playlist = playlistWith({"a"});
    // Loading a playlist leaves no library preset as the subject, so the menu falls back to the
    // nothing-selected title.
    load(playlist);
    TKState::setIsInLibrarySelectMode(false);
    library->state().selectedPresets.clear();
    EXPECT_EQ(presetsMenu().title, kNothingSelectedMenu);

    // The introduction playlist is no place to add presets to.
    library->state().selectedPresets = {one};
    // The first entry of the Add to Playlist submenu names the current playlist; with the
    // introduction loaded it offers a new playlist instead.
    const auto current = [&] { return submenu(presetsMenu(), kAddToPlaylistTitle)->titles().front(); };
    EXPECT_EQ(current(), "Current Playlist (Set)");
    TKState::setIsPlaylistsIntroductionLoaded(true);
    EXPECT_EQ(current(), kNewPlaylistEntry);
}

// A menu can stay open while its preset or item is deleted elsewhere; every
// entry then does nothing rather than reading what is gone.
TEST_F(LibraryMenusTest, EveryEntryOfAMenuLeftOpenOverADeletedSubjectDoesNothing) {
    auto keep = bar("Keep", 80), gone = bar("Gone", 90);
    // The clipboard is filled first, so the final check catches any entry that overwrote it, such
    // as a copy entry reading the deleted preset.
    app().putInClipboardPreset(*keep);
    const std::string copied = app().clipboardPreset()->name();
    library->state().selectedPresets = {gone};
    TKState::setIsInLibrarySelectMode(false);
    // Both menus are built while their subjects exist and kept as values; the subjects are deleted
    // only afterwards.
    const MenuItem presets = presetsMenu();
    ASSERT_NE(presets.findAction(kCopyPreset), nullptr);

    auto playlist = playlistWith({"a", "b"});
    choose(playlist, {0});
    const MenuItem items = itemMenu();
    auto item = playlist->setlistSongAtIndexPath(0);

    view->deleteObject(gone);
    view->deleteObject(item);
    // Every action of both menus is performed, with queued work drained after each; the clipboard
    // must still name Keep and no alert may appear.
    for (const MenuItem* menu : {&presets, &items})
        for (const MenuItem* entry : menu->actions()) {
            entry->perform();
            mainQueue->runPending();
        }
    EXPECT_EQ(app().clipboardPreset()->name(), copied);
    EXPECT_TRUE(screen.alerts.empty());
}

TEST_F(LibraryMenusTest, MissingItemsGoIntoTheLibraryUnderOnePlaylistLabel) {
    auto playlist = playlistWith({"a", "b", "c"});
    // Items whose names no library preset has.
    for (int row : {0, 1}) playlist->setlistSongAtIndexPath(row)->preset()->setName("Only Here " + std::to_string(row));
    choose(playlist, {0, 1, 2});
    EXPECT_FALSE(libraryMenus().presetsMenus().allSelectedItemsAreInPresetLibrary());
    EXPECT_TRUE(has(submenu(itemMenu(), kCopyPasteSubmenu)->titles(), kAddToPresetLibrary));
    // Copying the missing items also ends select mode, as the next check shows.
    libraryMenus().presetsMenus().copyMissingToPresetLibrary();
    EXPECT_EQ(screen.alerts.back().message, "2 Presets added to Library");
    EXPECT_FALSE(TKState::isInLibrarySelectMode());
    // After the copy, rows 0 and 1 are in the library, so nothing is missing, the entry leaves the
    // copy menu and a second copy reports 0.
    choose(playlist, {0, 1});
    EXPECT_TRUE(libraryMenus().presetsMenus().allSelectedItemsAreInPresetLibrary());
    EXPECT_FALSE(has(submenu(itemMenu(), kCopyPasteSubmenu)->titles(), kAddToPresetLibrary));
    libraryMenus().presetsMenus().copyMissingToPresetLibrary();
    EXPECT_EQ(screen.alerts.back().message, "0 Presets added to Library");
    // Exactly one label named "<Set>" exists after both copies, so copying again does not add a
    // second one.
    auto labels = Tag::allInstancesInManagedObjectContext(*view).value_or(Tag::List{});
    EXPECT_EQ(std::count_if(labels.begin(), labels.end(), [](const Tag::Ptr& t) { return t->tagName() == "<Set>"; }), 1);
}

TEST_F(LibraryMenusTest, PdfVisibilityHidesAndShowsTheChosenItems) {
    auto playlist = playlistWith({"a", "b"});
    choose(playlist, {0, 1});
    // Hiding applies to every chosen item and ends select mode; showing then applies to row 1
    // alone.
    ASSERT_TRUE(itemMenu().choose(kHideInPdf));
    EXPECT_TRUE(playlist->setlistSongAtIndexPath(0)->preset()->hideInPDF());
    EXPECT_TRUE(playlist->setlistSongAtIndexPath(1)->preset()->hideInPDF());
    EXPECT_FALSE(TKState::isInLibrarySelectMode());
    choose(playlist, {1});
    ASSERT_TRUE(itemMenu().choose(kShowInPdf));
    EXPECT_FALSE(playlist->setlistSongAtIndexPath(1)->preset()->hideInPDF());
}

TEST_F(LibraryMenusTest, ACopiedAttachmentIsTakenOnlyAsAPlainFileName) {
    auto playlist = playlistWith({"a"});
    std::function<void(const std::string&)> picked;
    std::function<void()> taken;
    installServices([&](LibraryMenuServices& s) {
        // The service hands back a picked and a taken callback; the test keeps both and answers a
        // bare submenu, so the item menu shows Attach File.
        s.attachmentMenu = [&](const Preset::Ptr&, const std::string&, const std::string&, auto onPicked,
                               auto onTaken) -> std::optional<MenuItem> {
            picked = onPicked;
            taken = onTaken;
            return MenuItem::submenu("Attach File", "paperclip", {});
        };
    });
    choose(playlist, {0});
    EXPECT_TRUE(has(itemMenu().titles(), "Attach File"));
    auto preset = playlist->setlistSongAtIndexPath(0)->preset();
    auto copied = bar("Copied", 90);
    // Each clipboard document is tried on a preset cleared first: a path with a parent step, an
    // absolute path and a path into a subfolder all leave the attachment empty, and only a bare
    // file name is taken as it is.
    for (const auto& [doc, takenAs] : std::vector<std::pair<std::string, std::string>>{
             {"../store.sqlite", ""}, {"/etc/passwd", ""}, {"sub/chart.pdf", ""}, {"chart.pdf", "chart.pdf"}}) {
        preset->setLinkedDoc("");
        copied->setLinkedDoc(doc);
        app().putInClipboardPreset(*copied);
        // taken() runs the take-from-clipboard flow; runPending lets its queued work finish before
        // the attachment is read.
        taken();
        mainQueue->runPending();
        EXPECT_EQ(preset->linkedDoc(), takenAs) << doc;
    }
    // A picked file becomes the attachment (no attaching service installed).
    picked("score.pdf");
    EXPECT_EQ(preset->linkedDoc(), "score.pdf");
}

// ---------------------------------------------------------------- paste attributes

TEST_F(LibraryMenusTest, PastingOntoItemsSkipsMarkersAndCountsThePresets) {
    auto playlist = playlistWith({"a", "b"});
    choose(playlist, {});
    // The repeat marker makes row 1 an end marker, so the three rows chosen below hold two presets
    // and one marker.
    library->playlistCommands().insertions().addRepeatMarkerWithReps(2, 0);
    ASSERT_TRUE(playlist->setlistSongAtIndexPath(1)->isRepeatEndMarker());
    auto source = bar("Source", 100);
    // A swing of 30 on the clipboard preset is the attribute that gets pasted.
    source->met0()->setSwingValueValue(30.0f);
    app().putInClipboardPreset(*source);
    std::function<void(const std::vector<std::string>&, std::int64_t, std::int64_t)> paste;
    std::int64_t shownCount = -1;
    installServices([&](LibraryMenuServices& s) {
        s.showPasteAttributes = [&](const std::string&, const std::string&, std::int64_t count, std::function<void()>,
                                    auto pasted) {
            shownCount = count;
            paste = pasted;
        };
    });
    // Cleared here so the last check can show that pasting onto playlist items leaves the loaded
    // preset unchanged.
    app().unsavedChanges = false;
    choose(playlist, {0, 1, 2});
    ASSERT_TRUE(itemMenu().choose(kPasteAttributesEntry));
    // The page is told 3 here, the number of chosen rows.
    EXPECT_EQ(shownCount, 3);
    ASSERT_TRUE(paste);
    // Pastes only the swing attribute; kBothLines and 0 are passed as they stand.
    paste({"swingValue"}, kBothLines, 0);
    EXPECT_EQ(library->state().mLibraryIsEditing, 0);
    EXPECT_EQ(screen.huds.back(), kPasteDoneTitle);
    // presetsUpdatedText turns singular for one: 2 reads "2 Presets updated" and 1 reads "1 Preset
    // updated".
    EXPECT_EQ(LibraryPopups::presetsUpdatedText(2), "2 Presets updated");
    EXPECT_EQ(LibraryPopups::presetsUpdatedText(1), "1 Preset updated");
    // Rows 0 and 2, the two presets, take the swing of 30, while row 1, the marker, is skipped.
    for (int row : {0, 2}) EXPECT_FLOAT_EQ(playlist->setlistSongAtIndexPath(row)->preset()->met0()->swingValueValue(), 30.0f) << row;
    EXPECT_FALSE(app().unsavedChanges) << "an untouched loaded preset stays untouched";
}

// ---------------------------------------------------------------- notes text size

TEST_F(LibraryMenusTest, TheOverrideOffMakesTheSliderValueTheDefault) {
    auto playlist = playlistWith({"a"});
    load(playlist);
    auto preset = playlist->setlistSongAtIndexPath(0)->preset();
    // A size of 30 on the preset itself makes the popup open with the override on and 30 as its
    // starting size.
    preset->updateEyeNotesSmallFontSize(30.0f);
    std::optional<EyeNotesFontSizeRequest> shown;
    installServices([&](LibraryMenuServices& s) { s.showEyeNotesFontSizePopup = [&](EyeNotesFontSizeRequest r) { shown = r; }; });
    library->operations().showEyeNotesTextSize();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->overrideOn);
    EXPECT_FLOAT_EQ(shown->initialSize, 30.0f);
    EXPECT_FALSE(shown->editsLargeView);
    // Off: the slider goes back to the default; closing stores the slider as the default.
    EXPECT_FLOAT_EQ(shown->overrideChanged(false, 30.0f), library->state().mEyeNotesDefaultFontSizeSmall);
    // Finishing with the override off stores 17 both in the library state and in user defaults,
    // and clears the preset's own small size to 0.
    shown->finished(false, 17.0f);
    EXPECT_FLOAT_EQ(library->state().mEyeNotesDefaultFontSizeSmall, 17.0f);
    EXPECT_FLOAT_EQ(UserDefaults::standardUserDefaults().floatForKey(kDefault_eyeNotesButtonSmallOverrideFontSize), 17.0f);
    EXPECT_FLOAT_EQ(preset->eyeNotesSmallFontSize(), 0.0f);
    // With the panel large while playing, a playing metronome edits the large size.
    library->state().mEyeNotesSize = 2;
    TKState::setIsPlayingTo(true);
    library->operations().showEyeNotesTextSize();
    EXPECT_TRUE(shown->editsLargeView);
    shown->finished(true, 40.0f);
    EXPECT_FLOAT_EQ(preset->eyeNotesLargeFontSize(), 40.0f);
    // Playing is set back to stopped after the large-size check.
    TKState::setIsPlayingTo(false);
}

// ---------------------------------------------------------------- new playlists

TEST_F(LibraryMenusTest, ATrainerPolyrhythmNamesItsEmptyPlaylist) {
    // The third argument picks the suffix: 1 gives Trainer, 2 gives Range and 0 gives none.
    EXPECT_EQ(LibraryPlaylistMenus::polyrhythmPlaylistName(3, 2, 1), "3 v 2 Polyrhythm - Trainer");
    EXPECT_EQ(LibraryPlaylistMenus::polyrhythmPlaylistName(4, 3, 2), "4 v 3 Polyrhythm - Range");
    EXPECT_EQ(LibraryPlaylistMenus::polyrhythmPlaylistName(5, 4, 0), "5 v 4 Polyrhythm");

    std::function<void(std::int64_t, const PolyRhythmStoredSettings&)> finish;
    installServices([&](LibraryMenuServices& s) {
        // The adder must be opened with type 1; its finish callback is kept for the test to call.
        s.presentPolyrhythmAdder = [&](const Preset::Ptr&, bool, std::int64_t type, auto, auto didFinish, auto) {
            EXPECT_EQ(type, 1);
            finish = didFinish;
        };
    });
    bool completed = false;
    libraryMenus().playlistMenus().newPolyrhythmPlaylistWithCompletion([&] { completed = true; });
    ASSERT_TRUE(finish);
    PolyRhythmStoredSettings settings;
    settings.baseRate = 3;
    settings.polyRate = 2;
    settings.timesigTop = 3;
    // Finishing with type 1 and a base of 3 against 2 names the new playlist "3 v 2 Polyrhythm -
    // Trainer" and runs the completion.
    finish(1, settings);
    EXPECT_TRUE(completed);
    auto all = Setlist::getAllSetlistsInManagedObjectContext(*view);
    // Exactly one playlist carries that name, so finishing makes one playlist and no more.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const Setlist::Ptr& p) { return p->name() == "3 v 2 Polyrhythm - Trainer"; }), 1);
}

TEST_F(LibraryMenusTest, LeavingAnEmptyPlaylistDeletesItAndLoadsTheDefault) {
    // The polyrhythm adder cancelled on an empty loaded playlist.
    std::function<void()> cancel;
    installServices([&](LibraryMenuServices& s) {
        s.presentPolyrhythmAdder = [&](const Preset::Ptr&, bool, std::int64_t, auto, auto, auto didCancel) { cancel = didCancel; };
    });
    auto empty = loadedEmpty("Empty");
    // Choosing the polyrhythm entry of the add menu, type 12, opens the adder over the empty
    // loaded playlist.
    ASSERT_TRUE(byType(12).choose(kPolyrhythmEntry));
    ASSERT_TRUE(cancel);
    // Cancelling deletes the empty playlist and loads the default playlist in its place.
    cancel();
    EXPECT_TRUE(empty->isDeleted());
    EXPECT_EQ(app().currentlyLoadedSetlist(), Setlist::getDefaultSetlistInMoc(*view));

    // A covers playlist the song lookup left empty goes, and its completion never runs.
    std::function<void()> lookupDone;
    installServices([&](LibraryMenuServices& s) {
        s.showSongLookup = [&](const Setlist::Ptr&, std::int64_t, const auto&, auto, std::function<void()> done) {
            lookupDone = done;
        };
    });
    bool completed = false;
    // Song lookup finishing with nothing added removes the covers playlist and never calls the
    // completion.
    libraryMenus().playlistMenus().createCoverbandSetlist([&] { completed = true; });
    ASSERT_TRUE(lookupDone);
    lookupDone();
    EXPECT_FALSE(completed);
    auto all = Setlist::getAllSetlistsInManagedObjectContext(*view);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const Setlist::Ptr& p) { return p->name() == kCoversSetlist; }), 0);
}

TEST_F(LibraryMenusTest, ThePlaylistManagersPlusOffersNewPlaylistsAndExamples) {
    int completions = 0;
    // Builds a fresh plus menu on each call, every one counting its completion into the same
    // counter.
    auto plus = [&] { return libraryMenus().playlistMenus().playlistAddButtonMenuWithCompletion([&] { ++completions; }); };
    EXPECT_EQ(plus().titles(), (Titles{kNewPlaylistEntry, kNewPolyrhythmPlaylist, kNewCoverbandPlaylist, kBrowseExamples}));
    // Without their pages the polyrhythm, covers and examples entries are greyed.
    for (const char* greyed : {kNewPolyrhythmPlaylist, kNewCoverbandPlaylist, kBrowseExamples})
        EXPECT_TRUE(plus().findAction(greyed)->isDisabled()) << greyed;
    bool examples = false;
    installServices([&](LibraryMenuServices& s) { s.openPlaylistTemplates = [&] { examples = true; }; });
    // Once the page is installed, Browse Examples opens it and runs the completion once.
    ASSERT_TRUE(plus().choose(kBrowseExamples));
    EXPECT_TRUE(examples);
    EXPECT_EQ(completions, 1);
    // "New Playlist" asks for the name; the completion follows the playlist made, not the choice.
    ASSERT_TRUE(plus().choose(kNewPlaylistEntry));
    EXPECT_EQ(completions, 1);
}

// ---------------------------------------------------------------- links

TEST_F(LibraryMenusTest, OnlyWebLinksLeaveTheApplication) {
    std::vector<std::string> opened;
    LibraryScreenServices services = *LibraryScreenServices::current();
    services.openLinkInSafari = [&](const std::string& url) { opened.push_back(url); };
    LibraryScreenServices::install(std::move(services));
    // Only the https and http links reach the browser service, in the order given; the file,
    // javascript, app-scheme and plain-text entries are not passed on.
    for (const char* url : {"https://example.org/a", "http://example.org", "file:///etc/passwd", "javascript:alert(1)",
                            "tickora://open", "not a link"})
        libraryMenus().popups().openLinkInSafari(url);
    EXPECT_EQ(opened, (Titles{"https://example.org/a", "http://example.org"}));
}

}  // namespace
}  // namespace tickora::testing
