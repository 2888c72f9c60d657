/*
 * Decides whether a playlist item loads at once or waits for the end of the current cycle, and
 * then performs the load. Waiting shows a heads-up display and keeps the item in
 * lastTappedSetlistSong. The load reads that item to decide whether playback continues, and then
 * clears it. Loading updates the screen state's selection, hands the item to the app data, sets
 * the tap count, refreshes the widget and may show the item's notes, attached file and link. The
 * row lookups give an index only for items of the loaded playlist.
 */
#include "library/screen/PlaylistItemLoading.h"

#include <algorithm>

#include "app/shell/URLHelper.h"
#include "library/screen/EyeNotesPanel.h"
#include "library/screen/PlaylistTransport.h"
#include "library/screen/TransportControls.h"
#include "main/state/TKState.h"
#include "main/state/TempoSetter.h"
#include "platform/DevLog.h"
#include "preferences/Prefs.h"

namespace tickora {

namespace {

// Items that stop or are skipped when reached leave the notes alone while playing.
constexpr std::int64_t kActionPlayWhenReached = 0;

// Waiting for the next cycle needs all three: playback running, the preference on, and the
// transcribe view not shown.
bool waitsForNextCycle() {
    return TKState::isPlaying() && Prefs::shouldWaitForNextCycle() && !TKState::isShowingTranscribeView();
}

}  // namespace

// forceImmediate loads now even when the cycle wait would apply.
void PlaylistItemLoading::loadOrQueueSetlistSong(const SetlistSong::Ptr& item, bool forceImmediate) {
    if (forceImmediate || !waitsForNextCycle())
        loadSetlistSong(item);
    else
        queue(item);
}

// A null item still shows the heads-up display, with an empty name.
void PlaylistItemLoading::queue(const SetlistSong::Ptr& item) {
    auto preset = item ? item->preset() : nullptr;
    const std::string name = preset ? preset->name() : std::string();
    c_.main.view().showWaitingForNextCycleHUD(kWaitingForNewCycleTitle, name + kWaitingForNewCycleLoadSuffix);
    c_.state.lastTappedSetlistSong = item;
}

// There are three cases. When stopped, the load is marked as a manual override. When playing
// without a wait, the metronome is reset so the new item starts from its beginning. Otherwise the
// item is queued.
void PlaylistItemLoading::loadSetlistSongAppropriately(const SetlistSong::Ptr& item) {
    if (!TKState::isPlaying()) {
        c_.appData.setlistPrevNextManualOverride = true;
        loadSetlistSong(item);
    } else if (!waitsForNextCycle()) {
        // The new item starts at once from its beginning.
        loadSetlistSong(item);
        c_.main.loader().resetMetronome();
        c_.view->refreshPlaylistView();
    } else {
        queue(item);
    }
}

void PlaylistItemLoading::loadSetlistSong(const SetlistSong::Ptr& item) {
    LibraryScreenState& st = c_.state;
    AppData& app = c_.appData;
    handleUpdateOfAudioFile();
    st.selectedPresets.clear();
    c_.view->clearPresetSelection();
    // The preset selection is cleared even when the item is null.
    if (!item) return;
    auto preset = item->preset();
    st.selectedSetlistSongs = {item};
    devlog("Adding to self.selectedSetlistSongs - %s", preset ? preset->name().c_str() : "");

    const bool playing = TKState::isPlaying();
    // While playing, an item with an empty preset is passed over, and the transport loads the next
    // item instead.
    if (playing && item->hasEmptyPreset()) {
        c_.transport->loadNextSongImmediately(false);
        return;
    }
    if (!preset) return;
    auto previous = app.currentlyLoadedPreset();
    // The loaded preset may be gone by now (an import's placeholder, deleted
    // when the import ended): it was no count-in to go back from.
    const bool previousWasCountIn = previous && previous->isStillInContext() && previous->isACountIn();
    const std::int64_t actionWhenReached = preset->autoAdvanceActionWhenReached();

    app.loadSetlistSong(item);
    // The table writes the row whenever it shows the loaded item; keeping it here
    // too makes the transport agree with what was loaded before any table exists.
    if (auto row = getIndexPathOfSetlistSong(item)) st.mSetlistSelectedRow = *row;

    c_.controls->setNumberOfTapsBeforePlaying(preset->tapsBeforePlaybackStartsValue());
    if (st.playButtonIsTapTempoForThisItem) c_.main.outputUnit().startAudioUnit(nullptr);

    auto playlist = item->setlist();
    bool continuePlaying = false;
    // Suppose the playlist continues playing, playback runs and the action is 0: the result is
    // true. Otherwise the result is true when an item was queued, or else when the previous preset
    // was a count-in.
    if (playlist && playlist->autoAdvanceContinuePlayingValue() && playing && actionWhenReached == kActionPlayWhenReached)
        continuePlaying = true;
    else
        continuePlaying = st.lastTappedSetlistSong ? true : previousWasCountIn;
    c_.main.updateAutoAdvanceContinuePlaying(continuePlaying);

    // This must come after the continue-playing decision, which reads lastTappedSetlistSong.
    clearQueuedPresetsAndSetlistSongs();
    c_.view->setLoadedPlaylistItemName("[ " + preset->name() + " ]");
    c_.view->refreshPlaylistView();
    c_.controls->updateTapToShowTapToStartButton();
    NotificationCenter::defaultCenter().post(kNC_loadingPreset);

    // When stopped, the notes, file and link always update. While playing, they update only for
    // items whose action is play-when-reached.
    if (!playing || actionWhenReached == kActionPlayWhenReached) {
        c_.eyeNotes->displaySetlistSongNotes(item);
        quicklookAttachedFile();
        autoLoadExternalLinkIfAppropriateForPreset(*preset);
    }
}

void PlaylistItemLoading::loadPreset(const Preset::Ptr& preset) {
    if (!preset) return;
    c_.state.selectedSetlistSongs.clear();
    c_.state.selectedPresets = {preset};
    c_.appData.loadPreset(preset);
    c_.view->loadPreset(preset);
}

void PlaylistItemLoading::clearQueuedPresetsAndSetlistSongs() {
    c_.state.lastTappedSetlistSong.reset();
    c_.appData.lastTappedPreset.reset();
}

void PlaylistItemLoading::handleUpdateOfAudioFile() {
    auto preset = c_.appData.currentlyLoadedSetlistSong ? c_.appData.currentlyLoadedPreset() : nullptr;
    // For a transcribe preset, the playlist view is refreshed only after the transport's settle
    // delay.
    if (preset && preset->isTranscribePreset())
        c_.onMainAfter(TransportControls::kSettleSeconds, [this] { c_.view->refreshPlaylistView(); });
}

void PlaylistItemLoading::quicklookAttachedFile() {
    const auto& item = c_.appData.currentlyLoadedSetlistSong;
    if (!item) return;
    if (auto file = item->attachedFileToShow(); file && !file->empty()) c_.view->quickLookAttachedFile(*file);
}

bool PlaylistItemLoading::autoLoadExternalLinkIfAppropriateForPreset(const Preset& preset) {
    // Returns true once the link qualifies, that is, when the preference is on and the URL is
    // non-empty with a known scheme.
    if (!Prefs::autoLoadExternalLinksInSplitScreen()) return false;
    const std::string url = preset.extraInfoWebsiteURL().value_or("");
    // The desktop build always counts as running beside other applications.
    if (url.empty() || !URLHelper::isDeepLinkKnownScheme(url)) return false;
    auto services = LibraryScreenServices::current();
    if (services->openLinkInSafari) services->openLinkInSafari(url);
    return true;
}

std::optional<std::int64_t> PlaylistItemLoading::getIndexPathOfLoadedSongInSetlist() {
    return getIndexPathOfSetlistSong(c_.appData.currentlyLoadedSetlistSong);
}

std::optional<std::int64_t> PlaylistItemLoading::getIndexPathOfSetlistSong(const SetlistSong::Ptr& item) {
    auto playlist = c_.loadedPlaylist();
    // Returns nullopt for a null item, when no playlist is loaded, or when the item belongs to
    // another playlist.
    if (!item || !playlist || item->setlist() != playlist) return std::nullopt;
    return item->songIndex();
}

std::int64_t PlaylistItemLoading::getIndexPathOfLastSongInArray(const std::vector<SetlistSong::Ptr>& items) {
    // The result starts at 0, so an empty list gives 0, as does a list with no item in the loaded
    // playlist; rows 2 and 5 give 5.
    std::int64_t last = 0;
    for (const auto& item : items)
        if (auto row = getIndexPathOfSetlistSong(item)) last = std::max(last, *row);
    return last;
}

}  // namespace tickora
