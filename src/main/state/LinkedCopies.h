// A preset's linked copies, found by name: the items of the loaded playlist
// holding a copy of that name, the library preset it was made from (its
// parent), and the copies in other playlists. Names match by bound equality in
// the store, never as patterns, so a name holding "*" or "?" reaches only
// presets of exactly that name. Stand-alone copies are neither updated as
// copies elsewhere nor update others.
#pragma once

#include <memory>
#include <vector>

#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

class LinkedCopies {
  public:
    // Every non-header item of `playlist` whose preset has the name, the
    // preset's own item included; empty when the own item is a section header.
    static std::vector<SetlistSong::Ptr> inSamePlaylist(const Preset& preset, const Setlist::Ptr& playlist);
    // The library preset of the name (system presets are never parents).
    static Preset::Ptr parentOf(const Preset& preset);
    // Linked playlist copies of the name in other playlists than the one of the
    // preset's own item; for a library preset, every linked playlist copy.
    static std::vector<SetlistSong::Ptr> inOtherPlaylists(const Preset& preset);
    // Whether any item plays at another tempo than the preset's.
    static bool anyTempoDiffers(const std::vector<SetlistSong::Ptr>& items, const Preset& preset);

    // Every item's own copy, the tempo going in as the item's override tempo.
    // The master's own item only takes the tempo.
    static void updateItems(const std::vector<SetlistSong::Ptr>& items, const Preset::Ptr& master,
                            bool includingTempo);
};

}  // namespace tickora
