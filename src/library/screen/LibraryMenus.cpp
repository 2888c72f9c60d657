/*
 * Builds the four menu models over the screen's shared context and points the screen's operations
 * at them. Members are built in declaration order, so popups_ and playlistMenus_ already exist
 * when presetsMenus_ and rowMenus_ are given references to them. Reordering the member
 * declarations would hand those models references to unbuilt objects.
 */
#include "library/screen/LibraryMenus.h"

#include "library/screen/LibraryScreenOperations.h"

namespace tickora {

LibraryMenus::LibraryMenus(LibraryScreenContext& context, LibraryChosenItems& chosen, LibraryPlaylistCommands& commands,
                           LibraryFinding& finding)
    : c_(context),
      popups_(context, chosen),
      playlistMenus_(context, view_, chosen, commands, finding),
      presetsMenus_(context, chosen, commands, finding, playlistMenus_, popups_),
      rowMenus_(context, chosen, commands, presetsMenus_, popups_) {}

// Each entry captures this and builds its menu only when called, not here, so a menu reflects the
// state at the moment it opens. The operations must not be used after this LibraryMenus is gone,
// which is also why copying is deleted.
void LibraryMenus::installOperations(LibraryScreenOperations& ops) {
    ops.menusByType[5] = [this] { return playlistMenus_.presetEllipsisMenu(); };
    ops.menusByType[6] = [this] { return presetsMenus_.presetAddMenu(); };
    ops.menusByType[8] = [this] { return playlistMenus_.playlistEllipsisButtonMenu(); };
    ops.menusByType[9] = [this] { return playlistMenus_.playlistBackButtonMenu(); };
    ops.menusByType[10] = [this] { return playlistMenus_.playlistNotesDisplayEllipsisMenu(); };
    ops.menusByType[11] = [this] { return playlistMenus_.playlistNotesMenu(); };
    ops.menusByType[12] = [this] { return playlistMenus_.playlistAddItemButtonMenu(); };
    ops.menusByType[13] = [this] { return playlistMenus_.playlistInsertItemMenu(); };
    ops.menusByType[14] = [this] { return playlistMenus_.playlistDuplicateMenu(); };
    ops.playlistMenu = [this] { return rowMenus_.playlistMenu(); };
    ops.playlistAddButtonMenu = [this](std::function<void()> completion) {
        return playlistMenus_.playlistAddButtonMenuWithCompletion(std::move(completion));
    };
    ops.presetsMenu = [this] { return presetsMenus_.presetsMenu(); };
    ops.showSongLookupPreset = [this] { playlistMenus_.showSongLookup(nullptr); };
    // The loaded playlist is read each time the operation runs. The preset variant above passes no
    // playlist at all.
    ops.showSongLookupPlaylist = [this] { playlistMenus_.showSongLookup(c_.loadedPlaylist()); };
    ops.showEyeNotesTextSize = [this] { popups_.showEyeNotesFontSizePopup(); };
    ops.handleEditWebsiteWithSetlistSong = [this](const SetlistSong::Ptr& item) {
        rowMenus_.handleEditWebsiteWithSetlistSong(item);
    };
}

}  // namespace tickora
