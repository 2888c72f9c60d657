// Loading and leaving playlists. The steps of a load run in a fixed order
// because each reads what the one before set: the left playlist stores its row
// before the row resets, the transport caches the new playlist's settings
// before its first item loads, and the slider reads the layout that item chose.
#include "library/screen/PlaylistLoading.h"

#include "library/screen/LibraryLayoutModel.h"
#include "library/screen/LibraryRowSelection.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/LibraryTables.h"
#include "library/screen/LibraryTips.h"
#include "library/screen/PlaylistItemLoading.h"
#include "library/screen/PlaylistTransport.h"
#include "library/screen/TransportControls.h"
#include "main/state/MenusAndPromptsPort.h"
#include "platform/DevLog.h"
#include "store/Preset.h"

namespace tickora {

// Names go in as text, never as formats of their own.
std::string PlaylistLoading::replacingFirst(std::string text, const std::string& what, const std::string& with) {
    if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

void PlaylistLoading::loadSetlistAndMakeActive(const Setlist::Ptr& setlist, bool makeActive) {
    if (!setlist) return;
    TKState::setIsPlaylistsIntroductionLoaded(setlist->isDefaultSetlist());
    willUnloadSetlist(c_.loadedPlaylist());

    c_.state.mSetlistSelectedRow = 0;
    c_.state.mSetlistNumberingNeedsUpdate = true;
    TKState::setIsQuickAccessLoaded(setlist->isQuickAccess());
    c_.appData.loadSetlist(setlist);

    c_.view->updateTransportLayoutWithSetlistConfig(setlist);
    c_.transport->updateStaticPlaylistVars();
    c_.appData.currentlyLoadedSetlistHasAllSongsInLibrary = -1;

    if (makeActive) {
        if (!setlist->setlistSongs().empty())
            c_.loading->loadSetlistSong(setlist->setlistSongs().front());
        else
            c_.appData.loadDefaultPreset();
    }

    updateSetlistTitleButton();
    setlist->updateAllItemsToOverridden();
    refreshSetlistValues();
    c_.layout->layoutWithOrientationIsPortrait(c_.layout->isTallLayout());

    if (c_.view->isTempoPercentageSliderVisible())
        c_.controls->recallPercentageSliderValue();
    else
        c_.controls->disablePercentageSlider();

    c_.view->refreshPlaylistView();
    runIfSet(c_.operations ? c_.operations->rebuildPlaylistBackButton : nullptr);
}

void PlaylistLoading::loadSetlist(const Setlist::Ptr& setlist) {
    c_.appData.saveMoc();
    loadSetlistAndMakeActive(setlist, true);
}

void PlaylistLoading::reloadCurrentSetlist() {
    c_.appData.saveMoc();
    loadSetlistAndMakeActive(c_.loadedPlaylist(), true);
}

void PlaylistLoading::willUnloadSetlist(const Setlist::Ptr& setlist) {
    if (!setlist) return;
    // A playlist deleted while loaded (the deleter's notice comes after its save)
    // has no record left to remember the selected row in.
    if (setlist->managedObjectContext() && !setlist->isDeleted())
        setlist->updateSavedItemIndexTo(c_.state.mSetlistSelectedRow);
    c_.appData.saveChangesToQuickAccess();
    if (setlist == c_.appData.defaultQuickAccess()) c_.appData.refreshQuickAccess();
    c_.state.selectedSetlistSongs.clear();
    setlist->setItemsToSolo({});
    TKState::setItemsAreSoloed(false);
}

void PlaylistLoading::refreshSetlistValues() {
    auto playlist = c_.loadedPlaylist();
    if (!playlist || playlist->name().empty()) return;
    PlaylistStatePort& settings = LibraryScreenServices::playlistStatePort();
    c_.state.setlistControlsRowSummaryText = settings.controlsSummaryText();
    c_.state.setlistControlsRowDetailsText = settings.controlsDetailText();
    c_.tables->refreshPlaylistTimeDetails();
}

// ---------------------------------------------------------------- the playlist manager's answers

void PlaylistLoading::didFinishLoadingSetlist(const Setlist::Ptr& setlist, bool didDeleteActiveSetlist) {
    if (!setlist) return;
    runIfSet(c_.operations ? c_.operations->exitPlaylistEditMode : nullptr);
    c_.appData.saveMoc();

    addToPreviousSetlists(c_.loadedPlaylist());
    loadSetlist(setlist);
    if (didDeleteActiveSetlist && setlist->setlistSongs().empty()) c_.appData.loadDefaultPreset();

    // The chosen playlist is what the user wants to see: its pane, not the presets.
    TKState::setIsShowingPlaylist(true);
    c_.view->showPlaylistPane();
    jumpToSavedLocationInSetlist();
    runIfSet(c_.operations ? c_.operations->libraryDimensionsChanged : nullptr);
    // A playlist of links says how to use it as the quick access; that tip is enough.
    if (!setlist->linkedSetlists().empty() && c_.tips && c_.tips->showTipAboutLinksInQuickAccess()) return;
    if (setlist->setlistSongs().empty()) c_.onMainAfter(kEditingTipDelay, [this] { showTipAboutEditingLoadedPlaylist(); });
}

void PlaylistLoading::didCancel(bool shouldShowPresets, bool didDeleteActiveSetlist) {
    if (!c_.loadedPlaylist()) {
        // Nothing loaded is never left behind: the default playlist stands in,
        // made empty when it does not exist yet.
        auto context = c_.appData.managedObjectContext();
        auto fallback = Setlist::getOrCreateSetlistCreatedOnDate(Setlist::dateForDefaultSetlist(), *context);
        if (fallback && fallback->name().empty()) fallback->setName("Default Playlist");
        c_.appData.setCurrentlyLoadedSetlist(fallback);
    }
    if (didDeleteActiveSetlist) c_.appData.loadDefaultPreset();
    updateSetlistTitleButton();
    runIfSet(c_.operations ? c_.operations->refreshView : nullptr);
    if (shouldShowPresets) {
        TKState::setIsShowingPlaylist(false);
        c_.view->showPresetsPane();
    }
}

void PlaylistLoading::didFinishChoosingSetlistToMoveSongsTo(const Setlist::Ptr& setlist, bool shouldLoadSetlist) {
    if (!setlist) return;
    auto items = std::move(c_.state.setlistSongsToMoveToPlaylistWhenSelected);
    c_.state.setlistSongsToMoveToPlaylistWhenSelected.clear();
    auto services = LibraryScreenServices::current();
    // Without the playlists' move helper nothing moves, so nothing may say it did.
    if (!services->moveSongsToSetlist) return;
    services->moveSongsToSetlist(items, setlist);
    if (shouldLoadSetlist) {
        didFinishLoadingSetlist(setlist);
    } else {
        showHud(kMovedTo, setlist);
        reloadCurrentSetlist();
    }
}

void PlaylistLoading::didFinishChoosingSetlistToAddPresetsTo(const Setlist::Ptr& setlist, bool shouldLoadSetlist) {
    if (!setlist) return;
    auto presets = std::move(c_.state.presetsToAddToPlaylistWhenSelected);
    c_.state.presetsToAddToPlaylistWhenSelected.clear();
    // The playlists' helper gives each item its preset's tempo; without it, plain items.
    if (auto services = LibraryScreenServices::current(); services->addPresetsToSetlist)
        services->addPresetsToSetlist(presets, setlist);
    else
        for (const auto& preset : presets)
            if (preset) SetlistSong::createNewSetlistSongFor(setlist, preset, -1);
    c_.appData.saveMoc();
    if (shouldLoadSetlist) {
        didFinishLoadingSetlist(setlist);
    } else {
        showHud(kAddedTo, setlist);
        c_.view->reloadPresetTableView();
    }
}

void PlaylistLoading::showHud(const char* format, const Setlist::Ptr& setlist) {
    c_.view->showInfoHUD(kCheckMark, replacingFirst(format, "%@", setlist->name()), kHudSeconds, kHudDelay);
}

void PlaylistLoading::jumpToSavedLocationInSetlist() {
    auto playlist = c_.loadedPlaylist();
    if (!playlist) return;
    const std::int64_t saved = playlist->savedItemIndex();
    const auto& items = playlist->setlistSongs();
    if (saved > 0 && saved < std::int64_t(items.size())) {
        c_.loading->loadSetlistSong(items[std::size_t(saved)]);
        c_.state.mSetlistSelectedRow = saved;
    }
    c_.view->scrollSetlistRowIntoPlace(c_.state.mSetlistSelectedRow, 1, true);
}

void PlaylistLoading::updateSetlistTitleButton() {
    auto playlist = c_.loadedPlaylist();
    c_.view->setPlaylistTitle(playlist ? playlist->name() : std::string());
}

void PlaylistLoading::showTipAboutEditingLoadedPlaylist() {
    auto services = MenusServices::current();
    if (!services->tip) return;
    const std::int64_t tip = TKState::isQuickAccessLoaded() ? 0 : 3;
    services->tip(tip, 3, [this](const std::string& text) {
        c_.view->showToolTip(c_.view->replaceTapWithClickIfNeeded(text), LibraryTipAnchor::playlistEditModeButton,
                             kEditingTipSeconds);
    });
}

// ---------------------------------------------------------------- the previous playlist

void PlaylistLoading::addToPreviousSetlists(const Setlist::Ptr& setlist) {
    if (!setlist || !setlist->dateCreated()) return;
    DevLog::write("PREV: Adding setlist " + setlist->name() + " to list");
    previousSetlists_ = {*setlist->dateCreated()};
}

std::optional<Date> PlaylistLoading::popPreviousSetlistAndRetrieveDate() {
    if (previousSetlists_.empty()) return std::nullopt;
    Date last = previousSetlists_.back();
    previousSetlists_.pop_back();
    return last;
}

void PlaylistLoading::loadPreviousSetlist() {
    auto date = popPreviousSetlistAndRetrieveDate();
    auto loaded = c_.loadedPlaylist();
    if (date && loaded && loaded->dateCreated() == date) date = popPreviousSetlistAndRetrieveDate();
    auto context = c_.appData.managedObjectContext();
    auto playlist = date ? Setlist::getSetlistCreatedOnDate(*date, *context) : Setlist::getDefaultSetlistInMoc(*context);
    if (!playlist) {
        c_.view->showMessage(kCantFindPlaylist);
        return;
    }
    didFinishLoadingSetlist(playlist);
    // The playlist just left is not kept: going back is not a two-way switch.
    popPreviousSetlistAndRetrieveDate();
}

// ---------------------------------------------------------------- by creation date, and the system playlists

bool PlaylistLoading::loadSetlistWithDateCreated(Date date) {
    auto playlist = Setlist::getSetlistCreatedOnDate(date, *c_.appData.managedObjectContext());
    if (!playlist) return false;
    didFinishLoadingSetlist(playlist);
    return true;
}

bool PlaylistLoading::loadPresetWithDateCreated(Date date) {
    auto preset = Preset::getPresetCreatedOnDate(date, *c_.appData.managedObjectContext());
    if (!preset) {
        DevLog::write("Can't find preset!");
        return false;
    }
    c_.loading->loadPreset(preset);
    c_.state.selectedPresets = {preset};
    TKState::setIsShowingPlaylist(false);
    c_.view->showPresetsPane();
    return true;
}

void PlaylistLoading::loadDefaultSetlist() {
    auto context = c_.appData.managedObjectContext();
    auto playlist = Setlist::getDefaultSetlistInMoc(*context);
    if (!playlist) playlist = Setlist::getOrCreateSetlistCreatedOnDate(Setlist::dateForDefaultSetlist(), *context);
    loadSetlistAndMakeActive(playlist, false);
}

// The screen's event wiring logs, remembers the state and comes here on the main queue.
void PlaylistLoading::importWillStart() {
    {
        auto context = c_.appData.managedObjectContext();
        const Date importDate = Date::fromTimeIntervalSince1970(Setlist::kImportSetlistSeconds);
        auto playlist = Setlist::getOrCreateSetlistCreatedOnDate(importDate, *context);
        auto preset = Preset::getOrCreatePresetCreatedOnDate(importDate, *context);
        if (!playlist || !preset) return;
        playlist->setName(kImportingName);
        preset->setName(kImportingName);
        c_.appData.setCurrentlyLoadedSetlist(playlist);
        c_.appData.loadPreset(preset);
    }
}

}  // namespace tickora
