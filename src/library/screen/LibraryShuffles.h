// Shuffling the loaded playlist: the whole list, the loaded section's items or
// the order of the sections, after a question whose choices depend on whether
// the playlist has sections. The store does the shuffling and keeps every
// count-in directly before its item. Main thread.
#pragma once

#include "library/screen/LibraryScreenContext.h"

namespace tickora {

inline constexpr const char* kShufflePlaylistTitle = "Shuffle Playlist";
inline constexpr const char* kShuffleMessage = "Are you sure? This can't be undone.";
inline constexpr const char* kShuffleSectionContents = "Shuffle Section Contents";
inline constexpr const char* kShuffleDoIt = "Do It";
inline constexpr const char* kShuffleEntirePlaylist = "Shuffle Entire Playlist";
inline constexpr const char* kShuffleSections = "Shuffle Sections";
inline constexpr const char* kShuffleCancel = "Cancel";

class LibraryShuffles {
  public:
    explicit LibraryShuffles(LibraryScreenContext& context) : c_(context) {}

    void shufflePlaylistOptions();
    void shufflePlaylist();
    void shufflePlaylistSectionContents();
    void shufflePlaylistSections();
    // Tests pass a seeded source; none: the system's.
    void setRandomSource(Setlist::RandomBelow random) { random_ = std::move(random); }

  private:
    void afterShuffle();
    LibraryScreenContext& c_;
    Setlist::RandomBelow random_;
};

}  // namespace tickora
