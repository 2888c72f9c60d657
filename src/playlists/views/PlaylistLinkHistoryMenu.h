// The library screen's back-button menu over the link history: "Back" (inline)
// with the recorded playlists, then "Playlists Library".
#pragma once

#include <memory>

#include "playlists/PlaylistLinkHistory.h"

namespace tickora {

class Menu;

struct PlaylistLinkHistoryMenu {
    // Forgets the playlist being shown first. The menu's actions act on
    // `history`, which outlives the menu (it is the shared history).
    static std::shared_ptr<Menu> createMenuWithCurrentSetlist(PlaylistLinkHistory& history, const Setlist& current,
                                                             PlaylistLinkHistory::LoadWithDate load,
                                                             PlaylistLinkHistory::ShowAllPlaylists showAll);
};

}  // namespace tickora
