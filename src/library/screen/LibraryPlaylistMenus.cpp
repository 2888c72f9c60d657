// The playlist pane's menus and the new-playlist flows. Menus read the state
// when they are built; their handlers read it again when chosen, since the
// state may change while a menu is open.
#include "library/screen/LibraryPlaylistMenus.h"

#include "app/shell/Tracking.h"
#include "library/screen/EyeNotesPanel.h"
#include "library/screen/LibraryChosenItems.h"
#include "library/screen/LibraryFinding.h"
#include "library/screen/LibraryItemLists.h"
#include "library/screen/LibraryMenuServices.h"
#include "library/screen/LibraryMenusViewPort.h"
#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryPlaylistCommands.h"
#include "library/screen/LibraryPlaylistManager.h"
#include "library/screen/LibraryRowButtons.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/LibraryTips.h"
#include "library/screen/PlaylistItemLoading.h"
#include "library/screen/PlaylistLoading.h"
#include "library/screen/QuickAccessModel.h"
#include "main/state/MainScreenModel.h"
#include "main/state/MainScreenServices.h"
#include "main/state/TKState.h"
#include "rhythm/tools/PolyRhythmStoredSettings.h"
#include "rhythm/tools/presets/PolyrhythmHelpers.h"
#include "store/Preset.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

namespace {

// The creation types that give a polyrhythm playlist's name a suffix in polyrhythmPlaylistName;
// any other type leaves the formatted name as it is.
constexpr std::int64_t kTrainerType = 1;
constexpr std::int64_t kRangeType = 2;

// Wraps a member of the operations table in an action that reads the member only when it runs, so
// an operation set after the menu was built is still found; a null table or an unset member makes
// the action do nothing.
LibraryScreenOperations::Action operation(LibraryScreenOperations* ops, LibraryScreenOperations::Action LibraryScreenOperations::*entry) {
    return [ops, entry] {
        if (ops) runIfSet(ops->*entry);
    };
}

// An entry that opens a page some other subsystem installs: disabled with the
// reason until it is there.
MenuItem pageEntry(const std::string& title, const std::string& image, bool installed, std::function<void()> handler) {
    // When the page is not installed the handler is not kept, so the disabled entry can never
    // start the flow.
    return installed ? MenuItem::action(title, image, std::move(handler))
                     : MenuItem::disabledAction(title, image, kNotInstalledReason);
}

}  // namespace

// The loaded playlist item's row, used as the insert point for new items; with no loaded item, or
// a negative song index, it is 0. Example: songIndex -1 gives 0, songIndex 4 gives 4.
std::int64_t LibraryPlaylistMenus::loadedRow() {
    const auto& item = c_.appData.currentlyLoadedSetlistSong;
    return item ? std::max<std::int64_t>(item->songIndex(), 0) : 0;
}

// True only when a playlist is loaded and it is the same object the app data returns as the
// default quick access; with nothing loaded it is false even if that default is also empty.
bool LibraryPlaylistMenus::quickAccessIsLoaded() {
    auto loaded = c_.loadedPlaylist();
    return loaded && loaded == c_.appData.defaultQuickAccess();
}

// A menu that only says why there is nothing to choose.
MenuItem LibraryPlaylistMenus::hint(const std::string& title, const std::string& reason) {
    // The submenu holds one disabled entry repeating the title, so the reason shows where a choice
    // would be.
    return MenuItem::submenu(title, "", {MenuItem::disabledAction(title, "", reason)});
}

// ---------------------------------------------------------------- presets pane

MenuItem LibraryPlaylistMenus::presetEllipsisMenu() {
    // The select entry is left out while presets are being added to a playlist; the filter entry
    // is always present.
    std::vector<MenuItem> items;
    if (!TKState::isAddingPresetsToPlaylist())
        items.push_back(MenuItem::action(kSelectPresetsEntry, "checkmark.circle", [this] {
            Tracking::logEventWithName("F_Presets_Select");
            c_.modes->editTouched();
        }));
    items.push_back(MenuItem::action(kFilterEntry, "line.3.horizontal.decrease.circle", [this] {
        Tracking::logEventWithName("F_Presets_Label_Filter");
        // Passing false opens the label picker for filtering rather than for assigning labels.
        finding_.labelFilter().showLabelPickerIsAssignMode(false);
    }));
    return MenuItem::inlineGroup(std::move(items));
}

