// The "Move" submenu of the library screen's selection of playlist items.
#include "platform/ui/Menu.h"
#include "playlists/PlaylistMoveHelper.h"
#include "store/Setlist.h"

namespace tickora {

std::shared_ptr<Menu> PlaylistMoveHelper::moveMenuWithSelectedSongs(
    const Items& items, const std::shared_ptr<Setlist>& currentSetlist,
    std::function<void(const std::shared_ptr<Setlist>&)> loadDestinationSetlist,
    std::function<void()> moveComplete, std::function<void()> showAllPlaylists) {
    const auto actionsFor = [&](const Playlists& playlists) {
        std::vector<MenuElementPtr> actions;
        for (const auto& destination : playlists)
            actions.push_back(MenuAction::actionWithTitle(
                titleFor(*destination), {},
                [items, destination, loadDestinationSetlist, moveComplete](MenuAction&) {
                    moveSongsFromMenu(items, destination, loadDestinationSetlist, moveComplete);
                }));
        return actions;
    };
    std::vector<MenuElementPtr> children;
    if (currentSetlist) {
        if (auto parents = parentPlaylistsExcluding(*currentSetlist); !parents.empty())
            children.push_back(
                Menu::menuWithTitle(kParentPlaylists, actionsFor(parents), {}, Menu::DisplayInline));
        if (auto linked = childPlaylistsOf(*currentSetlist); !linked.empty())
            children.push_back(
                Menu::menuWithTitle(kChildPlaylists, actionsFor(linked), {}, Menu::DisplayInline));
    }
    auto choose = MenuAction::actionWithTitle(kChooseAPlaylist, {}, [showAllPlaylists](MenuAction&) {
        if (showAllPlaylists) showAllPlaylists();
    });
    children.push_back(Menu::menuWithTitle({}, {choose}, {}, Menu::DisplayInline));
    return Menu::menuWithTitle(kMenuTitle, std::move(children));
}

}  // namespace tickora
