/*
 * Decides the library screen's layout and transport area and passes the decisions to the view port
 * as calls. `layoutWithOrientationIsPortrait` installs the generic constraints once, picks the
 * tall or wide layout and then refreshes the transport. `refreshTransportLayout` reconciles the
 * tempo slider and tempo lock with what is visible. The button picker path stops playback before
 * presenting, and stores its result on the loaded playlist. A scroll-button timer uses a cancel
 * token so only the latest delay acts.
 */
#include "library/screen/LibraryLayoutModel.h"

#include "library/screen/EyeNotesPanel.h"
#include "library/screen/TransportControls.h"
#include "main/state/MenusAndPromptsPort.h"
#include "main/state/TKState.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

void LibraryLayoutModel::layoutWithOrientationIsPortrait(bool portrait) {
    LibraryScreenState& st = c_.state;
    // Before loading finishes nothing happens, and `tall_` keeps its last value, which starts as
    // true.
    if (!st.mFinishedLoading) return;
    // The flag lives in the shared screen state, so the generic constraints are installed once for
    // that state, not once per layout call.
    if (!st.didSetGenericConstraints) {
        st.didSetGenericConstraints = true;
        c_.view->installGenericConstraints();
    }
    // For example, a phone in landscape gets the wide layout, while an iPad in landscape stays
    // tall.
    tall_ = portrait || DeviceInfo::isIpad();
    if (tall_) {
        c_.view->tallLayout();
        refreshTransportLayout();
    } else {
        c_.view->wideLayout();
        refreshTransportLayout();
    }
    // The eye notes are resized after either layout, using the size kept in state.
    c_.eyeNotes->resizeEyeNotesToType(st.mEyeNotesSize);
}

void LibraryLayoutModel::refreshTransportLayout() {
    LibraryViewPort& view = *c_.view;
    const bool percentageVisible = view.isTempoPercentageSliderVisible();
    // The slider's own visibility is passed back with offset 0 when shown or 30 when hidden.
    view.showTempoPercentageSlider(percentageVisible, percentageVisible ? kSliderShownOffset : kSliderHiddenOffset);
    if (!view.isTempoControlVisible() && view.isTempoLockOn()) {
        // A hidden tempo control cannot show the lock: it goes off, and the
        // playlist forgets the tempo it would have come back on at.
        view.setTempoLockOn(false);
        // Without a loaded playlist, only the view's lock is turned off.
        if (auto playlist = c_.loadedPlaylist()) {
            playlist->turnOffTempoLock();
            playlist->updateTempoLockValueWhenAutoDisabledTo(0);
        }
    }
    if (!percentageVisible) c_.controls->disablePercentageSlider();
    view.updateTransportLayoutForCurrentOrientation();
    view.remakeTapTempoConstraints();
}

void LibraryLayoutModel::showButtonVisibilityPrefs(bool began) {
    if (!began) return;
    LibraryViewPort& view = *c_.view;
    view.dismissToolTip();
    view.unhighlightTransportButtons();
    // Playback is stopped with a toggle, which is done only when playing so it is not started by
    // mistake.
    if (TKState::isPlaying()) c_.controls->toggleStartStop();
    if (auto services = MenusServices::current(); services && services->knowsAboutTip)
        services->knowsAboutTip(kButtonPickerTip);
    view.presentButtonPicker(kButtonPickerWidth, kButtonPickerHeight);
}

void LibraryLayoutModel::buttonPickerFinished(const Dictionary& visibility, double transportSize) {
    if (auto playlist = c_.loadedPlaylist()) {
        playlist->updateplaylistButtonVisibility(visibility);
        playlist->updateTransportHeightSliderTo(float(transportSize));
    }
    refreshTransportLayout();
}

void LibraryLayoutModel::checkScrollToBottomButton(bool settingsRowVisible) {
    // The button shows at full alpha while the settings row is out of view.
    showScrollToBottom(!settingsRowVisible);
}

void LibraryLayoutModel::showScrollToBottom(bool show) {
    // The button dims; it never hides.
    c_.view->setScrollToBottomButtonAlpha(show ? 1.0 : kScrollButtonDimmedAlpha);
}

void LibraryLayoutModel::hidePopUpControlsAfterDelay() {
    if (isSectionHeaderOrEditModeWithSelectedItems()) return;
    // Cancelling the old token and making a fresh one means only the latest delay's callback acts;
    // the lambda captures the token by value.
    hideDownArrowTimer_.cancel();
    hideDownArrowTimer_ = CancelToken();
    c_.onMainAfter(kAutoHideScrollButtonSeconds, [this, token = hideDownArrowTimer_] {
        if (!token.isCancelled()) autoHideScrollButton();
    });
}

bool LibraryLayoutModel::isSectionHeaderOrEditModeWithSelectedItems() const {
    const auto& loaded = c_.appData.currentlyLoadedSetlistSong;
    // A loaded section header, or edit mode with a selection, keeps the scroll button from
    // dimming.
    if (loaded && loaded->isSectionHeader()) return true;
    return TKState::isInPlaylistEditMode() && !c_.state.selectedSetlistSongs.empty();
}

}  // namespace tickora