// ---------------------------------------------------------------- playlist "…"

MenuItem LibraryPlaylistMenus::eyeNotesToggle() {
    // The state is read once, when the menu is built; the handler sets the opposite of what the
    // menu showed, so it always does what its title said.
    const bool showing = TKState::isShowingEyeNotes();
    return MenuItem::action(showing ? kHideItemNotes : kViewItemNotes, showing ? "eye.slash" : "note.text",
                            [this, showing] { view_->setEyeNotesIsVisible(!showing); });
}

std::optional<MenuItem> LibraryPlaylistMenus::optionalToggleFullScreenPlaylistAction() {
    // Phones get no entry at all; the caller skips the empty optional.
    if (DeviceInfo::idiom() == DeviceInfo::Idiom::Phone) return std::nullopt;
    const bool presetPageShown = MainScreenServices::isSequencerPageVisible();
    // The page is read again when chosen: the layout may have changed meanwhile.
    auto handler = [this] {
        if (!c_.mainScreen) return;
        if (MainScreenServices::isSequencerPageVisible())
            c_.mainScreen->navigation().fullScreenLibraryForIpad();
        else
            c_.mainScreen->navigation().showSequencerIfNotVisible();
    };
    // Without a main screen the entry still appears, disabled, under the title the current layout
    // would give it.
    if (!c_.mainScreen)
        return MenuItem::disabledAction(presetPageShown ? kFullScreenPlaylist : kShowPreset, "", kNotInstalledReason);
    return presetPageShown ? MenuItem::action(kFullScreenPlaylist, "rectangle.portrait.arrowtriangle.2.outward", handler)
                           : MenuItem::action(kShowPreset, "square.split.2x1", handler);
}

MenuItem LibraryPlaylistMenus::playlistEllipsisButtonMenu() {
    // Select mode replaces the whole menu with a single Done entry wired to editTouched.
    if (TKState::isInLibrarySelectMode())
        return MenuItem::submenu("", "", {MenuItem::action(kDoneEntry, "pencil", [this] { c_.modes->editTouched(); })});
    // While the introduction playlist is loaded, the menu only explains that a playlist must be
    // created first.
    if (TKState::isPlaylistsIntroductionLoaded()) return hint(kIntroductionPlaylistHint, kCreatePlaylistFirstReason);
    const bool editing = TKState::isInPlaylistEditMode();
    std::vector<MenuItem> items;
    // The title follows the edit mode read at build time; the toggle itself reads the mode when
    // chosen.
    items.push_back(MenuItem::action(editing ? kExitEditMode : kEditPlaylist, "pencil",
                                     [this] { c_.modes->togglePlaylistEditMode(); }));
    std::vector<MenuItem> group;
    group.push_back(MenuItem::action(kSelectItems, editing ? "checkmark" : "checkmark.circle",
                                     [this] { c_.modes->editTouched(); }));
    group.push_back(eyeNotesToggle());
    group.push_back(MenuItem::action(kSearchEntry, "magnifyingglass", [this] {
        Tracking::logEventWithName("F_Playlist_Search");
        finding_.search().searchTouched();
    }));
    // The full-screen entry joins the group only off phones.
    if (auto fullScreen = optionalToggleFullScreenPlaylistAction()) group.push_back(std::move(*fullScreen));
    items.push_back(MenuItem::inlineGroup(std::move(group)));
    return MenuItem::submenu("", "", std::move(items));
}

// ---------------------------------------------------------------- back button

bool LibraryPlaylistMenus::playlistBackButtonHasMenu() {
    // All three must hold: the recent-items query and the menu builder are installed, and the
    // query reports recent items; the query is checked for being set before it is called.
    auto services = LibraryMenuServices::current();
    return services->linkHistoryHasRecentItems && services->linkHistoryMenu && services->linkHistoryHasRecentItems();
}

