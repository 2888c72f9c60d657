// Select mode and playlist edit mode. Leaving select mode on the playlist pane
// puts the loaded item back as the selection and saves, because the batch
// actions of select mode change the store without saving each step.
#include "library/screen/LibraryModes.h"

#include "library/screen/LibraryRowSelection.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/PlaylistItemLoading.h"
#include "library/screen/PlaylistLoading.h"
#include "library/screen/PlaylistTransport.h"
#include "main/state/MenusAndPromptsPort.h"
#include "main/state/Transport.h"

namespace tickora {

// The selection becomes the loaded preset alone, or stays empty when nothing is loaded or the
// loaded preset was created by a setlist value.
void LibraryModes::selectAppropriatePreset() {
    c_.state.selectedPresets.clear();
    if (auto preset = c_.appData.currentlyLoadedPreset(); preset && !preset->createdBySetlistValue())
        c_.state.selectedPresets.push_back(preset);
    c_.view->reloadPresetTableView();
}

// Stops the transport before flipping the flag, then reads the flag back, so `selecting` is the
// new state. Entering select mode starts both panes with empty selections.
void LibraryModes::editTouched() {
    c_.main.transport().stopBecauseOfEdit(true);
    TKState::toggleLibrarySelectMode();
    const bool selecting = TKState::isInLibrarySelectMode();
    updatePlaylistControlPanel();
    // Dragging items in is turned off while selecting.
    c_.view->setDropSupportEnabled(!selecting);
    if (selecting) {
        c_.state.selectedPresets.clear();
        c_.state.selectedSetlistSongs.clear();
    }
    if (TKState::isShowingPlaylist()) {
        // The playlist selection is cleared in both directions; on leaving, only the loaded item
        // comes back.
        c_.state.selectedSetlistSongs.clear();
        c_.view->setTableEditing(LibraryTable::playlist, selecting);
        if (!selecting && c_.appData.currentlyLoadedSetlistSong)
            c_.state.selectedSetlistSongs.push_back(c_.appData.currentlyLoadedSetlistSong);
        // With no operations installed, runIfSet gets null and nothing runs.
        runIfSet(c_.operations ? c_.operations->updatePlaylistActionToolbarButtonTitle : nullptr);
        if (!selecting) c_.appData.saveMoc();
        c_.view->reloadSetlistTableView();
        c_.selection->postSelectedItemsChanged();
    } else {
        // The toolbar title is updated here before the preset selection is rebuilt below.
        c_.selection->updateActionToolbarButtonTitle();
        c_.state.selectedPresets.clear();
        if (auto preset = c_.appData.currentlyLoadedPreset(); !selecting && preset && !preset->createdBySetlistValue())
            c_.state.selectedPresets.push_back(preset);
        c_.view->setTableEditing(LibraryTable::presets, selecting);
        c_.view->reloadPresetTableView();
    }
    c_.view->showActionToolBar(selecting);
}

// Does nothing when already selecting. Otherwise editTouched enters select mode with empty
// selections, and then the given preset, if any, is added as the only selection.
void LibraryModes::enterPresetSelectModeAndSelectPreset(const Preset::Ptr& preset) {
    if (TKState::isInLibrarySelectMode()) return;
    editTouched();
    if (preset) c_.state.selectedPresets.push_back(preset);
    c_.selection->updateActionToolbarButtonTitle();
    c_.view->reloadPresetTableView();
}

// Loads the first soloed item even when select mode was already off.
void LibraryModes::exitSelectMode() {
    if (TKState::isInLibrarySelectMode()) editTouched();
    loadFirstSoloedItem();
}

// Needs a loaded playlist with soloed rows. The selected row is set before loading so that loading
// finds the row of the item it loads.
void LibraryModes::loadFirstSoloedItem() {
    auto playlist = c_.loadedPlaylist();
    if (!playlist || !playlist->setlistHasItemsSoloed()) return;
    if (auto item = playlist->firstSongInLoopedItems()) {
        c_.state.mSetlistSelectedRow = playlist->rowOfFirstSoloedItem();
        c_.loading->loadSetlistSong(item);
    }
}

// The introduction playlist only shows the tip and leaves the edit flag as it was. Entering edit
// mode reloads the table now and again after kReselectDelay (0.1 s). Leaving edit mode also leaves
// select mode, which can load the first soloed item.
void LibraryModes::togglePlaylistEditMode() {
    c_.view->dismissToolTip();
    if (TKState::isPlaylistsIntroductionLoaded()) {
        c_.view->showToolTip(c_.view->replaceTapWithClickIfNeeded(kTipIntroductionCantBeEdited),
                             LibraryTipAnchor::backButton, kIntroTipSeconds);
        return;
    }
    TKState::togglePlaylistEditMode();
    if (TKState::isInPlaylistEditMode()) {
        showTipAboutPlaylistEditButtons();
        c_.onMainAfter(kReselectDelay, [this] { c_.view->reloadSetlistTableView(); });
    } else {
        c_.view->dismissToolTip();
        if (TKState::isInLibrarySelectMode()) exitSelectMode();
    }
    updatePlaylistControlPanel();
    c_.view->reloadSetlistTableView();
}

void LibraryModes::exitPlaylistEditMode() {
    if (TKState::isInPlaylistEditMode()) togglePlaylistEditMode();
}

// Runs kEditButtonsTipDelay (0.02 s) later and does nothing while no tip service is installed. The
// tip number and its anchor both follow whether the quick access playlist is loaded.
void LibraryModes::showTipAboutPlaylistEditButtons() {
    c_.onMainAfter(kEditButtonsTipDelay, [this] {
        auto services = MenusServices::current();
        if (!services->tip) return;
        const bool quickAccess = TKState::isQuickAccessLoaded();
        // The quick access's tip and the playlists' tip, by their numbers.
        const std::int64_t tip = quickAccess ? 1 : 4;
        services->tip(tip, 3, [this, quickAccess](const std::string& text) {
            c_.view->showToolTip(text,
                                 quickAccess ? LibraryTipAnchor::insertPlaylistItemButton
                                             : LibraryTipAnchor::playlistControlsStackView,
                                 kEditButtonsTipSeconds);
        });
    });
}

// Works the strip out from the two mode flags and from whether the loaded playlist is the default
// quick access. For example, while selecting but not editing, the edit group and the tab bar are
// hidden, the browsing group shows, the add and notes buttons are disabled, and the total length
// shows.
PlaylistControlPanel LibraryModes::playlistControlPanel() {
    using B = PlaylistPanelButton;
    PlaylistControlPanel panel;
    auto quickAccess = c_.appData.defaultQuickAccess();
    // With no default quick access, the six-button group is used, even if no playlist is loaded.
    if (quickAccess && quickAccess == c_.loadedPlaylist())
        panel.editGroup = {B::addPlaylistItemButton, B::playlistSelectModeButton, B::insertPlaylistItemButton,
                           B::trashPlaylistItemButton};
    else
        panel.editGroup = {B::playlistSettingsButton,     B::addPlaylistItemButton,   B::playlistSelectModeButton,
                           B::insertPlaylistItemButton,   B::duplicatePlaylistItemButton, B::trashPlaylistItemButton};
    const bool editing = TKState::isInPlaylistEditMode();
    const bool selecting = TKState::isInLibrarySelectMode();
    panel.editGroupHidden = !editing;
    // The edit group and the browsing group are never shown together.
    panel.browsingGroupHidden = editing;
    panel.tabBarHidden = TKState::isAddingPresetsToPlaylist() || selecting || editing;
    panel.presetAddButtonEnabled = !selecting && !TKState::isAddingPresetsToPlaylist();
    panel.totalLengthOfSelectedShown = selecting;
    panel.addAndNotesEnabled = !selecting;
    panel.selectModeButtonSelected = selecting;
    panel.editModeButtonSelected = editing;
    return panel;
}

void LibraryModes::updatePlaylistControlPanel() { c_.view->setPlaylistControlPanel(playlistControlPanel()); }

// The preset is initialised before select mode ends, so any soloed item loaded on leaving starts
// from the finished preset.
void LibraryModes::editPresetDidFinish() {
    c_.main.initializePreset();
    exitSelectMode();
    runIfSet(c_.operations ? c_.operations->libraryPageDidAppearOnScreen : nullptr);
}

// Does nothing without a loaded playlist or an installed settings page.
void LibraryModes::editSetlist() {
    c_.view->dismissToolTip();
    auto playlist = c_.loadedPlaylist();
    const auto services = LibraryScreenServices::current();
    if (playlist && services->showPlaylistSettings) services->showPlaylistSettings(playlist);
}

// The transport's playlist values are refreshed before the loaded item is reloaded. The modified
// date is stamped last, only when a playlist is loaded.
void LibraryModes::editPlaylistSettingsDidFinish() {
    c_.transport->updateStaticPlaylistVars();
    c_.playlistLoading->refreshSetlistValues();
    editSetlistSongDidFinish();
    if (auto playlist = c_.loadedPlaylist()) playlist->setDateModified(Date::now());
}

// Without a loaded item nothing runs. The undo state is updated only when the loaded preset is
// this item's own preset, then the item is reloaded and the playlist's values refreshed.
void LibraryModes::editSetlistSongDidFinish() {
    auto item = c_.appData.currentlyLoadedSetlistSong;
    if (!item) return;
    if (auto preset = c_.appData.currentlyLoadedPreset(); preset && preset == item->preset())
        c_.appData.updateUndoIfLoadedPresetIs(*preset);
    c_.loading->loadSetlistSong(item);
    runIfSet(c_.operations ? c_.operations->libraryPageDidAppearOnScreen : nullptr);
    c_.playlistLoading->refreshSetlistValues();
}

}  // namespace tickora
