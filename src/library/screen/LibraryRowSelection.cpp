/*
 * Decides what a tap, deselection or programmatic toggle on a library row does, depending on which
 * table was hit, the `TKState` modes and whether the table view is editing.
 * `didSelectRowAtIndexPath` dispatches to a preset handler or a playlist handler. These read and
 * write the shared `c_.state`: the preset and item selections, the selected playlist row, the last
 * tap's row and time, and a one-shot scroll flag. Work they do not do themselves goes through
 * optional `c_.operations` callbacks, each guarded so a missing one does nothing. The action
 * toolbar's title and count are recomputed from the selections after each change.
 */
#include "library/screen/LibraryRowSelection.h"

#include <algorithm>

#include "library/screen/LibraryRowButtons.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/PlaylistItemLoading.h"
#include "library/screen/PlaylistTransport.h"
#include "main/state/MainScreenModel.h"
#include "main/state/MainViewNotifications.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/MonotonicClock.h"
#include "platform/NotificationCenter.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace {

// Unset callbacks are skipped instead of throwing `std::bad_function_call`.
void run(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

bool LibraryRowSelection::willSelectRowAtIndexPath(LibraryTable table, const IndexPath& indexPath) {
    // Every row outside the playlist's items section may be selected. An item is held back only
    // when its preset is a website link and `TKState` does not allow it.
    if (table != LibraryTable::playlist || indexPath.section != LibraryTables::kItemsSection) return true;
    auto preset = c_.tables->getPresetForTableView(table, indexPath);
    return !(preset && preset->isWebsiteLink()) || TKState::allowSelectOfWebLinkRow();
}

void LibraryRowSelection::didSelectRowAtIndexPath(LibraryTable table, const IndexPath& indexPath) {
    if (table == LibraryTable::presets)
        didSelectPresetRowAtIndexPath(indexPath);
    else
        didSelectSetlistRowAtIndexPath(indexPath);
}

void LibraryRowSelection::didSelectPresetRowAtIndexPath(const IndexPath& indexPath) {
    LibraryScreenState& s = c_.state;
    // A preset tap drops any item selection and records which row the later actions apply to.
    s.selectedSetlistSongs.clear();
    s.actionIndexPath = std::pair{indexPath.section, indexPath.row};
    auto preset = c_.tables->presetAtIndexPath(indexPath);
    if (!preset) return;
    // A nameless preset is a broken record: it goes, and only it. Its practice
    // events move to the trash preset, so the totals stay as they were.
    if (preset->name().empty()) {
        // Deletion runs later on the main thread, with the selection replaced by this one preset.
        c_.onMain([this, preset] {
            c_.state.selectedPresets = {preset};
            if (c_.operations && c_.operations->deleteSelectedPresetsSavingPracticeEvents)
                c_.operations->deleteSelectedPresetsSavingPracticeEvents(true);
        });
        return;
    }
    const bool editing = tableIsEditing(LibraryTable::presets);
    if (TKState::isAddingPresetsToPlaylist()) {
        // Admin-link presets are never added to a playlist.
        if (preset->isAdminLink()) return;
        auto playlist = c_.loadedPlaylist();
        if (playlist) {
            auto item = SetlistSong::createNewSetlistSongFor(playlist, preset, s.mIndexToAddNewSetlistSong);
            // After the top (-2) the next goes after it; at the end (-1) they keep going to the end.
            if (s.mIndexToAddNewSetlistSong != -1) s.mIndexToAddNewSetlistSong += 1;
            // The tempo is taken as `int16_t` and floored at 0 before the unsigned cast, so -5
            // becomes 0 rather than wrapping to 65531.
            item->setOverrideTempoValue(std::uint16_t(std::max<std::int16_t>(preset->tempoValue(), 0)));
            item->updateCalculatedNoteInfo();
            s.mSetlistNumberingNeedsUpdate = true;
        }
        // The playlist length is recomputed even when no playlist is loaded.
        run(c_.operations ? c_.operations->getLengthOfCurrentSetlist : nullptr);
        // The row is deselected without animation and redrawn, so a pick leaves no selection
        // behind.
        c_.view->deselectRow(LibraryTable::presets, indexPath.section, indexPath.row, false);
        c_.view->reloadRow(LibraryTable::presets, indexPath.section, indexPath.row);
    } else if (!editing) {
        c_.view->deselectRow(LibraryTable::presets, indexPath.section, indexPath.row, true);
        if (preset->isTrashPreset()) {
            c_.view->openHelpPage(kTrashHelpPage);
        } else if (preset->isArchivePreset()) {
            c_.view->openHelpPage(kArchiveHelpPage);
        } else if (auto site = preset->extraInfoWebsiteURL(); site && c_.view->isGettingStartedURL(*site)) {
            c_.view->openGettingStartedWebpage();
        } else {
            // An admin link both offers its notes as an address to open and falls through to the
            // load below.
            if (preset->isAdminLink()) {
                const std::string address = preset->notes();
                c_.view->presentStyledAlert(kMorePresetsTitle, std::nullopt,
                                            {{kGetPresets, LibraryAlertAction::Style::normal,
                                              [address] {
                                                  if (auto services = LibraryScreenServices::current();
                                                      services->openLinkInSafari)
                                                      services->openLinkInSafari(address);
                                              }},
                                             {"Cancel", LibraryAlertAction::Style::cancel, {}}});
            }
            // A custom loader from the operations takes precedence over the plain `loadPreset`.
            if (c_.operations && c_.operations->loadPresetAppropriately)
                c_.operations->loadPresetAppropriately(preset);
            else
                c_.loading->loadPreset(preset);
            if (c_.mainScreen) c_.mainScreen->navigation().showSequencerIfNotVisible();
        }
    }
    // In select mode a preset joins the selection once, in tap order, which is the order the other
    // selected items follow when an item is moved.
    if (editing) {
        if (std::find(s.selectedPresets.begin(), s.selectedPresets.end(), preset) == s.selectedPresets.end())
            s.selectedPresets.push_back(preset);
        updateActionToolbarButtonTitle();
    }
}

void LibraryRowSelection::didSelectSetlistRowAtIndexPath(const IndexPath& indexPath) {
    LibraryScreenState& s = c_.state;
    auto playlist = c_.loadedPlaylist();
    // Normally the tapped row is the item index. During a playlist search the row indexes the
    // results, so it is mapped back to the item's index in the playlist.
    s.mSetlistSelectedRow = indexPath.row;
    if (c_.tables->isSearchingPlaylist() && indexPath.section == LibraryTables::kItemsSection) {
        const auto& results = *s.setlistSearchResults;
        if (indexPath.row >= 0 && std::size_t(indexPath.row) < results.size())
            s.mSetlistSelectedRow = results[std::size_t(indexPath.row)]->songIndex();
    }
    const bool hasItems = playlist && !playlist->isEmpty();
    // While the playlist table is editing, a tap selects an item, opens timing from settings row
    // 1, or otherwise leaves select mode.
    if (tableIsEditing(LibraryTable::playlist)) {
        if (indexPath.section == LibraryTables::kItemsSection) {
            if (!hasItems) {
                tipAboutHowToAddToPlaylist();
                return;
            }
            auto item = playlist->setlistSongAtIndexPath(s.mSetlistSelectedRow);
            if (item && std::find(s.selectedSetlistSongs.begin(), s.selectedSetlistSongs.end(), item) ==
                            s.selectedSetlistSongs.end())
                s.selectedSetlistSongs.push_back(item);
            // Both toolbar titles are refreshed and observers are told before returning.
            updateActionToolbarButtonTitle();
            run(c_.operations ? c_.operations->updatePlaylistActionToolbarButtonTitle : nullptr);
            postSelectedItemsChanged();
        } else if (indexPath.section == LibraryTables::kSettingsSection && indexPath.row == 1) {
            run(c_.operations ? c_.operations->refreshPlaylistTimeDetails : nullptr);
            run(c_.operations ? c_.operations->playlistTimingOptions : nullptr);
        } else {
            run(c_.operations ? c_.operations->exitSelectMode : nullptr);
            c_.view->deselectRow(LibraryTable::playlist, indexPath.section, indexPath.row, false);
            // Select mode is over unless its owner kept it: then the tap stays unanswered.
            if (!tableIsEditing(LibraryTable::playlist)) didSelectSetlistRowAtIndexPath(indexPath);
        }
        return;
    }
    if (indexPath.section == LibraryTables::kSettingsSection) {
        c_.view->deselectRow(LibraryTable::playlist, indexPath.section, indexPath.row, false);
        if (!c_.operations) return;
        switch (indexPath.row) {
            case LibraryTables::kPlaylistSettingsRow:
                run(c_.operations->editSetlist);
                break;
            case LibraryTables::kPlaylistTimeRow:
                run(c_.operations->playlistTimingOptions);
                break;
            case LibraryTables::kTempoAutomationRow:
                run(c_.operations->playlistTempoAutomation);
                break;
            default:
                break;
        }
        return;
    }
    if (indexPath.section != LibraryTables::kItemsSection) return;
    // An empty import playlist loads the default playlist; any other empty playlist shows a tip
    // instead.
    if (!hasItems) {
        if (playlist && playlist->isImportSetlist())
            run(c_.operations ? c_.operations->loadDefaultSetlist : nullptr);
        else
            tipAboutHowToAddToPlaylist();
        return;
    }
    auto item = playlist->setlistSongAtIndexPath(s.mSetlistSelectedRow);
    if (!item) {
        // A row that maps to no item means the table is stale, so the playlist is reloaded.
        run(c_.operations ? c_.operations->reloadCurrentSetlist : nullptr);
        return;
    }
    // In playlist edit mode a tap only loads the item, without the banner, double-tap or scroll
    // handling below.
    if (TKState::isInPlaylistEditMode()) {
        c_.loading->loadSetlistSongAppropriately(item);
        return;
    }
    c_.rowButtons->displayAttachmentBannerIfHasAttachment(item);
    const double now = MonotonicClock::now();
    // Example: taps at 10.2 s and 10.9 s on row 3 are 0.7 s apart, under `kDoubleTapSeconds`, so
    // this is a double tap. Only the row number is compared.
    const bool doubleTap = s.lastIndexPath == indexPath.row && now - s.lastClick < kDoubleTapSeconds;
    s.lastIndexPath = indexPath.row;
    s.lastClick = now;
    auto preset = item->preset();
    const bool isLoaded = item == c_.appData.currentlyLoadedSetlistSong;
    // A transcribe preset always brings up the sequencer. Any other item does so only on a double
    // tap while already loaded, unless it is a header.
    if ((preset && preset->isTranscribePreset()) ||
        (doubleTap && isLoaded && !item->isHeaderTypeForDisplay())) {
        c_.view->exitSearch();
        if (c_.mainScreen) c_.mainScreen->navigation().showSequencerIfNotVisible();
    }
    // Tapping the item that is already loaded never reloads it.
    if (isLoaded) return;
    if (!preset || preset->name().empty()) {
        DevLog::write("Tapped null row, so loading default");
        run(c_.operations ? c_.operations->loadDefaultSetlist : nullptr);
        return;
    }
    // Reading the flag also re-arms it, so a single disable skips exactly this scroll; the row
    // lands one row below the top.
    if (shouldScrollPlaylistWhenSelecting())
        scrollTableViewToPutRowAtIndexPath(LibraryTable::playlist, indexPath, 1, true);
    c_.loading->loadSetlistSongAppropriately(item);
    // When every item's preset is empty, the next-item state is left alone.
    if (!playlist->containsOnlyEmptyPresets()) c_.transport->updateStateOfNextItemWillPlayWhenReached();
}

void LibraryRowSelection::didDeselectRowAtIndexPath(LibraryTable table, const IndexPath& indexPath) {
    LibraryScreenState& s = c_.state;
    // Preset deselection counts only in select mode and not while adding presets to a playlist.
    if (table == LibraryTable::presets) {
        if (!tableIsEditing(table) || TKState::isAddingPresetsToPlaylist()) return;
        if (auto preset = c_.tables->presetAtIndexPath(indexPath)) {
            std::erase(s.selectedPresets, preset);
            updateActionToolbarButtonTitle();
        }
        return;
    }
    if (!tableIsEditing(table) || indexPath.section != LibraryTables::kItemsSection) return;
    auto playlist = c_.loadedPlaylist();
    // Here the row is used as the item index directly, without the search mapping the select path
    // applies.
    auto item = playlist ? playlist->setlistSongAtIndexPath(indexPath.row) : nullptr;
    if (!item) return;
    // Titles change only if the item was actually in the selection, but observers are notified
    // either way.
    if (std::erase(s.selectedSetlistSongs, item) > 0) {
        updateActionToolbarButtonTitle();
        run(c_.operations ? c_.operations->updatePlaylistActionToolbarButtonTitle : nullptr);
    }
    postSelectedItemsChanged();
}

void LibraryRowSelection::toggleSelectionOfSetlistRowAtIndexPath(const IndexPath& indexPath) {
    // The view's selection is flipped first, then the matching handler runs so the state follows
    // the view.
    if (c_.view->isRowSelected(LibraryTable::playlist, indexPath.section, indexPath.row)) {
        c_.view->deselectRow(LibraryTable::playlist, indexPath.section, indexPath.row, true);
        didDeselectRowAtIndexPath(LibraryTable::playlist, indexPath);
    } else {
        c_.view->selectRow(LibraryTable::playlist, indexPath.section, indexPath.row, true);
        didSelectRowAtIndexPath(LibraryTable::playlist, indexPath);
    }
}

void LibraryRowSelection::enterPlaylistSelectModeSelectingItemAtIndexPath(
    const std::optional<IndexPath>& indexPath) {
    // Entering again while already in select mode does nothing, keeping the current selection.
    if (TKState::isInLibrarySelectMode()) return;
    if (c_.operations && c_.operations->editTouched)
        c_.operations->editTouched();
    else
        TKState::setIsInLibrarySelectMode(true);
    // The item selection is emptied before the tapped row is taken, so it becomes the first
    // selected item.
    c_.state.selectedSetlistSongs.clear();
    if (indexPath) didSelectSetlistRowAtIndexPath(*indexPath);
}

void LibraryRowSelection::tipAboutHowToAddToPlaylist() {
    LibraryViewPort& view = *c_.view;
    // The tip depends on the mode. With the introduction playlist loaded, it points at the back
    // button for 5 seconds. In edit mode it points at the insert button when the default quick
    // access list is loaded, otherwise at the add buttons. Outside both, it points at the
    // edit-mode button; the last three show for 8 seconds.
    if (TKState::isPlaylistsIntroductionLoaded()) {
        view.showToolTip(view.replaceTapWithClickIfNeeded(kTipCreateOrLoadPlaylist),
                         LibraryTipAnchor::backButton, 5.0);
    } else if (TKState::isInPlaylistEditMode()) {
        auto quickAccess = c_.appData.defaultQuickAccess();
        if (quickAccess && quickAccess == c_.loadedPlaylist())
            view.showToolTip(view.replaceTapWithClickIfNeeded(kTipInsertLinks),
                             LibraryTipAnchor::insertPlaylistItemButton, 8.0);
        else
            view.showToolTip(view.replaceTapWithClickIfNeeded(kTipAddItems),
                             LibraryTipAnchor::addPlaylistItemButton, 8.0);
    } else {
        view.showToolTip(view.replaceTapWithClickIfNeeded(kTipEnterEditMode),
                         LibraryTipAnchor::playlistEditModeButton, 8.0);
    }
}

void LibraryRowSelection::addSongs() {
    // Playback stops before the list is sorted and the presets pane shown.
    c_.main.transport().stopBecauseOfEdit(true);
    run(c_.operations ? c_.operations->sortAlphabetically : nullptr);
    c_.view->showPresetsPane();
    run(c_.operations ? c_.operations->refreshView : nullptr);
}

void LibraryRowSelection::postSelectedItemsChanged() {
    NotificationCenter::defaultCenter().post(kNCselectedPlaylistItemsChanged);
}

// ---------------------------------------------------------------- after a stop

void LibraryRowSelection::applyJumpActionAfterStop() {
    // Nothing happens without both a loaded playlist and a loaded item, or when the jump action is
    // 0.
    auto playlist = c_.loadedPlaylist();
    auto loaded = c_.appData.currentlyLoadedSetlistSong;
    if (!playlist || !loaded) return;
    const std::int64_t action = playlist->jumpAction();
    if (action == 0) return;
    LibraryScreenState& s = c_.state;
    // The auto-advance loop count starts over for the next play.
    s.setlistLoopsRemaining = std::int32_t(playlist->autoAdvanceLoopNumberValue());
    // The row is set to -1 for action 1 and to one before the start row for action 3.
    // `moveToNextAppropriateRowInSetlistAndHighlight` then runs from that row.
    s.mSetlistSelectedRow = -1;
    if (action == 3)
        s.mSetlistSelectedRow = s.mSetlistSelectedRowWhenPlaybackStarted - 1;
    else if (action == 2)
        s.mSetlistSelectedRow = loaded->rowIndexOfParentSectionIncludingRepeatMarker(true);
    c_.transport->moveToNextAppropriateRowInSetlistAndHighlight();
    // An item is loaded only if the resulting row lies inside the playlist.
    if (s.mSetlistSelectedRow >= 0 && std::size_t(s.mSetlistSelectedRow) < playlist->setlistSongsCount())
        c_.loading->loadSetlistSong(playlist->setlistSongAtIndexPath(s.mSetlistSelectedRow));
}

// ---------------------------------------------------------------- the action toolbar

LibraryRowSelection::ActionButton LibraryRowSelection::configureActionButtonForSelectedCount(
    std::int64_t count) {
    // Example: 3 selected gives "Actions (3)" with a menu. With 0, the button reads "Select All"
    // and opens no menu.
    if (count > 0) return {"Actions (" + std::to_string(count) + ")", true};
    return {kSelectAll, false};
}

std::int64_t LibraryRowSelection::relevantSelectedCount() const {
    // When both tables are editing, the playlist's item count wins over the preset count.
    if (c_.view->isTableEditing(LibraryTable::playlist))
        return std::int64_t(c_.state.selectedSetlistSongs.size());
    if (c_.view->isTableEditing(LibraryTable::presets)) return std::int64_t(c_.state.selectedPresets.size());
    return 0;
}

std::string LibraryRowSelection::totalLengthOfSelectedText() const {
    std::int64_t seconds = 0;
    // Only selected presets count, summed in seconds. A total under 1, such as all zero lengths,
    // yields an empty string.
    for (const auto& preset : c_.state.selectedPresets) seconds += preset->songLengthValue();
    if (seconds < 1) return {};
    return "(" + timeHelperFunctions::timeFormatted(seconds) + ")";
}

void LibraryRowSelection::updateActionToolbarButtonTitle() {
    // The button is enabled exactly when the count is above zero.
    c_.view->setActionButton(configureActionButtonForSelectedCount(relevantSelectedCount()).title,
                             relevantSelectedCount() > 0, totalLengthOfSelectedText());
}

// ---------------------------------------------------------------- scrolling

bool LibraryRowSelection::shouldScrollPlaylistWhenSelecting() {
    const bool answer = c_.state.mShouldScrollPlaylistWhenSelecting;
    // The flag is re-armed on every read.
    c_.state.mShouldScrollPlaylistWhenSelecting = true;
    return answer;
}

void LibraryRowSelection::scrollTableViewToPutRowAtIndexPath(LibraryTable table, const IndexPath& indexPath,
                                                             std::int64_t rowsAbove, bool animated) {
    // During a playlist search the table shows results, not item rows, so no scroll is attempted.
    if (table == LibraryTable::playlist && c_.tables->isSearchingPlaylist()) return;
    c_.onMain([this, table, indexPath, rowsAbove, animated] {
        // Bounds are checked when the deferred block runs, since rows may have changed after it
        // was scheduled.
        if (indexPath.section < 0 || indexPath.section >= c_.tables->numberOfSections(table)) return;
        if (indexPath.row < 0 || indexPath.row >= c_.tables->numberOfRowsInSection(table, indexPath.section))
            return;
        if (table == LibraryTable::playlist)
            c_.view->scrollSetlistRowIntoPlace(indexPath.row, rowsAbove, animated);
        else
            c_.view->scrollPresetRowIntoPlace(indexPath.section, indexPath.row, rowsAbove, animated);
    });
}

}  // namespace tickora
