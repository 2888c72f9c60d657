// The library's share entries: the presets' share button (the selected
// presets, else the loaded library preset) and the playlist title menu's
// "Share Playlist" (the loaded playlist), both through LibraryShareOptions.
#include "library/screen/LibraryItemDeletion.h"
#include "library/screen/views/LibraryScreenViewController.h"
#include "library/screen/views/LibraryShareOptions.h"

namespace tickora {

void LibraryScreenViewController::shareButtonTouched() {
    const auto presets = model_->chosenItems().deletion().getSelectedPresets();
    if (presets.empty()) {
        presentStyledAlert(kNoPresetsSelected, std::nullopt, {{"OK", LibraryAlertAction::Style::normal, {}}});
        return;
    }
    LibraryShareOptions::showShareOptionsForSetlists({}, presets, this, presetActionsButton_, QRect(), [this] {
        if (model_->operations().exitSelectMode) model_->operations().exitSelectMode();
    });
}

void LibraryScreenViewController::setupSharing() {
    if (model_->operations().sharePlaylist) return;
    model_->operations().sharePlaylist = [this] {
        auto playlist = model_->context().loadedPlaylist();
        if (!playlist) return;
        LibraryShareOptions::showShareOptionsForSetlists({playlist}, {}, this, playlistTitleMenuButton_, QRect(), {});
    };
}

}  // namespace tickora
