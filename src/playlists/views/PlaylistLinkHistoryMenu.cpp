// The library screen's back-button menu over the link history.
#include "platform/ui/Menu.h"
#include "playlists/PlaylistLinkHistory.h"
#include "store/Setlist.h"

namespace tickora {

std::shared_ptr<Menu> PlaylistLinkHistory::createMenuWithCurrentSetlist(const Setlist& current,
                                                                        LoadWithDate load,
                                                                        ShowAllPlaylists showAll) {
    removeFromList(current);
    // The symbol name resolves to our own icon, with the icon factory's error
    // image standing in where none exists.
    auto library =
        MenuAction::actionWithTitle(kLibraryActionTitle, kLibraryActionImage, [this, showAll](MenuAction&) {
            clearHistory();
            if (showAll) showAll();
        });
    std::vector<MenuElementPtr> entries;
    for (std::size_t k = 0; k < playlists_.size(); ++k) {
        const Date date = playlists_[k].dateCreated;
        entries.push_back(
            MenuAction::actionWithTitle(playlists_[k].name, {}, [this, k, date, load](MenuAction&) {
                removePlaylistsWithUpTo(k);
                if (load) load(date);
            }));
    }
    auto back = Menu::menuWithTitle(kBackMenuTitle, std::move(entries), {}, Menu::DisplayInline);
    return Menu::menuWithTitle({}, {back, library});
}

}  // namespace tickora
