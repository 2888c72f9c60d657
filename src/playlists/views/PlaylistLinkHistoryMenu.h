// The library screen's back-button menu over the link history: "Back" (inline)
// with the recorded playlists, then "Playlists Library". The description is
// what the library's model hands its widget; the menu is the same, rendered.
#pragma once

#include <memory>

#include "main/state/MenuDescription.h"
#include "playlists/PlaylistLinkHistory.h"

namespace tickora {

class Menu;

struct PlaylistLinkHistoryMenu {
    // Forgets the playlist being shown first. The menu's actions act on
    // `history`, which outlives the menu (it is the shared history).
    static MenuItem menuDescriptionWithCurrentSetlist(PlaylistLinkHistory& history, const Setlist& current,
                                                      PlaylistLinkHistory::LoadWithDate load,
                                                      PlaylistLinkHistory::ShowAllPlaylists showAll);
    static std::shared_ptr<Menu> createMenuWithCurrentSetlist(PlaylistLinkHistory& history, const Setlist& current,
                                                             PlaylistLinkHistory::LoadWithDate load,
                                                             PlaylistLinkHistory::ShowAllPlaylists showAll);
};

}  // namespace tickora