void LibraryPlaylistMenus::playlistBackButtonTouched() {
    // The tool tip is dismissed on every tap, whether or not a menu follows.
    c_.view->dismissToolTip();
    // When the button has a menu, the menu handles the choice and the tap does nothing more.
    if (playlistBackButtonHasMenu()) return;
    // Otherwise the tap opens the picker through the operations table, doing nothing if the table
    // or its entry is missing.
    runIfSet(c_.operations ? c_.operations->pickSetlist : nullptr);
}

MenuItem LibraryPlaylistMenus::playlistBackButtonMenu() {
    auto services = LibraryMenuServices::current();
    // Without a history menu builder, the back menu only explains why.
    if (!services->linkHistoryMenu) return hint("", kNotInstalledReason);
    // The builder gets the loaded playlist, a loader that finds a playlist by its creation date,
    // and the picker action read from the operations table when chosen.
    MenuItem menu = services->linkHistoryMenu(
        c_.loadedPlaylist(), [this](Date date) { c_.playlistLoading->loadSetlistWithDateCreated(date); },
        operation(c_.operations, &LibraryScreenOperations::pickSetlist));
    return menu;
}

// ---------------------------------------------------------------- notes

MenuItem LibraryPlaylistMenus::playlistNotesMenu() {
    auto loaded = c_.loadedPlaylist();
    // The title depends on whether the loaded playlist has text notes; with no playlist loaded,
    // the add title shows.
    const bool hasNotes = loaded && loaded->hasTextNotes();
    std::vector<MenuItem> items{eyeNotesToggle()};
    items.push_back(MenuItem::action(hasNotes ? kViewPlaylistNote : kAddTextNoteToPlaylist, "list.number",
                                     [this] { c_.rowButtons->notesButtonTapped(); }));
    return MenuItem::submenu("", "", std::move(items));
}

MenuItem LibraryPlaylistMenus::playlistNotesDisplayEllipsisMenu() {
    std::vector<MenuItem> items;
    items.push_back(MenuItem::action(kCloseNotes, "xmark", [this] { view_->setEyeNotesIsVisible(false); }));
    // The edit or add entry appears only while a playlist item is loaded, and its handler keeps
    // that item rather than whatever is loaded when it is chosen.
    if (auto item = c_.appData.currentlyLoadedSetlistSong) {
        const auto& shown = c_.state.loadedPlaylistItemEyeNotes;
        // Shown notes that are empty count as no note, so the add title shows.
        const bool hasNote = shown && !shown->empty();
        items.push_back(MenuItem::action(hasNote ? kEditNote : kAddNote, "pencil", [this, item] {
            // An item that is no longer in its context is ignored, so a menu left open does not
            // open a note for an item that was removed meanwhile.
            if (!item->isStillInContext()) return;
            if (auto preset = item->preset()) c_.rowButtons->showTextNoteForPreset(preset);
        }));
    }
    items.push_back(MenuItem::action(kNotesTextSize, "textformat.size",
                                     operation(c_.operations, &LibraryScreenOperations::showEyeNotesTextSize)));
    items.push_back(c_.eyeNotes->resizeEyeNotesMenu());
    return MenuItem::submenu("", "", std::move(items));
}

// ---------------------------------------------------------------- add

