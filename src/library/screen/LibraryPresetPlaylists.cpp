/*
 * Turns library presets into something playable: a tapped preset is loaded at once or queued for
 * the next cycle, whole tables can be selected, and new playlists are built from the chosen
 * presets. The selection is read from the shared screen state in the context (selectedPresets and
 * selectedSetlistSongs), and the work is handed to the loading, playlist-loading, playlist-manager
 * and screen-service objects reached through that context. Each new playlist follows the same
 * order: create it, add presets through addPresets (which saves), set its flags, load it, then
 * show the playlist pane, which also ends select mode.
 */
#include "library/screen/LibraryPresetPlaylists.h"

#include <algorithm>

#include "library/screen/LibraryItemDeletion.h"
#include "library/screen/LibraryPlaylistManager.h"

#include "library/screen/LibraryInsertions.h"
#include "library/screen/LibraryItemRequests.h"
#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryRowButtons.h"
#include "library/screen/LibraryRowSelection.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/LibraryTables.h"
#include "library/screen/PlaylistItemLoading.h"
#include "library/screen/PlaylistLoading.h"
#include "main/state/MainScreenModel.h"
#include "main/state/TKState.h"
#include "platform/URLComponents.h"
#include "preferences/Prefs.h"

namespace tickora {

namespace {

// Only the first "%@" is replaced, and a format without one comes back unchanged. Example: "%@ +
// count in" with "Groove" gives "Groove + count in".
std::string filledIn(std::string format, const std::string& value) {
    if (auto at = format.find("%@"); at != std::string::npos) format.replace(at, 2, value);
    return format;
}

}  // namespace

std::vector<Preset::Ptr> LibraryPresetPlaylists::selectedPresets() const {
    // Returns a copy, so a caller's list stays fixed even if the selection changes while a prompt
    // is open.
    return c_.state.selectedPresets;
}

void LibraryPresetPlaylists::loadPresetAppropriately(const Preset::Ptr& preset) {
    if (!preset) return;
    // Tapping the preset that is already loaded does not reload it; it only checks for more info.
    if (preset == c_.appData.currentlyLoadedPreset()) {
        handleMoreInfoForPreset(preset);
        return;
    }
    // When stopped, the preset loads at once and any queued presets or items are dropped.
    if (!TKState::isPlaying()) {
        loadPreset(preset);
        c_.loading->clearQueuedPresetsAndSetlistSongs();
        return;
    }
    // When playing, the preset loads at once and the metronome restarts if waiting for the next
    // cycle is off, or while the transcribe view is shown.
    if (!Prefs::shouldWaitForNextCycle() || TKState::isShowingTranscribeView()) {
        loadPreset(preset);
        c_.loading->clearQueuedPresetsAndSetlistSongs();
        c_.main.resetMetronome();
        runIfSet(c_.operations ? c_.operations->refreshView : nullptr);
        return;
    }
    // The engine takes it at the end of the cycle.
    if (c_.mainScreen) c_.mainScreen->menus().huds().showWaitingForNewCycleHUDWithPresetName(preset->name());
    // Otherwise nothing is loaded here; the preset is only remembered as lastTappedPreset.
    c_.appData.lastTappedPreset = preset;
}

void LibraryPresetPlaylists::loadPreset(const Preset::Ptr& preset) {
    if (!preset) return;
    // More info is checked only for a preset other than the loaded one, and before loading, while
    // the old preset is still current.
    if (preset != c_.appData.currentlyLoadedPreset()) handleMoreInfoForPreset(preset);
    c_.loading->loadPreset(preset);
    // A newly loaded preset starts without the previous tempo adjustment.
    c_.appData.tempoAdjustment = 0;
    runIfSet(c_.operations ? c_.operations->refreshView : nullptr);
    preset->refreshGoalTags();
}

void LibraryPresetPlaylists::handleMoreInfoForPreset(const Preset::Ptr& preset) {
    if (!preset || !c_.rowButtons) return;
    // The more-info check runs only when the preset has a website, a video code or a linked
    // document. A missing optional counts as empty.
    if (!preset->extraInfoWebsiteURL().value_or("").empty() ||
        !preset->extraInfoYouTubeCode().value_or("").empty() || !preset->linkedDoc().empty())
        c_.rowButtons->checkMoreInfoForPreset(preset, true, false);
}

void LibraryPresetPlaylists::selectAllRows(bool select) {
    // "Select All" on the action bar outside select mode starts it on the pane shown.
    if (select && !TKState::isInLibrarySelectMode() && c_.modes) c_.modes->editTouched();
    // The playlist table wins when both tables are editing.
    LibraryTable table;
    if (c_.view->isTableEditing(LibraryTable::playlist))
        table = LibraryTable::playlist;
    else if (c_.view->isTableEditing(LibraryTable::presets))
        table = LibraryTable::presets;
    else
        return;
    auto playlist = c_.loadedPlaylist();
    // The playlist table needs a loaded playlist with items. This also keeps the playlist non-null
    // where it is used below.
    if (table == LibraryTable::playlist && (!playlist || playlist->setlistSongs().empty())) return;
    const int sections = c_.tables->numberOfSections(table);
    for (int section = 0; section < sections; ++section)
        for (int row = 0; row < c_.tables->numberOfRowsInSection(table, section); ++row) {
            if (select)
                c_.view->selectRow(table, section, row, false);
            else
                c_.view->deselectRow(table, section, row, false);
        }
    if (table == LibraryTable::playlist) {
        // The quick-access row and the settings rows are never part of a selection.
        for (const auto& [section, row] : {std::pair{1, 0}, {2, 0}, {2, 1}, {2, 3}})
            c_.view->deselectRow(table, section, row, false);
        // The state list becomes the playlist's whole item list, or empty when deselecting.
        c_.state.selectedSetlistSongs = select ? playlist->setlistSongs() : std::vector<SetlistSong::Ptr>{};
        runIfSet(c_.operations ? c_.operations->updatePlaylistActionToolbarButtonTitle : nullptr);
        return;
    }
    auto& presets = c_.state.selectedPresets;
    // The presets list is rebuilt from the table: it is cleared, then, when selecting, filled with
    // every row's preset, skipping rows without one.
    presets.clear();
    if (select)
        for (int section = 0; section < sections; ++section)
            for (int row = 0; row < c_.tables->numberOfRowsInSection(table, section); ++row)
                if (auto preset = c_.tables->presetAtIndexPath(IndexPath::indexPathForRow(row, section)))
                    presets.push_back(preset);
    if (c_.selection) c_.selection->updateActionToolbarButtonTitle();
}

void LibraryPresetPlaylists::addPresets(const std::vector<Preset::Ptr>& presets,
                                        const Setlist::Ptr& setlist) {
    auto services = LibraryScreenServices::current();
    // Without a target playlist or a service that can add presets, nothing is added and nothing is
    // saved.
    if (!setlist || !services->addPresetsToSetlist) return;
    services->addPresetsToSetlist(presets, setlist);
    // The length is refreshed and the store saved after each add, so callers save again only for
    // their own later changes.
    runIfSet(c_.operations ? c_.operations->getLengthOfCurrentSetlist : nullptr);
    c_.appData.saveMoc();
}

void LibraryPresetPlaylists::showPlaylist(const Setlist::Ptr& playlist) {
    c_.modes->exitSelectMode();
    c_.view->showPlaylistPane();
    (void)playlist;
}

void LibraryPresetPlaylists::addSelectedPresetsToCurrentPlaylist() {
    const auto presets = selectedPresets();
    auto playlist = c_.loadedPlaylist();
    if (presets.empty() || !playlist) return;
    // The items are copied before adding so new items can be told from old ones. Example: [A, B]
    // becomes [A, B, C, D]; only C and D can be set to one repetition.
    const auto before = playlist->setlistSongs();
    addPresets(presets, playlist);
    // A playlist that advances by itself would stop at an added preset that
    // loops: there it plays once. Items already in the playlist keep what the
    // user chose for them.
    if (playlist->autoAdvanceValue()) {
        // Count-ins, empty items and items that do not loop are left alone.
        for (const auto& item : playlist->setlistSongs())
            if (std::find(before.begin(), before.end(), item) == before.end() && !item->hasEmptyPreset() &&
                !item->isACountIn() && item->isLooping())
                item->useOverriddenRepsWithValue(1);
        c_.appData.saveMoc();
    }
    showPlaylist(playlist);
}

void LibraryPresetPlaylists::addSelectedPresetsToSelectedPlaylist() {
    const auto presets = selectedPresets();
    if (presets.empty() || !c_.playlistManager) return;
    c_.playlistManager->chooseSetlistToAddSelectedPresetsTo(presets);
    c_.modes->exitSelectMode();
}

void LibraryPresetPlaylists::moveSelectedPresetsToAnotherPlaylist() {
    const auto items = c_.state.selectedSetlistSongs;
    if (items.empty() || !c_.playlistManager) return;
    c_.playlistManager->chooseSetlistToMoveSelectedSetlistSongsTo(items);
    c_.modes->exitSelectMode();
}

void LibraryPresetPlaylists::dateCreatedToNowForSelectedPresets() {
    // Each preset is dated one second after the previous one, in selection order, so their order
    // among themselves holds when sorted by creation date.
    const Date now = Date::now();
    double offset = 0;
    for (const auto& preset : LibraryItemDeletion::getSelectedPresets(c_)) preset->setDateCreated(now.addingTimeInterval(offset++));
    c_.appData.saveMoc();
    runIfSet(c_.operations ? c_.operations->refreshView : nullptr);
}

void LibraryPresetPlaylists::shareButtonTouched() {
    const auto presets = LibraryItemDeletion::getSelectedPresets(c_);
    if (presets.empty()) {
        showNoPresetsSelected();
        return;
    }
    auto services = LibraryScreenServices::current();
    // Select mode ends when the share page finishes, or at once when there is no share page.
    auto done = c_.mainQueue.guarded<>([this] { c_.modes->exitSelectMode(); });
    if (!services->showShareOptionsForSetlists) {
        done();
        return;
    }
    services->showShareOptionsForSetlists({}, presets, c_.view->presetActionsButtonRect(), std::move(done));
}

void LibraryPresetPlaylists::sharePlaylist() {
    auto playlist = c_.loadedPlaylist();
    auto services = LibraryScreenServices::current();
    if (!playlist || !services->showShareOptionsForSetlists) return;
    // Sharing the playlist leaves select mode as it is, and the completion does nothing.
    services->showShareOptionsForSetlists({playlist}, {}, c_.view->playlistTitleButtonRect(), [] {});
}

void LibraryPresetPlaylists::showNoPresetsSelected() {
    // One OK button with no action.
    c_.view->presentAlert(kNoPresetsSelected, "", {AlertChoice{"OK", nullptr}});
}

void LibraryPresetPlaylists::addSelectedPresetsToPlaylist() {
    const auto presets = selectedPresets();
    auto services = LibraryScreenServices::current();
    // Nothing is prompted without selected presets or a text-entry service.
    if (presets.empty() || !services->promptForTextEntry) return;
    LibraryTextEntryPrompt prompt;
    prompt.title = kAddToPlaylistTitle;
    prompt.placeholder = kEnterNewPlaylistName;
    prompt.actionButtonTitle = kAddToPlaylistTitle;
    services->promptForTextEntry(prompt,
                                 [this, presets](const std::string& name) {
                                     auto context = c_.appData.managedObjectContext();
                                     // Without a store context, the entered name is dropped and
                                     // nothing is created.
                                     if (!context) return;
                                     auto playlist = Setlist::createSetlistWithName(name, *context);
                                     addPresets(presets, playlist);
                                     // The new playlist advances by itself: a preset
                                     // that loops would hold it at that item for ever,
                                     // so there it plays once.
                                     playlist->overrideAnyLoopingPresets();
                                     c_.playlistLoading->loadSetlist(playlist);
                                     showPlaylist(playlist);
                                     c_.appData.saveMoc();
                                 },
                                 {});
}

Setlist::Ptr LibraryPresetPlaylists::createPlaylistAndAddCountIn() {
    const auto presets = selectedPresets();
    auto context = c_.appData.managedObjectContext();
    // Needs at least one selected preset and a store context; otherwise nothing is created and
    // null is returned.
    if (presets.empty() || !context) return nullptr;
    auto playlist =
        Setlist::createSetlistWithName(filledIn(kCountInPlaylistFormat, presets.front()->name()), *context);
    addPresets(presets, playlist);
    // The count-in goes on the item at index 0, using the default bar count and the
    // skip-when-reached preference.
    if (auto first = playlist->setlistSongAtIndexPath(0))
        first->createCountInWithRepeats(Prefs::defaultCountInBars(), Prefs::defaultToSkipWhenReached());
    playlist->setAutoAdvanceValue(true);
    playlist->setAutoAdvanceContinuePlayingValue(true);
    c_.playlistLoading->loadSetlist(playlist);
    showPlaylist(playlist);
    c_.appData.saveMoc();
    return playlist;
}

Setlist::Ptr LibraryPresetPlaylists::createPlaylistWithAutoTempoChangeCalledFromSequencer(
    bool fromSequencer) {
    std::vector<Preset::Ptr> presets;
    // From the sequencer only the loaded preset is used; from the library, the selection. An empty
    // list, or no playlist-creating operation, returns null.
    if (fromSequencer) {
        if (auto loaded = c_.appData.currentlyLoadedPreset()) presets.push_back(loaded);
    } else {
        presets = selectedPresets();
    }
    if (presets.empty() || !c_.operations || !c_.operations->createAndLoadNewPlaylistWithName) return nullptr;
    auto playlist = c_.operations->createAndLoadNewPlaylistWithName(
        filledIn(kTempoChangePlaylistFormat, presets.front()->name()));
    if (!playlist) return nullptr;
    for (const auto& preset : presets) {
        // The default preset's video and website stay with it, not with its copies.
        if (preset->isDefaultPreset()) {
            if (!preset->extraInfoYouTubeCode().value_or("").empty())
                preset->updateExtraInfoYoutubeCodeto("");
            if (!preset->extraInfoWebsiteURL().value_or("").empty()) preset->updateExtraInfoWebsiteURLto("");
        }
    }
    addPresets(presets, playlist);
    // Count-in reps go to 1 and looping presets are overridden before auto-advance, continue
    // playing, looping and tempo change are switched on.
    playlist->updateCountInRepsTo(1);
    playlist->overrideAnyLoopingPresets();
    playlist->setAutoAdvanceValue(true);
    playlist->setAutoAdvanceContinuePlayingValue(true);
    playlist->setAutoAdvanceLoopingEnabledValue(true);
    playlist->setBpmChangeEnabledValue(true);
    // A stored tempo change of zero is replaced by kDefaultTempoChangePerLoop (5); any other
    // stored value is kept.
    if (playlist->bpmChangeValue() == 0) playlist->setBpmChangeValue(kDefaultTempoChangePerLoop);
    if (auto services = LibraryScreenServices::current(); services->addHelpWebPageTo)
        services->addHelpWebPageTo(playlist, kAboutAutoTempoChange, kAutoTempoChangeHelpKey);
    c_.playlistLoading->loadSetlist(playlist);
    showPlaylist(playlist);
    return playlist;
}

Setlist::Ptr LibraryPresetPlaylists::createPlaylistWithTitle(const std::string& title,
                                                             const std::string& videoURL) {
    // The link comes from outside: only a web address may reach the preset.
    const auto link = URLComponents::parse(videoURL);
    // The link is checked before anything is created, so a refused link leaves no empty playlist
    // behind.
    if (!link || (link->scheme != "http" && link->scheme != "https")) {
        c_.view->showMessage(kVideoLinkRefused);
        return nullptr;
    }
    auto context = c_.appData.managedObjectContext();
    if (!context) return nullptr;
    auto playlist = Setlist::createSetlistWithName(title, *context);
    // The new playlist is saved before it is loaded and before the section marker is added.
    c_.appData.saveMoc();
    c_.playlistLoading->loadSetlist(playlist);
    // The marker is inserted into the loaded playlist, and then the item at index 0 is read to
    // find the preset that takes the video.
    insertions_.addSectionMarkerWithTitle(kVideoSectionTitle);
    auto first = playlist->setlistSongAtIndexPath(0);
    auto preset = first ? first->preset() : nullptr;
    // finish runs at once when there is no preset; otherwise it runs only from addVideoURL's
    // callback, on the main thread.
    auto finish = [this] {
        c_.modes->exitSelectMode();
        c_.view->showPlaylistPane();
        c_.appData.saveMoc();
        runIfSet(c_.operations ? c_.operations->renamePlaylist : nullptr);
    };
    if (!preset) {
        finish();
        return playlist;
    }
    preset->addVideoURL(videoURL, [this, finish](bool changed, const std::string&, Preset* changedPreset) {
        // The callback hops to the main thread before touching app data or the view.
        c_.onMain([this, finish, changed, changedPreset] {
            if (changed && changedPreset) {
                // The undo copy is updated and the store saved only when a preset reports a
                // change; finish runs either way.
                c_.appData.updateUndoIfLoadedPresetIs(*changedPreset);
                c_.appData.saveMoc();
            }
            finish();
        });
    });
    // The playlist is returned before the video is in place, because that completes in the
    // callback.
    return playlist;
}

}  // namespace tickora
