// The "Move" submenu of the library screen's selection of playlist items: the
// parent and child playlists of the one shown, then the playlist library.
#pragma once

#include <functional>
#include <memory>

#include "playlists/PlaylistMoveHelper.h"

namespace tickora {

class Menu;

struct PlaylistMoveMenu {
    static std::shared_ptr<Menu> moveMenuWithSelectedSongs(
        const PlaylistMoveHelper::Items& items, const std::shared_ptr<Setlist>& currentSetlist,
        std::function<void(const std::shared_ptr<Setlist>&)> loadDestinationSetlist,
        std::function<void()> moveComplete, std::function<void()> showAllPlaylists);
};

}  // namespace tickora