MenuItem LibraryPlaylistMenus::playlistAddItemButtonMenu() {
    auto playlist = c_.loadedPlaylist();
    // The handlers below capture this reference and call the commands' insertions object directly.
    LibraryInsertions& insert = commands_.insertions();
    std::vector<MenuItem> items;
    items.push_back(MenuItem::action(kSectionHeaderEntry, "text.line.first.and.arrowtriangle.forward",
                                     [&insert] { insert.addSectionToPlaylist(); }));
    // With the quick access loaded, only a section header can be added.
    if (quickAccessIsLoaded()) return MenuItem::submenu(kAddMenuTitle, "plus.circle", std::move(items));

    auto services = LibraryMenuServices::current();
    items.push_back(MenuItem::action(kExistingPresets, "doc.fill", [this] { c_.tips->showAddSongsToSetlist(); }));
    items.push_back(MenuItem::action(kRhythmBar, "music.note", [&insert] { insert.showItemAdderWithType(1); }));
    items.push_back(MenuItem::submenu(
        kRepeatsSubmenu, "repeat",
        {MenuItem::action(kRepeatStart, "repeat", [&insert] { insert.addRepeatMarkerWithReps(0); }),
         MenuItem::action(kRepeatEnd, "repeat", [&insert] { insert.addRepeatMarkerWithReps(2); }),
         MenuItem::action(kAlternateEnding, "2.square", [&insert] { insert.showItemAdderWithType(4); })}));
    // The duration entry is offered only when the loaded playlist's set length is above zero; it
    // adds a section marker titled Sum.
    if (playlist && playlist->setLengthValue() > 0)
        items.push_back(MenuItem::action(kDurationCalculation, "sum", [&insert] { insert.addSectionMarkerWithTitle("Sum"); }));
    // An empty title keeps the default song lookup title.
    items.push_back(presetFromSongLookupAddingToPlaylist(playlist, std::nullopt));
    items.push_back(transcribePresetAddingToPlaylist(playlist, kTranscribeEntry));
    items.push_back(pageEntry(kPolyrhythmEntry, "metronome", bool(services->presentPolyrhythmAdder),
                              [this] { showPolyrhythmAdderWithPresetToEdit(nullptr, true, 0); }));
    items.push_back(MenuItem::action(kNestedTuplet, "list.bullet.indent", [&insert] { insert.showItemAdderWithType(5); }));
    items.push_back(MenuItem::action(kVideoOrWebsite, "safari", [&insert] { insert.addSectionMarkerForVideo(); }));
    items.push_back(
        MenuItem::action(kFileAttachment, "paperclip", [&insert] { insert.addSectionMarkerForFileAttachment(); }));
    const auto& selected = c_.state.selectedSetlistSongs;
    // The count-in entry needs a non-empty playlist and a selection that holds no links to
    // playlists or repeat markers and is not made only of section headers.
    if (playlist && !playlist->setlistSongs().empty() && !selected.empty() &&
        LibraryItemLists::selectedAreNotLinksToPlaylistsOrRepeatMarkers(selected) &&
        !LibraryItemLists::selectedAreAllSectionHeaders(selected))
        items.push_back(commands_.duplicates().addCountInAction());
    return MenuItem::submenu(kAddMenuTitle, "plus.circle", std::move(items));
}

// ---------------------------------------------------------------- insert

MenuItem LibraryPlaylistMenus::playlistInsertItemMenu() {
    // Inserting is refused in select mode; the hint tells the user to leave it.
    if (TKState::isInLibrarySelectMode()) return hint(kInsertSelectModeHint, kLeaveSelectModeReason);
    // Both playlist entries depend on whether the screen services have a playlist manager page
    // installed.
    const bool installed = bool(LibraryScreenServices::current()->pushPlaylistManager);
    std::vector<MenuItem> items;
    // Contents and clipboard entries are left out while the quick access is loaded, leaving only
    // links to insert into it.
    if (!quickAccessIsLoaded()) {
        items.push_back(pageEntry(kInsertContentsOfAPlaylist, "text.badge.plus", installed, [this] { insertAPlaylist(); }));
        bool clipboardItems = false;
        // Copied items come from the clipboard playlist in the managed object context; without a
        // context, or without a clipboard playlist, the flag stays false.
        if (auto context = c_.appData.managedObjectContext())
            if (auto clipboard = Setlist::getClipboardPlaylistInMoc(*context))
                clipboardItems = !clipboard->setlistSongs().empty();
        auto clipboardPreset = c_.appData.clipboardPreset();
        LibraryInsertions& insert = commands_.insertions();
        // Copied items take precedence over a copied preset; a preset counts only when it has a
        // non-empty name.
        if (clipboardItems)
            items.push_back(MenuItem::action(kInsertCopiedItems, "doc.on.clipboard", [&insert] { insert.insertClipboardItems(); }));
        else if (clipboardPreset && !clipboardPreset->name().empty())
            items.push_back(MenuItem::action(kInsertCopiedPreset, "doc.on.clipboard",
                                             [&insert] { insert.insertClipboardPresetAsNewItem(); }));
    }
    items.push_back(pageEntry(kInsertLinksToPlaylists, "link", installed, [this] { insertLinkToAPlaylist(); }));
    return MenuItem::submenu(kInsertMenuTitle, "text.insert", std::move(items));
}

// ---------------------------------------------------------------- duplicate

