// The small list operations that the library's actions on chosen playlist items
// share: the chosen items without system rows, headers widened to their
// sections, rows of items, and what kind of rows a choice holds. Stateless.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "store/SetlistSong.h"

namespace tickora {

class LibraryItemLists {
  public:
    using Items = std::vector<SetlistSong::Ptr>;

    static Items withoutSystemRows(const Items& items);
    // Each item followed by the items of its section when it is a header; an
    // item met twice is kept once, where it first appears.
    static Items setlistSongsByAddingAnySectionChildrenTo(const Items& items);
    static std::vector<std::int64_t> arrayOfRowIndexesOfSetlistSongs(const Items& items);
    static std::set<std::int64_t> rowIndexesOfSetlistSongs(const Items& items);
    // The items stand in one unbroken run of rows, whatever the selection order.
    static bool selectedSetlistSongsAreSequential(const Items& items);

    // None is a playlist link, a website link or a row of a special kind.
    static bool selectedAreNotLinksToPlaylistsOrRepeatMarkers(const Items& items);
    // Every item is a plain section header (YES for none).
    static bool selectedAreAllSectionHeaders(const Items& items);
    static bool selectedAreAllEmptyAndNotLinksToPlaylists(const Items& items);
    static bool itemsContainSectionHeader(const Items& items);
    // A plain header: an empty preset, no playlist or website link, type 0.
    static bool isPlainSectionHeader(const SetlistSong& item);
};

}  // namespace tickora
