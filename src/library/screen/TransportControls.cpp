/*
 * Handles the library screen's transport: start and stop, pause, previous and next item, mute, the
 * tap-to-start group and the tempo percentage slider. It works only through the shared
 * LibraryScreenContext: c_.state holds the screen's values, c_.appData the loaded item and tempo
 * figures, c_.view the widgets, and c_.main the engine, tempo and transport. The slider value is
 * kept in c_.state and in the view together, and appData.tempoPercentageMultipler follows it.
 * Methods that move the slider on the app's behalf save and restore appData.unsavedChanges, so the
 * move does not count as an edit, and starting logs the slider position that stopping returns to.
 */
#include "library/screen/TransportControls.h"

#include <algorithm>
#include <cstdio>

#include "library/screen/EyeNotesPanel.h"
#include "library/screen/LibraryTempoEntry.h"
#include "library/screen/PlaylistItemLoading.h"
#include "library/screen/PlaylistTransport.h"
#include "main/state/TKState.h"
#include "main/state/TempoSetter.h"
#include "platform/DevLog.h"

namespace tickora {

// From here on tapTempo_ reports its taps back to this object.
TransportControls::TransportControls(LibraryScreenContext& context) : c_(context) {
    tapTempo_.setDelegate(this);
}

// ---------------------------------------------------------------- start and stop

void TransportControls::toggleStartStop() {
    LibraryScreenState& st = c_.state;
    AppData& app = c_.appData;
    // Cleared on entry and set again only after a start, so a stop leaves it false.
    app.playCalledByAutoAdvance = false;
    // Taken before the toggle, so notes that were large are resized after the start or stop.
    const bool largeNotesShowing = st.mEyeNotesSize == 2 && TKState::isShowingEyeNotes();

    if (TKState::isPlaying()) {
        c_.main.transport().toggleStartStopFromLibrary();
        // Stopping returns the slider to where it stood at the start.
        resetSliderToInitialPosition();
    } else {
        if (!c_.tempoEntry->checkPlaylistCanPlay()) return;
        c_.view->showToolTip(kHoldPlayButtonTip, LibraryTipAnchor::startStopButton, kHoldPlayTipSeconds);
        auto playlist = c_.loadedPlaylist();
        if (!playlist) return;
        const auto& loaded = app.currentlyLoadedSetlistSong;
        // A loaded item with an empty preset is skipped: the selection moves on and that row's
        // item is loaded before playing.
        if (loaded && loaded->hasEmptyPreset()) {
            c_.transport->moveToNextAppropriateRowInSetlistAndHighlight();
            c_.loading->loadSetlistSong(playlist->setlistSongAtIndexPath(st.mSetlistSelectedRow));
        }
        const PlaylistTransportSettings& s = c_.playlistState();
        st.mCountOfBoundaryHit = 0;
        // The previous adjustment starts at neutral for playlists that use percent and at 0
        // otherwise.
        st.mPreviousTempoAdjustment = s.usePercent ? kSliderNeutral : 0;
        c_.transport->updateStaticPlaylistVars();
        if (sliderPercent() != kSliderNeutral) c_.view->refreshPlaylistView();
        playlist->resetSectionLooping();
        const PlaylistTransportSettings& fresh = c_.playlistState();
        // A loopNumber below 1 means unlimited loops; otherwise the playlist's own auto-advance
        // loop number is used.
        st.setlistLoopsRemaining =
            fresh.loopNumber < 1 ? kUnlimitedLoops : std::int32_t(playlist->autoAdvanceLoopNumberValue());
        c_.view->reloadSetlistTableView();
        // The slider's percentage applies only while the slider is visible; otherwise the
        // multiplier is neutral.
        app.tempoPercentageMultipler = c_.view->isTempoPercentageSliderVisible() ? sliderPercent() : kSliderNeutral;
        // Logged here so that the stop path can return the slider to this value.
        logInitialSliderPosition();
        c_.main.transport().toggleStartStopFromLibrary();
        if (playlist->autoAdvanceValue()) {
            auto item = app.currentlyLoadedSetlistSong;
            // The item is captured now, so the cue sound belongs to the item that started; a
            // negative delay is treated as 0.
            c_.onMainAfter(std::max(0.0f, app.graceNoteSecondsDelay),
                           [this, item] { c_.transport->playCueSoundForSetlistSong(item); });
        }
        app.playCalledByAutoAdvance = true;
        updateTempoPercentageLabel();
    }
    if (largeNotesShowing) c_.eyeNotes->resizeEyeNotesToType(st.mEyeNotesSize);
}

void TransportControls::playButtonTouched() {
    TKState::exitPlaylistEditMode();
    TKState::exitLibrarySelectMode();
    // Tap counting restarts whenever the play button is used.
    tapTempo_.reset();
    toggleStartStop();
    c_.eyeNotes->displaySetlistSongNotes(c_.appData.currentlyLoadedSetlistSong);
}

void TransportControls::pauseButtonTouched() {
    c_.main.transport().togglePause();
}

bool TransportControls::guardsAllowStep(bool fromButton) {
    // Steps from a button may run with no item loaded, while other callers need one; every step
    // needs a playlist with items, and unsaved changes can block it.
    if (!fromButton && !c_.appData.currentlyLoadedSetlistSong) return false;
    auto playlist = c_.loadedPlaylist();
    if (!playlist || playlist->setlistSongsCount() == 0) return false;
    return c_.appData.canProceedAsThereAreNoUnsavedChanges();
}

void TransportControls::nextSongButtonTouched(bool fromButton) {
    if (!guardsAllowStep(fromButton)) return;
    c_.appData.setlistPrevNextManualOverride = true;
    // At the end of a playlist that does not loop the transport ends and the
    // current item is loaded again.
    c_.transport->moveToNextAppropriateRowInSetlistAndHighlight();
    auto playlist = c_.loadedPlaylist();
    c_.loading->loadOrQueueSetlistSong(playlist->setlistSongAtIndexPath(c_.state.mSetlistSelectedRow), false);
}

void TransportControls::previousSongButtonTouched(bool fromButton) {
    if (!guardsAllowStep(fromButton)) return;
    c_.appData.setlistPrevNextManualOverride = true;
    auto playlist = c_.loadedPlaylist();
    // Looks backwards for a non-empty preset; a negative answer is treated as row 0.
    const std::int64_t row = std::max<std::int64_t>(
        0, playlist->nextNonEmptyPresetForIndex(c_.state.mSetlistSelectedRow, false));
    c_.state.mSetlistSelectedRow = row;
    c_.view->selectSetlistRow(row);
    c_.view->scrollSetlistRowIntoPlace(row, 1, false);
    c_.loading->loadOrQueueSetlistSong(playlist->setlistSongAtIndexPath(row), false);
}

void TransportControls::toggleMuting() {
    LibraryScreenState& st = c_.state;
    auto& volume = c_.main.engine().state().masterVolume;
    const float now = std::min(volume.load(), 1.0f);
    // A volume turned up by hand since the mute means the transport is not muted.
    if (now > 0.0f) st.mMuteState = false;
    if (st.mMuteState) {
        st.mMuteState = false;
        volume = st.mMutingPreMuteVolume;
    } else {
        // Example: muting at 0.6 stores 0.6 and sets 0, and pressing again restores 0.6; muting at
        // volume 0 stores 1, so unmuting is audible.
        st.mMutingPreMuteVolume = now == 0.0f ? 1.0f : now;
        st.mMuteState = true;
        volume = 0.0f;
    }
}

// ---------------------------------------------------------------- tap to start

void TransportControls::setNumberOfTapsBeforePlaying(std::int64_t taps) {
    tapTempo_.setNumberOfTapsBeforePlaying(int(taps));
    // Any count above 0 makes the play button a tap-tempo button for this item.
    c_.state.playButtonIsTapTempoForThisItem = taps > 0;
}

void TransportControls::updateTapToShowTapToStartButton() {
    const bool taps = c_.state.playButtonIsTapTempoForThisItem;
    const bool tempoControl = c_.view->isTempoControlVisible();
    // At most one of the two buttons shows, chosen by whether the tempo control is visible.
    c_.view->setTapToStartButtons(taps && tempoControl, taps && !tempoControl);
}

void TransportControls::tapToShowTapToStartTouched() {
    DevLog::write("tapToShowTapToStartTouched");
    // A playing transport is stopped before the group is toggled.
    if (TKState::isPlaying()) toggleStartStop();
    c_.view->flashTapToStartButton();
    tapTempoGroupVisible_ = !tapTempoGroupVisible_;
    c_.view->setTapTempoGroupVisible(tapTempoGroupVisible_);
}

void TransportControls::tapToStartButtonTouched() {
    DevLog::write("tapToStartButtonTouched");
    tapTempo_.tapped();
}

void TransportControls::closeTapTempoView() {
    tapTempoGroupVisible_ = false;
    c_.view->setTapTempoGroupVisible(false);
}

void TransportControls::revealTapToStartButtonIfAppropriate() {
    DevLog::write("reveal");
    // Shown only while stopped on an item that starts by taps.
    tapTempoGroupVisible_ = !TKState::isPlaying() && c_.state.playButtonIsTapTempoForThisItem;
    c_.view->setTapTempoGroupVisible(tapTempoGroupVisible_);
}

void TransportControls::tapTempoReadyToPlayWithTempo(int tempo) {
    // The tapped tempo is set before toggleStartStop, so the start uses it.
    c_.tempoEntry->tempoToBeSetCalledByTag(kTempoCallerLibrary, tempo, -1, 0);
    toggleStartStop();
    closeTapTempoView();
}

void TransportControls::tapTempoTapsRemainingBeforePlay(int remaining) {
    c_.main.view().flashTapTempoNumberWithNumber(remaining, 0);
}

// ---------------------------------------------------------------- the percentage slider

void TransportControls::setSliderValue(float value) {
    // Kept within kSliderMinimum..kSliderMaximum, and the state and the view always get the same
    // value.
    value = std::clamp(value, float(kSliderMinimum), float(kSliderMaximum));
    c_.state.tempoPercentageSliderValue = value;
    c_.view->setTempoPercentageSliderValue(value);
}

void TransportControls::setSliderTapEnabled(bool enabled) {
    c_.state.tempoPercentageSliderTapEnabled = enabled;
    c_.view->setTempoPercentageSliderTapEnabled(enabled);
}

void TransportControls::tempoPercentageSliderChanged() {
    // Taps on the slider are off while it moves; the tempo is set again only when the move
    // finishes.
    setSliderTapEnabled(false);
    c_.appData.tempoPercentageMultipler = sliderPercent();
    updateTempoPercentageLabel();
}

void TransportControls::setTempoAgainFromUnderlyingTempo() {
    const AppData& app = c_.appData;
    c_.main.tempo().setTempoWithValue(app.tempoUnderlyingTempo, kTempoCallerLibrary, app.tempoBeingUsedDecimalPortion);
}

void TransportControls::tempoPercentageSliderDidFinish() {
    AppData& app = c_.appData;
    // The flag is put back only if it was false, so writing the value into the playlist does not
    // count as an edit, while an earlier edit stays marked.
    const bool unsaved = app.unsavedChanges;
    app.tempoPercentageMultipler = sliderPercent();
    updateTempoPercentageLabel();
    setTempoAgainFromUnderlyingTempo();
    if (auto playlist = c_.loadedPlaylist()) playlist->updatePercentageSliderValueTo(sliderPercent());
    if (!unsaved) app.unsavedChanges = false;
    c_.view->refreshPlaylistView();
    setSliderTapEnabled(true);
    // The finished value becomes the one that stopping returns to.
    logInitialSliderPosition();
}

std::string TransportControls::tempoPercentageLabelText(std::int64_t percent, std::int64_t underlyingTempo) {
    // Whole numbers, as the tempo calculation plays them: 105 % of 120 is 126.
    char text[96];
    // Integer division truncates: 95 % of 133 is 12635/100, shown as 126.
    std::snprintf(text, sizeof text, "%ld%% of %ld =%ldbpm", long(percent), long(underlyingTempo),
                  long(percent * underlyingTempo / 100));
    return text;
}

std::int64_t TransportControls::updateTempoPercentageLabel() {
    c_.view->setTempoPercentageLabel(tempoPercentageLabelText(sliderPercent(), c_.appData.tempoUnderlyingTempo));
    // Returns appData's tempoBeingUsed, not the figure shown in the label.
    return c_.appData.tempoBeingUsed;
}

void TransportControls::logInitialSliderPosition() {
    c_.appData.currentlyLoadedSetlistInitialPercentageSliderValue = sliderPercent();
}

void TransportControls::resetSliderToInitialPosition() {
    AppData& app = c_.appData;
    const bool unsaved = app.unsavedChanges;
    // Unlike tempoPercentageSliderDidFinish, this does not write the playlist's stored value, and
    // it puts the unsaved flag back exactly.
    setSliderValue(float(app.currentlyLoadedSetlistInitialPercentageSliderValue));
    app.tempoPercentageMultipler = sliderPercent();
    setTempoAgainFromUnderlyingTempo();
    c_.main.timing().resetTemposForBothHolders();
    updateTempoPercentageLabel();
    app.unsavedChanges = unsaved;
}

void TransportControls::resetPercentageSliderTo100Percent() {
    AppData& app = c_.appData;
    const bool unsaved = app.unsavedChanges;
    // Only the slider and the multiplier change; the tempo is not set again here.
    setSliderValue(float(kSliderNeutral));
    app.tempoPercentageMultipler = kSliderNeutral;
    app.unsavedChanges = unsaved;
}

void TransportControls::recallPercentageSliderValue() {
    auto playlist = c_.loadedPlaylist();
    std::int64_t stored = playlist ? playlist->percentageSliderValue() : kSliderNeutral;
    // Stored values below kLowestRecalledSliderValue fall back to neutral; the value is then
    // applied as a finished move, which writes it back to the playlist and logs it as the start
    // position.
    if (stored < kLowestRecalledSliderValue) stored = kSliderNeutral;
    setSliderValue(float(stored));
    tempoPercentageSliderDidFinish();
}

void TransportControls::disablePercentageSlider() {
    // Already neutral: no tempo is set and nothing is written.
    if (sliderPercent() == kSliderNeutral) return;
    setSliderValue(float(kSliderNeutral));
    tempoPercentageSliderDidFinish();
}

}  // namespace tickora
