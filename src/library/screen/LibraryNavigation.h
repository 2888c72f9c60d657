// How the library screen moves between its panes and the pages it opens over
// itself, one small model per concern over the screen's shared context:
//   LibraryPlaylistManager  the playlists library, opened with the library's answers
//   LibraryGoalList         the goals dashboard and its answers
//   LibraryPanes            the panes' bars and tips, the way back through linked
//                           playlists, the page's appearance, the notes panel
// This holds them and fills in the screen operations they answer. Main thread.
#pragma once

#include "library/screen/LibraryGoalList.h"
#include "library/screen/LibraryPanes.h"
#include "library/screen/LibraryPlaylistManager.h"

namespace tickora {

struct LibraryScreenOperations;

class LibraryNavigation {
  public:
    explicit LibraryNavigation(LibraryScreenContext& context)
        : playlistManager_(context), goalList_(context), panes_(context, playlistManager_) {}

    void installOperations(LibraryScreenOperations& operations);

    LibraryPlaylistManager& playlistManager() { return playlistManager_; }
    LibraryGoalList& goalList() { return goalList_; }
    LibraryPanes& panes() { return panes_; }

  private:
    LibraryPlaylistManager playlistManager_;
    LibraryGoalList goalList_;
    LibraryPanes panes_;
};

}  // namespace tickora
