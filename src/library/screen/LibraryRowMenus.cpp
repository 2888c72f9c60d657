// The rows' context menus and the item menu. The configuration is made when
// the press begins; the entries are built when the menu opens, from the
// selection at that moment.
#include "library/screen/LibraryRowMenus.h"

#include <algorithm>

#include "library/screen/LibraryChosenItems.h"
#include "library/screen/LibraryFinding.h"
#include "library/screen/LibraryItemLists.h"
#include "library/screen/LibraryItemMenus.h"
#include "library/screen/LibraryMenuServices.h"
#include "library/screen/LibraryPlaylistCommands.h"
#include "library/screen/LibraryPlaylistMenus.h"
#include "library/screen/LibraryPopups.h"
#include "library/screen/LibraryPresetsMenus.h"
#include "library/screen/LibraryRowSelection.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/LibraryTables.h"
#include "library/screen/PlaylistLoading.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "store/Metronome.h"

namespace tickora {

namespace {

// Fills the format's "%ld" with the count through PlaylistLoading::replacingFirst; for example,
// three chosen presets with kPresetsSelectedFormat give "3 Presets selected".
std::string counted(const char* format, std::size_t count) {
    return PlaylistLoading::replacingFirst(format, "%ld", std::to_string(count));
}

// Start and end markers count alike here; the item menu uses this to keep the rename and
// select-section-contents entries off markers.
bool isRepeatMarker(const SetlistSong& item) { return item.isRepeatStartMarker() || item.isRepeatEndMarker(); }

}  // namespace

// ---------------------------------------------------------------- context menus

std::optional<LibraryContextMenu> LibraryRowMenus::contextMenuConfigurationForRowAtIndexPath(
    LibraryTable table, const std::optional<IndexPath>& indexPath) {
    // The presets table always goes on to the presets menu, even when the press hit no row,
    // because that method handles the missing row itself.
    if (table == LibraryTable::presets) return menuForPresetAtIndexPath(indexPath);
    // For the playlist table, only a row in the items section gets a menu; a press off any row or
    // in another section gets none.
    if (!indexPath || indexPath->section != LibraryTables::kItemsSection) return std::nullopt;
    return menuForPlaylistAtIndexPath(*indexPath);
}

std::optional<LibraryContextMenu> LibraryRowMenus::menuForPresetAtIndexPath(const std::optional<IndexPath>& indexPath) {
    // While presets are being added to a playlist, no row offers a menu.
    if (TKState::isAddingPresetsToPlaylist()) return std::nullopt;
    // In select mode the existing selection is kept and the menu acts on all of it, so the pressed
    // row is not added; the preview text appears only for two or more presets.
    if (TKState::isInLibrarySelectMode()) {
        LibraryContextMenu menu;
        menu.actions = [this]() -> std::optional<MenuItem> { return presetsMenus_.presetsMenu(); };
        const std::size_t count = c_.state.selectedPresets.size();
        if (count >= 2) menu.multiItemPreview = counted(kPresetsSelectedFormat, count);
        return menu;
    }
    // Outside select mode the pressed row becomes the whole selection. The old selection is
    // cleared first, even when the press missed every row, so no earlier choice is acted on.
    c_.state.selectedPresets.clear();
    if (!indexPath) {
        DevLog::write("long press on table view but not on a row");
        return std::nullopt;
    }
    auto preset = c_.tables->getPresetForTableView(LibraryTable::presets, *indexPath);
    // A row with no preset gives no menu and leaves the selection empty.
    if (!preset) return std::nullopt;
    c_.state.selectedPresets.push_back(preset);
    LibraryContextMenu menu;
    // The closure builds the presets menu only when the menu opens, so it reads selectedPresets as
    // they are then.
    menu.actions = [this]() -> std::optional<MenuItem> { return presetsMenus_.presetsMenu(); };
    return menu;
}

// The selection is not touched at press time. The captured index path lets the item menu select
// the row when it opens, while the preview counts the selection as it stands now.
LibraryContextMenu LibraryRowMenus::menuForPlaylistAtIndexPath(const IndexPath& indexPath) {
    LibraryContextMenu menu;
    menu.actions = [this, indexPath] { return playlistMenuTriggeredFromIndexPath(indexPath); };
    const std::size_t count = c_.state.selectedSetlistSongs.size();
    if (count >= 2) menu.multiItemPreview = counted(kItemsSelectedFormat, count);
    return menu;
}

// Replaces the selection with the pressed row's item. A row without a preset, or a preset without
// an item, leaves the selection empty, and the item menu then shows its nothing-selected form.
void LibraryRowMenus::selectSingleSetlistSongAtIndexPath(const IndexPath& indexPath) {
    c_.state.selectedSetlistSongs.clear();
    if (auto preset = c_.tables->getPresetForTableView(LibraryTable::playlist, indexPath))
        if (auto item = preset->songInSetlists()) c_.state.selectedSetlistSongs.push_back(item);
}

// ---------------------------------------------------------------- the item menu

MenuItem LibraryRowMenus::deleteGroup() {
    // One destructive Delete entry, grouped inline, that removes whatever is selected when it is
    // tapped.
    return MenuItem::inlineGroup({MenuItem::destructiveAction(
        kDeleteAction, "trash", [this] { chosen_.deletion().currentSetlistRemoveSelectedSongs(); })});
}

void LibraryRowMenus::copyEntry() {
    const auto& selected = c_.state.selectedSetlistSongs;
    // Only a lone item that is not a system row also puts its preset in the application's
    // clipboard preset, which the paste-attributes entry later reads. The selected items are
    // copied in every case.
    if (selected.size() == 1 && !selected.front()->isSetlistSystemRow())
        if (auto preset = selected.front()->preset()) c_.appData.putInClipboardPreset(*preset);
    commands_.share().copySelectedPlaylistItems();
}

MenuItem LibraryRowMenus::copyPasteMenu(bool onlySections) {
    const auto& selected = c_.state.selectedSetlistSongs;
    std::vector<MenuItem> items;
    // The "%@" takes "" for one item and "s" otherwise, so one item gives "Copy Item" and three
    // give "Copy Items".
    items.push_back(MenuItem::action(
        PlaylistLoading::replacingFirst(kCopyItemFormat, "%@", selected.size() == 1 ? "" : "s"), "doc.on.doc",
        [this] { copyEntry(); }));
    auto clipboard = c_.appData.clipboardPreset();
    // Paste Attributes needs items rather than only section headers, plus a clipboard preset with
    // a non-empty name. Without the paste-attributes service the entry still shows, but disabled
    // with a reason.
    if (!onlySections && clipboard && !clipboard->name().empty()) {
        if (LibraryMenuServices::current()->showPasteAttributes)
            items.push_back(MenuItem::action(kPasteAttributesEntry, "doc.on.clipboard", [this] {
                // The editing state is set to kPasteOntoItems before the paste-attributes popup is
                // shown.
                c_.state.mLibraryIsEditing = kPasteOntoItems;
                popups_.showPasteAttributes();
            }));
        else
            items.push_back(MenuItem::disabledAction(kPasteAttributesEntry, "doc.on.clipboard", kNotInstalledReason));
    }
    // Offered only when some selected item is missing from the preset library.
    if (!onlySections && !presetsMenus_.allSelectedItemsAreInPresetLibrary())
        items.push_back(MenuItem::action(kAddToPresetLibrary, "square.and.arrow.down",
                                         [this] { presetsMenus_.copyMissingToPresetLibrary(); }));
    return MenuItem::submenu(kCopyPasteSubmenu, "doc.on.doc", std::move(items));
}

// Duplicate Selected is always present, and a sections-only selection adds duplicating sections. A
// single item adds duplicate-with-new-name, plus auto-numbering unless it is a header.
MenuItem LibraryRowMenus::duplicateMenu(bool onlySections) {
    LibraryDuplicates& duplicates = commands_.duplicates();
    std::vector<MenuItem> items{duplicates.duplicateSelectedItemsAction()};
    if (onlySections) items.push_back(duplicates.duplicateSectionsAction());
    if (c_.state.selectedSetlistSongs.size() == 1) {
        items.push_back(duplicates.duplicateWithNewNameAction());
        if (!onlySections) items.push_back(duplicates.duplicateWithAutoNumberAction());
    }
    return MenuItem::submenu(kDuplicateMenuTitle, "plus.square.on.square", std::move(items));
}

std::optional<MenuItem> LibraryRowMenus::playlistMenuTriggeredFromIndexPath(const std::optional<IndexPath>& indexPath) {
    const bool selectMode = TKState::isInLibrarySelectMode();
    // In select mode a pressed row gets the website-link menu, or no menu when that row is not a
    // website link. Outside select mode the row first becomes the selection. The actions button
    // passes no row and uses the current selection.
    if (indexPath && selectMode) return menuEditWebsiteLinkForIndexPath(*indexPath);
    if (indexPath) selectSingleSetlistSongAtIndexPath(*indexPath);

    // A copy is taken, so the counts and the onlyWhile check below are not changed by later edits
    // to the state's selection.
    const auto selected = c_.state.selectedSetlistSongs;
    const std::size_t n = selected.size();
    // An empty selection gets only Select All, which runs the screen's selectAll operation when
    // one is installed.
    if (n == 0)
        return MenuItem::submenu(kNothingSelectedMenu, "", {MenuItem::action(kSelectAllAction, "checkmark.circle", [this] {
                                     runIfSet(c_.operations ? c_.operations->selectAll : nullptr);
                                 })});
    const SetlistSong::Ptr first = selected.front();
    const Preset::Ptr firstPreset = first->preset();

    // A repeat marker's menu is about its repeats only.
    const bool allEnds = std::all_of(selected.begin(), selected.end(),
                                     [](const SetlistSong::Ptr& item) { return item && item->isRepeatEndMarker(); });
    // A lone end marker, or a selection that is all end markers, gets Delete and Choose Repeats,
    // which opens the picker at the first marker's row. For example, two end markers get this
    // menu, while an end marker followed by a start marker gets the full item menu.
    if ((n < 2 || allEnds) && first->isRepeatEndMarker()) {
        const int row = int(first->songIndex());
        return MenuItem::submenu(kRepeatsMenuTitle, "", {deleteGroup(), MenuItem::action(kChooseRepeats, "repeat", [this, row] {
                                                               c_.view->showRepeatPicker(c_.state.selectedSetlistSongs, row);
                                                           })});
    }
    // A lone start marker can only be deleted.
    if (n < 2 && first->isRepeatStartMarker()) return MenuItem::submenu(kRepeatsMenuTitle, "", {deleteGroup()});

    const bool headers = LibraryItemLists::selectedAreAllSectionHeaders(selected);
    const bool sequential = LibraryItemLists::selectedSetlistSongsAreSequential(selected);
    const bool link = n == 1 && first->isLinkToAnotherSetlist();
    LibraryItemMenus& menus = chosen_.itemMenus();
    LibraryDuplicates& duplicates = commands_.duplicates();
    auto playlist = c_.loadedPlaylist();

    std::vector<MenuItem> items;
    items.push_back(deleteGroup());
    // Rename shows for a single item that is not a marker and whose preset allows renaming. When
    // the operation is missing the entry is disabled, and the closure checks again at tap time
    // because the operations may change after the menu is built.
    if (n == 1 && !isRepeatMarker(*first) && firstPreset && firstPreset->allowsRename()) {
        if (c_.operations && c_.operations->renameSetlistSong)
            items.push_back(MenuItem::action(kRenameItem, "character.cursor.ibeam", [this, first] {
                if (c_.operations && c_.operations->renameSetlistSong) c_.operations->renameSetlistSong(first);
            }));
        else
            items.push_back(MenuItem::disabledAction(kRenameItem, "character.cursor.ibeam", kNotInstalledReason));
    }
    // The tap replaces the selection with the header plus its section's children. Selecting their
    // table rows and announcing the change happen later on the main thread.
    if (n == 1 && !isRepeatMarker(*first) && first->isSectionHeader() && selectMode)
        items.push_back(MenuItem::action(kSelectSectionContents, "folder.badge.plus", [this, first] {
            c_.state.selectedSetlistSongs = LibraryItemLists::setlistSongsByAddingAnySectionChildrenTo({first});
            c_.onMain([this] {
                for (const auto& item : c_.state.selectedSetlistSongs)
                    c_.view->selectRow(LibraryTable::playlist, LibraryTables::kItemsSection, int(item->songIndex()), false);
                c_.selection->postSelectedItemsChanged();
            });
        }));
    // Outside select mode with a pressed row, Select enters select mode holding that row.
    if (indexPath && !selectMode)
        items.push_back(MenuItem::action(kSelectRowEntry, "checkmark.circle", [this, row = *indexPath] {
            c_.selection->enterPlaylistSelectModeSelectingItemAtIndexPath(row);
        }));
    // Only several items reach this block, since zero returned early. Count-in needs the loaded
    // playlist not to be the default quick-access one (or no playlist loaded), no links or repeat
    // markers in the selection, and not only headers.
    if (n != 1) {
        if (auto menu = menus.tempoMenuOnlySectionsSelected(headers)) items.push_back(std::move(*menu));
        if (auto menu = menus.repMenuOnlySectionsSelected(headers)) items.push_back(std::move(*menu));
        if (auto menu = menus.timerMenuOnlySectionsSelected(headers)) items.push_back(std::move(*menu));
        if ((!playlist || playlist != c_.appData.defaultQuickAccess()) &&
            LibraryItemLists::selectedAreNotLinksToPlaylistsOrRepeatMarkers(selected) && !headers)
            items.push_back(duplicates.addCountInAction());
    }
    // Auto-advance needs the loaded playlist's continue-playing value set and a selection that is
    // not only headers.
    if (!headers && playlist && playlist->autoAdvanceContinuePlayingValue()) items.push_back(menus.autoAdvanceMenu());
    if (auto menu = menus.arrangeMenuOnlySectionsSelected(headers)) items.push_back(std::move(*menu));
    if (n >= 2)
        items.push_back(MenuItem::action(kChangeSounds, "music.note.list", [this] {
            chosen_.cueSounds().assignSoundsForSetlistSongs(c_.state.selectedSetlistSongs);
        }));
    // A single link to another playlist gets no copy, duplicate, move, attachment or PDF entries.
    if (!link) {
        items.push_back(copyPasteMenu(headers));
        items.push_back(duplicateMenu(headers));
    }
    // Grouping, and the repeat entry further down, need two or more items in sequence.
    if (n >= 2 && sequential && !link) items.push_back(duplicates.groupSelectedAction());
    if (n == 1 && headers) items.push_back(duplicates.convertSectionToGroupAction());
    if (n == 1 && !headers && first->isGroupLink()) items.push_back(duplicates.ungroupSelectedAction());
    if (!link)
        if (auto menu = menus.moveItemMenu()) items.push_back(std::move(*menu));
    if (n == 1 && headers) items.push_back(duplicates.repeatSectionAction());
    if (n >= 2 && sequential && !link) items.push_back(duplicates.repeatSelectedAction());
    // The attachment menu's callback reloads only the row of the single item's preset.
    if (n == 1 && !link)
        if (auto attachment = presetsMenus_.attachmentMenuForPreset(
                firstPreset, [this, firstPreset] { c_.tables->reloadRowForPreset(firstPreset); }))
            items.push_back(std::move(*attachment));
    if (!link)
        items.push_back(MenuItem::submenu(
            kPdfVisibility, "eye",
            {MenuItem::action(kShowInPdf, "eye", [this] { presetsMenus_.selectedShouldShowInPDF(true); }),
             MenuItem::action(kHideInPdf, "eye.slash", [this] { presetsMenus_.selectedShouldShowInPDF(false); })}));
    // Break Apart needs a first metronome longer than one bar; four bars show the entry, one bar
    // does not.
    if (n == 1 && firstPreset && firstPreset->met0() && firstPreset->met0()->numberOfBarsValue() > 1.0f)
        items.push_back(MenuItem::action(kBreakApartIntoBars, "rectangle.split.3x1",
                                         [this, firstPreset] { chosen_.chainAndSplit().splitPreset(firstPreset); }));
    if (n == 1)
        if (auto chart = LibraryPresetsMenus::sheetMusicChartAction(firstPreset)) items.push_back(std::move(*chart));
    if (n >= 2) {
        if (c_.operations && c_.operations->findReplaceAskingAboutSectionContents)
            items.push_back(MenuItem::action(kFindReplaceText, "doc.text.magnifyingglass", [this] {
                runIfSet(c_.operations ? c_.operations->findReplaceAskingAboutSectionContents : nullptr);
            }));
        else
            items.push_back(MenuItem::disabledAction(kFindReplaceText, "doc.text.magnifyingglass", kNotInstalledReason));
    }
    // Select All Between fits exactly two items with a gap between them; two neighbouring items do
    // not get it.
    if (n == 2 && !sequential)
        items.push_back(MenuItem::action(kSelectAllBetween, "arrow.down.and.line.horizontal.and.arrow.up",
                                         [this] { chosen_.looping().selectSetlistSongsBetweenFirstAndLast(); }));
    if (n >= 2)
        items.push_back(MenuItem::action(kChainPresetsTogether, "arrow.triangle.merge",
                                         [this] { chosen_.chainAndSplit().chainPresetsTogether(); }));
    // One item is titled by its preset's name; otherwise the count fills kItemsCountFormat, and a
    // lone item without a preset is counted as 1.
    const std::string title = n == 1 && firstPreset ? firstPreset->name() : counted(kItemsCountFormat, n);
    // The menu stays usable only while the first preset, when there is one, and every selected
    // item are still in context.
    return MenuItem::submenu(title, "", std::move(items)).onlyWhile([selected, firstPreset] {
        return (!firstPreset || firstPreset->isStillInContext()) &&
               std::all_of(selected.begin(), selected.end(),
                           [](const SetlistSong::Ptr& item) { return item->isStillInContext(); });
    });
}

// ---------------------------------------------------------------- website links

std::optional<MenuItem> LibraryRowMenus::menuEditWebsiteLinkForIndexPath(const IndexPath& indexPath) {
    auto playlist = c_.loadedPlaylist();
    // Only an item of the loaded playlist whose preset is a website link gets this menu.
    auto item = playlist ? playlist->setlistSongAtIndexPath(indexPath.row) : nullptr;
    auto preset = item ? item->preset() : nullptr;
    if (!preset || !preset->isWebsiteLink()) return std::nullopt;
    // Weak pointers make the entries do nothing once the item is gone.
    std::weak_ptr<SetlistSong> weak = item;
    // Deleting goes through the playlist's own removal, so a loaded item is
    // unloaded, the practice log is kept and the store is saved.
    return MenuItem::submenu(kLinkMenuTitle, "",
                             {MenuItem::destructiveAction(kDeleteAction, "trash",
                                                          [this, weak] {
                                                              // Removal is posted to the main thread instead of
                                                              // running inside the menu's callback.
                                                              c_.onMain([this, weak] {
                                                                  if (auto target = weak.lock())
                                                                      chosen_.deletion().currentSetlistRemoveSetlistSong(target);
                                                              });
                                                          }),
                              MenuItem::action(kEditLink, "pencil", [this, weak] {
                                  if (auto target = weak.lock()) handleEditWebsiteWithSetlistSong(target);
                              })});
}

void LibraryRowMenus::handleEditWebsiteWithSetlistSong(const SetlistSong::Ptr& item) {
    auto preset = item ? item->preset() : nullptr;
    auto services = LibraryMenuServices::current();
    // Without a preset or a website-editor service nothing opens.
    if (!preset || !services->showEditWebsite) return;
    std::weak_ptr<SetlistSong> weakItem = item;
    std::weak_ptr<Preset> weakPreset = preset;
    services->showEditWebsite(preset, [this, weakItem, weakPreset](bool saved) {
        c_.onMain([this, weakItem, weakPreset, saved] {
            auto target = weakItem.lock();
            // A cancelled edit removes the item itself, and nothing is saved on that path.
            if (!saved) {
                if (target) chosen_.deletion().currentSetlistRemoveSetlistSong(target);
                return;
            }
            // After a save, the view is refreshed only when this preset is the loaded one and its
            // undo state was updated; the store is saved either way.
            if (auto p = weakPreset.lock(); p && c_.appData.updateUndoIfLoadedPresetIs(*p))
                runIfSet(c_.operations ? c_.operations->refreshView : nullptr);
            c_.appData.saveMoc();
        });
    });
}

}  // namespace tickora
