// The "Move" submenu of the library screen's selection of playlist items.
#include "playlists/views/PlaylistMoveMenu.h"

#include "platform/ui/Menu.h"
#include "store/Setlist.h"

namespace tickora {

std::shared_ptr<Menu> PlaylistMoveMenu::moveMenuWithSelectedSongs(
    const PlaylistMoveHelper::Items& items, const std::shared_ptr<Setlist>& currentSetlist,
    std::function<void(const std::shared_ptr<Setlist>&)> loadDestinationSetlist,
    std::function<void()> moveComplete, std::function<void()> showAllPlaylists) {
    // Each action copies the items, its destination and both callbacks, so it stays usable after
    // this function returns; actionsFor itself captures by reference and is only called within
    // this function.
    const auto actionsFor = [&](const PlaylistMoveHelper::Playlists& playlists) {
        std::vector<MenuElementPtr> actions;
        for (const auto& destination : playlists)
            actions.push_back(MenuAction::actionWithTitle(
                PlaylistMoveHelper::titleFor(*destination), {},
                [items, destination, loadDestinationSetlist, moveComplete](MenuAction&) {
                    PlaylistMoveHelper::moveSongsFromMenu(items, destination, loadDestinationSetlist, moveComplete);
                }));
        return actions;
    };
    std::vector<MenuElementPtr> children;
    // Without a current setlist only the choose-a-playlist group appears.
    if (currentSetlist) {
        // Parent and child groups are added only when nonempty, parents first, each shown inline.
        if (auto parents = PlaylistMoveHelper::parentPlaylistsExcluding(*currentSetlist); !parents.empty())
            children.push_back(
                Menu::menuWithTitle(PlaylistMoveHelper::kParentPlaylists, actionsFor(parents), {}, Menu::DisplayInline));
        if (auto linked = PlaylistMoveHelper::childPlaylistsOf(*currentSetlist); !linked.empty())
            children.push_back(
                Menu::menuWithTitle(PlaylistMoveHelper::kChildPlaylists, actionsFor(linked), {}, Menu::DisplayInline));
    }
    auto choose = MenuAction::actionWithTitle(PlaylistMoveHelper::kChooseAPlaylist, {}, [showAllPlaylists](MenuAction&) {
        if (showAllPlaylists) showAllPlaylists();
    });
    // The choose action gets its own untitled inline group, pushed last so it ends the menu.
    children.push_back(Menu::menuWithTitle({}, {choose}, {}, Menu::DisplayInline));
    return Menu::menuWithTitle(PlaylistMoveHelper::kMenuTitle, std::move(children));
}

}  // namespace tickora
