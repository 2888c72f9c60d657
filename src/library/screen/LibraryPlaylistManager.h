// Opening the playlists library from the library screen: to load a playlist,
// to choose where the selected items move or the selected presets go, or to
// load a saved quick access. The page belongs to the playlists subsystem; the
// library hands it its answers (PlaylistLoading's), so every choice ends in
// the library's own loading steps. Playback stops first, as for an edit.
// Main thread.
#pragma once

#include <vector>

#include "library/screen/LibraryScreenContext.h"

namespace tickora {

class LibraryPlaylistManager {
  public:
    explicit LibraryPlaylistManager(LibraryScreenContext& context) : c_(context) {}

    // Hides the tool tip, then `pickSetlist`.
    void openPlaylistManager();
    void pickSetlist();
    // Remembers what to move or add, then opens the page in that mode.
    void chooseSetlistToMoveSelectedSetlistSongsTo(const std::vector<SetlistSong::Ptr>& items);
    void chooseSetlistToAddSelectedPresetsTo(const std::vector<Preset::Ptr>& presets);
    // The saved quick accesses: the playlists' label filter on "⚡️", then the page in that mode.
    void loadSavedQuickAccess();
    // Answers whether a page opened (false: nobody installed the playlists
    // library). Every way from the library into the page goes through here, so
    // every choice on it comes back to the library.
    bool pushPlaylistManager(PlaylistManagerMode mode);
    // The same, inserting at `insertIndex` (the insert modes: the loaded item's row).
    bool pushPlaylistManager(PlaylistManagerMode mode, std::int64_t insertIndex);

  private:
    PlaylistManagerAnswers answers();
    LibraryScreenContext& c_;
};

}  // namespace tickora