MenuItem LibraryPlaylistMenus::playlistDuplicateMenu() {
    auto playlist = c_.loadedPlaylist();
    const auto& selected = c_.state.selectedSetlistSongs;
    // Duplicating needs a loaded playlist with items, a non-empty selection, and a playlist other
    // than the quick access; otherwise the hint asks for a selection.
    if (!playlist || playlist->setlistSongs().empty() || selected.empty() || quickAccessIsLoaded())
        return hint(kNothingSelectedHint, kSelectItemsFirstReason);
    LibraryDuplicates& duplicates = commands_.duplicates();
    const bool selectMode = TKState::isInLibrarySelectMode();
    std::vector<MenuItem> items{duplicates.duplicateSelectedItemsAction()};
    // Renaming and auto-numbering duplicates are offered only outside select mode; repeating is
    // offered only inside it and only for a sequential selection.
    if (!selectMode) {
        items.push_back(duplicates.duplicateWithNewNameAction());
        items.push_back(duplicates.duplicateWithAutoNumberAction());
    }
    if (selectMode && LibraryItemLists::selectedSetlistSongsAreSequential(selected))
        items.push_back(duplicates.repeatSelectedAction());
    // A selection made only of section headers adds section duplication; repeating a section needs
    // exactly one selected header.
    if (LibraryItemLists::selectedAreAllSectionHeaders(selected)) {
        items.push_back(duplicates.duplicateSectionsAction());
        if (selected.size() == 1) items.push_back(duplicates.repeatSectionAction());
    }
    return MenuItem::submenu(kDuplicateMenuTitle, "plus.square.on.square", std::move(items));
}

// ---------------------------------------------------------------- the playlist manager's "+"

MenuItem LibraryPlaylistMenus::playlistAddButtonMenuWithCompletion(std::function<void()> completion) {
    auto services = LibraryMenuServices::current();
    // Wraps the completion so that a null one is simply skipped.
    auto finish = [completion] {
        if (completion) completion();
    };
    std::vector<MenuItem> items;
    // The completion follows the playlist being made, not the menu's choice:
    // the playlists library then loads the newest playlist, which must be this one.
    items.push_back(MenuItem::action(kNewPlaylistEntry, "music.note.list", [this, finish] {
        // false asks for an ordinary playlist rather than a quick access; finish runs when the
        // playlist has been made.
        c_.quickAccess->createANewPlaylistIsQuickAccess(false, finish);
    }));
    items.push_back(pageEntry(kNewPolyrhythmPlaylist, "metronome", bool(services->presentPolyrhythmAdder),
                              [this, completion] { newPolyrhythmPlaylistWithCompletion(completion); }));
    items.push_back(pageEntry(kNewCoverbandPlaylist, "guitars", bool(services->showSongLookup),
                              [this, completion] { createCoverbandSetlist(completion); }));
    // Browse Examples reads the service again when chosen and then runs finish right after opening
    // the templates.
    items.push_back(MenuItem::inlineGroup({pageEntry(kBrowseExamples, "book", bool(services->openPlaylistTemplates), [finish] {
        if (auto s = LibraryMenuServices::current(); s->openPlaylistTemplates) s->openPlaylistTemplates();
        finish();
    })}));
    return MenuItem::submenu("", "", std::move(items));
}

// The playlists library opens the library's one way, with the library's answers,
// so the page closes and the library loads what the user chose there.
void LibraryPlaylistMenus::addSetlist() {
    // Browse mode passes -1, which is outside the rows loadedRow can return, because it inserts
    // nothing.
    if (c_.playlistManager) c_.playlistManager->pushPlaylistManager(PlaylistManagerMode::browse, -1);
}

void LibraryPlaylistMenus::insertAPlaylist() {
    // The insert modes pass the loaded item's row as the insert point.
    if (c_.playlistManager) c_.playlistManager->pushPlaylistManager(PlaylistManagerMode::insertItems, loadedRow());
}

void LibraryPlaylistMenus::insertLinkToAPlaylist() {
    if (c_.playlistManager) c_.playlistManager->pushPlaylistManager(PlaylistManagerMode::insertLink, loadedRow());
}

// ---------------------------------------------------------------- new playlists

