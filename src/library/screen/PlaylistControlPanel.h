// What the control strip under the playlist shows, and the controls that
// follow the library's select and edit modes, as the modes' model works it out
// for the widget.
#pragma once

#include <vector>

namespace tickora {

// The buttons of the control strip under the playlist.
enum class PlaylistPanelButton {
    playlistSettingsButton, addPlaylistItemButton, playlistSelectModeButton, insertPlaylistItemButton,
    duplicatePlaylistItemButton, trashPlaylistItemButton, scrollToBottomButton, setNotesButton, popupSetlistTimeButton
};

// What the control strip and the mode-dependent controls show.
struct PlaylistControlPanel {
    std::vector<PlaylistPanelButton> editGroup;
    bool editGroupHidden = true;
    bool browsingGroupHidden = false;
    bool tabBarHidden = false;
    bool presetAddButtonEnabled = true;
    bool totalLengthOfSelectedShown = false;
    // In select mode insert, add, notes and the title menu take no clicks.
    bool addAndNotesEnabled = true;
    bool selectModeButtonSelected = false;
    bool editModeButtonSelected = false;
};

}  // namespace tickora
