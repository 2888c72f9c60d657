// The library screen's back-button menu over the link history.
#include "playlists/views/PlaylistLinkHistoryMenu.h"

#include "platform/ui/Menu.h"
#include "store/Setlist.h"

namespace tickora {

std::shared_ptr<Menu> PlaylistLinkHistoryMenu::createMenuWithCurrentSetlist(
    PlaylistLinkHistory& history, const Setlist& current, PlaylistLinkHistory::LoadWithDate load,
    PlaylistLinkHistory::ShowAllPlaylists showAll) {
    history.removeFromList(current);
    // The symbol name resolves to our own icon, with the icon factory's error
    // image standing in where none exists.
    auto library =
        MenuAction::actionWithTitle(PlaylistLinkHistory::kLibraryActionTitle, PlaylistLinkHistory::kLibraryActionImage,
                                    [&history, showAll](MenuAction&) {
            history.clearHistory();
            if (showAll) showAll();
        });
    std::vector<MenuElementPtr> entries;
    const auto& playlists = history.playlists();
    for (std::size_t k = 0; k < playlists.size(); ++k) {
        const Date date = playlists[k].dateCreated;
        entries.push_back(
            MenuAction::actionWithTitle(playlists[k].name, {}, [&history, k, date, load](MenuAction&) {
                history.removePlaylistsWithUpTo(k);
                if (load) load(date);
            }));
    }
    auto back = Menu::menuWithTitle(PlaylistLinkHistory::kBackMenuTitle, std::move(entries), {}, Menu::DisplayInline);
    return Menu::menuWithTitle({}, {back, library});
}

}  // namespace tickora