void LibraryPlaylistMenus::deleteEmptyPlaylist(const Setlist::Ptr& playlist) {
    // Reads the context up front; the guard below needs it.
    auto context = c_.appData.managedObjectContext();
    // Only an existing, empty playlist with a context is deleted; a playlist holding items is
    // kept.
    if (!playlist || !context || !playlist->setlistSongs().empty()) return;
    // Whether the playlist was loaded is read before the delete, while the comparison still refers
    // to a stored object.
    const bool wasLoaded = playlist == c_.loadedPlaylist();
    context->deleteObject(playlist);
    // Saves straight away so the store matches the deletion.
    c_.appData.saveMoc();
    // Nothing may stay loaded that is gone from the store.
    if (wasLoaded) c_.playlistLoading->loadDefaultSetlist();
}

Setlist::Ptr LibraryPlaylistMenus::newPlaylistNamed(const std::string& name) {
    // Returns null when the operations table or its creator is missing; every caller stops on
    // null.
    return c_.operations && c_.operations->createNewPlaylistWithName ? c_.operations->createNewPlaylistWithName(name)
                                                                     : nullptr;
}

std::function<void()> LibraryPlaylistMenus::loadingWhenDone(const Setlist::Ptr& playlist, std::function<void()> then) {
    // Holds the playlist weakly: if it was deleted before the completion runs, neither the load
    // nor `then` runs.
    return [this, weak = std::weak_ptr<Setlist>(playlist), then] {
        if (auto made = weak.lock()) {
            c_.playlistLoading->loadSetlist(made);
            then();
        }
    };
}

void LibraryPlaylistMenus::createCoverbandSetlist(std::function<void()> completion) {
    // The flow stops if no playlist could be made.
    auto playlist = newPlaylistNamed(kCoversSetlist);
    if (!playlist) return;
    // Without a caller's completion, the default loads the new playlist and then asks for the
    // current playlist's length.
    if (!completion)
        completion = loadingWhenDone(playlist, [this] {
            runIfSet(c_.operations ? c_.operations->getLengthOfCurrentSetlist : nullptr);
        });
    showSongLookup(playlist, std::move(completion));
}

void LibraryPlaylistMenus::showSongLookup(const Setlist::Ptr& playlist, std::function<void()> completion) {
    auto services = LibraryMenuServices::current();
    // Without a song lookup page, the playlist is deleted if it is empty, so no empty playlist is
    // left behind.
    if (!services->showSongLookup) {
        deleteEmptyPlaylist(playlist);
        return;
    }
    // The index is 0 unless the playlist is the loaded one; then it is the loaded row, which is
    // also stored as the place for the new item.
    std::int64_t index = 0;
    if (playlist && playlist == c_.loadedPlaylist()) {
        index = loadedRow();
        c_.state.mIndexToAddNewSetlistSong = index;
    }
    // The lookup receives the library's current label filters.
    auto labels = LibraryScreenServices::labelFiltersPort()->tagsToFilterOn();
    std::weak_ptr<Setlist> weak = playlist;
    const bool givenPlaylist = bool(playlist);
    services->showSongLookup(
        playlist, index, labels,
        [this, weak, givenPlaylist](bool added, const Preset::Ptr& preset) {
            // The added callback does nothing unless a preset was actually added.
            if (!added || !preset) return;
            auto target = weak.lock();
            // With no playlist given and no unsaved changes, the found preset is loaded directly.
            if (!givenPlaylist && !c_.appData.unsavedChanges) c_.loading->loadPreset(preset);
            // If the target is still the loaded playlist, the preset's playlist item is loaded and
            // the view and set length are refreshed.
            if (target && target == c_.loadedPlaylist()) {
                if (auto item = preset->songInSetlists()) c_.loading->loadSetlistSong(item);
                runIfSet(c_.operations ? c_.operations->refreshView : nullptr);
                runIfSet(c_.operations ? c_.operations->getLengthOfCurrentSetlist : nullptr);
            }
        },
        [this, weak, givenPlaylist, completion] {
            // The finish callback deletes a given playlist that is still empty and skips the
            // completion. Example: a new Covers Setlist closed with no song is deleted, so its
            // loading completion never runs.
            auto target = weak.lock();
            if (givenPlaylist && target && target->setlistSongs().empty()) {
                deleteEmptyPlaylist(target);
                return;
            }
            // Otherwise the completion runs, including when no playlist was given.
            if (completion) completion();
        });
}

