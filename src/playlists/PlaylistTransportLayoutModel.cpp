/*
 * Owns a shared PlaylistButtonVisibility and derives from it which views hide. A full re-layout
 * first lets the widget subclass apply the visibility through refreshVisibility. It then
 * recomputes the height from the visibility's stored transport size and the window height, stores
 * that height in PlaylistTransportHeight, which notifies the main screen, and passes it to
 * applyTransportHeight. Loading a playlist's choices goes either through the quiet update or
 * through the one that re-lays out.
 */
#include "playlists/PlaylistTransportLayoutModel.h"

#include "playlists/PlaylistTransportHeight.h"

namespace tickora {

PlaylistTransportLayoutModel::PlaylistTransportLayoutModel(PlaylistTransportLayoutDelegate* delegate,
                                                           std::function<double()> windowHeight)
    : delegate(delegate),
      windowHeight_(std::move(windowHeight)),
      // Previous/next and the tempo row with its nudges until a playlist says otherwise.
      visibility_(std::make_shared<PlaylistButtonVisibility>(false, true, true, true, false, false, false)) {}

void PlaylistTransportLayoutModel::setVisibility(std::shared_ptr<PlaylistButtonVisibility> visibility) {
    // A null visibility is ignored, so visibility_, set in the constructor, is never null;
    // hiddenViews and the other accessors dereference it without checking.
    if (!visibility) return;
    // Observers are told before the swap, then the virtual re-layout runs the subclass's
    // arranging.
    objectWillChange().send();
    visibility_ = std::move(visibility);
    updateLayoutForCurrentOrientation();
}

PlaylistTransportLayoutModel::HiddenViews PlaylistTransportLayoutModel::hiddenViews() const {
    const PlaylistButtonVisibility& v = *visibility_;
    HiddenViews hidden;
    hidden.mute = !v.muteButton();
    hidden.tempo = !v.tempoButton();
    // The nudges sit in the tempo row, so they hide when either the tweak buttons are off or the
    // tempo row is hidden. For example, tempo on and tweaks off hide inc, dec and the tweak stack
    // but keep the tempo-and-tweak stack.
    hidden.inc = !v.tweakButtons() || !v.tempoButton();
    hidden.dec = hidden.inc;
    hidden.tweakStack = !v.tweakButtons();
    hidden.tempoAndTweakStack = !v.tempoButton();
    // Previous, next and their stack all follow the one previous/next flag.
    hidden.prev = !v.prevNextButtons();
    hidden.next = hidden.prev;
    hidden.prevNextStack = hidden.prev;
    return hidden;
}

void PlaylistTransportLayoutModel::updateLayoutForCurrentOrientation() {
    // Visibility first, because the height is then recomputed from the visibility's transport
    // size.
    refreshVisibility();
    reapplyTransportControlsHeight();
}

void PlaylistTransportLayoutModel::updateTransportControlsHeightWith(double sliderValue) {
    // Without a window-height function the window counts as 0, which clamps the height to exactly
    // the base.
    const double windowHeight = windowHeight_ ? windowHeight_() : 0;
    const double height =
        PlaylistTransportHeight::heightFor(sliderValue, windowHeight, PlaylistTransportHeight::base());
    PlaylistTransportHeight::setTransportControlsHeight(height);
    applyTransportHeight(height);
}

void PlaylistTransportLayoutModel::updateButtonVisibilityWithDictionary(const Dictionary& dictionary,
                                                                        double storedSize) {
    // Edits the visibility in place without notifying observers or re-laying out.
    visibility_->updateFromDictionary(dictionary, storedSize);
}

void PlaylistTransportLayoutModel::updateFromSetlistWithDictionary(const Dictionary& dictionary,
                                                                   double storedSize) {
    updateButtonVisibilityWithDictionary(dictionary, storedSize);
    updateLayoutForCurrentOrientation();
}

void PlaylistTransportLayoutModel::showPercentageBecausePlaylistUsesIt() {
    // Sets both flags on the shared visibility in place; nothing is notified or re-laid out here.
    visibility_->percentageSlider = true;
    visibility_->tempoButton = true;
}

void PlaylistTransportLayoutModel::buttonPickerFinished() {
    // With no delegate the picker's end is dropped.
    if (delegate) delegate->buttonPickerFinished();
}

}  // namespace tickora
