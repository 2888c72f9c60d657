/*
 * Builds the chosen-items models over the one shared screen context and connects the screen's
 * operation slots to them. The constructor hands `looping_` the `view_` member and hands
 * `deletion_` the looping model, which is initialised earlier in the list. `installOperations`
 * overwrites each slot it touches with a lambda that captures `this`, so the operations table must
 * not call these slots after this object is gone.
 */
#include "library/screen/LibraryChosenItems.h"

#include "library/screen/LibraryScreenOperations.h"

namespace tickora {

LibraryChosenItems::LibraryChosenItems(LibraryScreenContext& context)
    : c_(context),
      looping_(context, view_),
      chainAndSplit_(context),
      itemMenus_(context, *this),
      ramps_(context),
      deletion_(context, looping_),
      timing_(context),
      nudges_(context),
      cueSounds_(context) {}

void LibraryChosenItems::installOperations(LibraryScreenOperations& ops) {
    ops.playlistSoloButtonTouched = [this] { looping_.playlistSoloButtonTouched(); };
    ops.updatePlaylistActionToolbarButtonTitle = [this] { looping_.updatePlaylistActionToolbarButtonTitle(); };
    ops.currentSetlistRemoveSelectedSongs = [this] { deletion_.currentSetlistRemoveSelectedSongs(); };
    ops.deleteSelectedItems = [this] { deletion_.deleteSelectedItems(); };
    ops.deleteSelectedPresetsSavingPracticeEvents = [this](bool keep) {
        deletion_.deleteSelectedPresetsSavingPracticeEvents(keep);
    };
    ops.playlistTimingOptions = [this] { timing_.playlistTimingOptions(); };
    ops.playlistTempoAutomation = [this] { timing_.playlistTempoAutomation(); };
    // `view_` points at `noView_` whenever no widget port has been set, because `setView` replaces
    // null with it, so this call always has a target.
    ops.libraryDimensionsChanged = [this] {
        const auto [width, height] = view_->libraryDimensions();
        timing_.libraryDimensionsChanged(width, height);
    };
    ops.assignSoundsForEntirePlaylist = [this] { cueSounds_.assignSoundsForEntirePlaylist(); };
    ops.followSoloedItems = [this] { looping_.followSoloedItems(); };
    ops.currentSetlistRemoveSetlistSong = [this](const SetlistSong::Ptr& item) {
        deletion_.currentSetlistRemoveSetlistSong(item);
    };
    // Both playlist-creation slots pass back the playlist made by `chainAndSplit_`, so callers can
    // use the new `Setlist` directly.
    ops.createNewPlaylistWithName = [this](const std::string& name) {
        return chainAndSplit_.createNewPlaylistWithName(name);
    };
    ops.createAndLoadNewPlaylistWithName = [this](const std::string& name) {
        return chainAndSplit_.createAndLoadNewPlaylistWithName(name);
    };
}

}  // namespace tickora