MenuItem LibraryPlaylistMenus::presetFromSongLookupAddingToPlaylist(const Setlist::Ptr& playlist,
                                                                   const std::optional<std::string>& title) {
    return pageEntry(title.value_or(kSongLookupEntry), "music.note", bool(LibraryMenuServices::current()->showSongLookup),
                     [this, weak = std::weak_ptr<Setlist>(playlist), given = bool(playlist)] {
                         auto target = weak.lock();
                         if (given && !target) return;
                         showSongLookup(target);
                     });
}

MenuItem LibraryPlaylistMenus::transcribePresetAddingToPlaylist(const Setlist::Ptr& playlist, const std::string& title) {
    auto services = LibraryMenuServices::current();
    if (!services->transcribeMenu) return MenuItem::disabledAction(title, "doc.text.below.ecg", kNotInstalledReason);
    // The insert row is stored when the menu is built, not when an entry is chosen.
    const std::int64_t row = loadedRow();
    c_.state.mIndexToAddNewSetlistSong = row;
    // For a finished preset, its playlist item is loaded if it has one, otherwise the preset
    // itself; the sequencer is then shown.
    auto menu = services->transcribeMenu(playlist, title, row, [this](const Preset::Ptr& preset) {
        if (!preset) return;
        if (auto item = preset->songInSetlists())
            c_.loading->loadSetlistSong(item);
        else
            c_.loading->loadPreset(preset);
        if (c_.mainScreen) c_.mainScreen->navigation().showSequencerIfNotVisible();
    });
    // A builder that returns nothing also gives the disabled entry.
    return menu ? *menu : MenuItem::disabledAction(title, "doc.text.below.ecg", kNotInstalledReason);
}

void LibraryPlaylistMenus::newPolyrhythmPlaylistWithCompletion(std::function<void()> completion) {
    auto playlist = newPlaylistNamed(kEmptyPolyrhythmPlaylist);
    if (!playlist) return;
    // The default completion loads the new playlist and turns on tempo lock.
    if (!completion) completion = loadingWhenDone(playlist, [this] { chosen_.nudges().turnOnTempoLock(); });
    showPolyrhythmAdderWithPresetToEdit(nullptr, true, playlist, 1, std::move(completion));
}

std::string LibraryPlaylistMenus::polyrhythmPlaylistName(std::int64_t baseRate, std::int64_t polyRate,
                                                         std::int64_t creationType) {
    // Fills the two %ld slots in order. Example: base 3, poly 2 and the trainer type give "3 v 2
    // Polyrhythm - Trainer".
    std::string name = PlaylistLoading::replacingFirst(kPolyrhythmPlaylistNameFormat, "%ld", std::to_string(baseRate));
    name = PlaylistLoading::replacingFirst(name, "%ld", std::to_string(polyRate));
    if (creationType == kTrainerType) name += kTrainerSuffix;
    if (creationType == kRangeType) name += kRangeSuffix;
    return name;
}

void LibraryPlaylistMenus::showPolyrhythmAdderWithPresetToEdit(const Preset::Ptr& preset, bool playlistMode,
                                                               std::int64_t initialType) {
    // The short form targets the loaded playlist only in playlist mode, and it has no completion.
    showPolyrhythmAdderWithPresetToEdit(preset, playlistMode, playlistMode ? c_.loadedPlaylist() : nullptr,
                                        initialType, nullptr);
}

void LibraryPlaylistMenus::showPolyrhythmAdderWithPresetToEdit(const Preset::Ptr& preset, bool playlistMode,
                                                               const Setlist::Ptr& setlist, std::int64_t initialType,
                                                               std::function<void()> completion) {
    Dictionary parameters;
    // The event records whether the adder opened for a playlist or for a preset.
    parameters["mode"] = Value(std::string(playlistMode ? "playlist" : "preset"));
    Tracking::logEventWithName("F_Polyrhythm_New", parameters);
    auto services = LibraryMenuServices::current();
    if (!services->presentPolyrhythmAdder) {
        // Without an adder page, a new-polyrhythm flow in playlist mode deletes its target if it
        // is empty.
        if (playlistMode && !preset) deleteEmptyPlaylist(setlist);
        return;
    }
    const bool editing = bool(preset);
    std::weak_ptr<Setlist> weak = setlist;
    // Looks up the dismiss service when it runs, so it uses whatever service is installed at that
    // moment.
    auto dismiss = [] {
        if (auto s = LibraryMenuServices::current(); s->dismissPolyrhythmAdder) s->dismissPolyrhythmAdder();
    };
    services->presentPolyrhythmAdder(
        preset, playlistMode, initialType,
        [this] {
            c_.main.lines().sounds().updateAllSoundsForLoadedPreset();
        },
        [this, preset, playlistMode, editing, weak, completion, dismiss](std::int64_t type,
                                                                         const PolyRhythmStoredSettings& settings) {
            // On done, the adder closes first and the loaded preset is written back before the
            // polyrhythms are created.
            dismiss();
            if (auto loaded = c_.appData.currentlyLoadedPreset()) c_.appData.updatePreset(*loaded);
            auto target = weak.lock();
            const bool targetIsLoaded = target && target == c_.loadedPlaylist();
            // The row is the loaded row only when the target is the loaded playlist and an item is
            // loaded; otherwise it is -1.
            const std::int64_t row = targetIsLoaded && c_.appData.currentlyLoadedSetlistSong ? loadedRow() : -1;
            PolyrhythmHelpers::createPolyrhythmsWithCreationType(static_cast<PolyrhythmCreationType>(type), settings,
                                                                 preset, target, row);
            // An edit ends by reloading the loaded item so the change shows.
            if (editing) {
                refreshLoadedItem();
                return;
            }
            if (playlistMode) {
                // Only a playlist still carrying the placeholder name is renamed, so a name the
                // user chose is kept; the rename goes through the service when one is installed.
                if (target && target->name() == kEmptyPolyrhythmPlaylist) {
                    const std::string name = polyrhythmPlaylistName(settings.baseRate, settings.polyRate, type);
                    if (auto s = LibraryMenuServices::current(); s->renamePlaylistTo)
                        s->renamePlaylistTo(*target, name);
                    else
                        target->setName(name);
                    // The playlist's tempo lock value takes the polyrhythm preset's tempo.
                    if (auto polyrhythm = PolyrhythmHelpers::polyrhythmPreset())
                        target->updateTempoLockValueWhenAutoDisabledTo(float(polyrhythm->tempoValue()));
                    // A loaded target is reloaded so it picks up the new name and items, and only
                    // then is tempo lock turned on.
                    if (targetIsLoaded) {
                        c_.playlistLoading->reloadCurrentSetlist();
                        chosen_.nudges().turnOnTempoLock();
                    }
                }
                // The loaded playlist is read again after the reload; the item just after the row
                // is queued. Example: a row of -1 gives index 0, the first item.
                if (target && target == c_.loadedPlaylist())
                    if (auto item = target->setlistSongAtIndexPath(row + 1))
                        commands_.insertions().queueAndRefreshWithSetlistSong(item);
                if (completion) completion();
                return;
            }
            // In preset mode, the polyrhythm preset that was made is loaded and the sequencer
            // shown.
            if (auto polyrhythm = PolyrhythmHelpers::polyrhythmPreset()) c_.loading->loadPreset(polyrhythm);
            if (c_.mainScreen) c_.mainScreen->navigation().showSequencerIfNotVisible();
        },
        [this, preset, playlistMode, weak, dismiss] {
            // On cancel, a new-polyrhythm flow deletes its target if it is still empty, then the
            // adder is dismissed.
            if (playlistMode && !preset) deleteEmptyPlaylist(weak.lock());
            dismiss();
        });
}

void LibraryPlaylistMenus::refreshLoadedItem() {
    // Reloads the loaded playlist item, or the loaded preset when no item is loaded.
    if (auto item = c_.appData.currentlyLoadedSetlistSong)
        c_.loading->loadSetlistSong(item);
    else
        c_.loading->loadPreset(c_.appData.currentlyLoadedPreset());
}

}  // namespace tickora
