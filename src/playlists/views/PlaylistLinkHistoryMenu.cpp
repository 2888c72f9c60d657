// The library screen's back-button menu over the link history.
#include "playlists/views/PlaylistLinkHistoryMenu.h"

#include "main/screen/MenuDescriptionRenderer.h"
#include "platform/ui/Menu.h"
#include "store/Setlist.h"

namespace tickora {

// Removing the current setlist first keeps the playlist already on screen out of the "Back"
// entries, so each index k below counts positions in the history as it is after that removal.
MenuItem PlaylistLinkHistoryMenu::menuDescriptionWithCurrentSetlist(PlaylistLinkHistory& history,
                                                                    const Setlist& current,
                                                                    PlaylistLinkHistory::LoadWithDate load,
                                                                    PlaylistLinkHistory::ShowAllPlaylists showAll) {
    history.removeFromList(current);
    std::vector<MenuItem> entries;
    const auto& playlists = history.playlists();
    for (std::size_t k = 0; k < playlists.size(); ++k) {
        const Date date = playlists[k].dateCreated;
        // Each entry captures its index and the playlist's creation date by value, so it does not
        // depend on the list, which the action itself changes. The history is captured by
        // reference, so it must outlive the menu.
        entries.push_back(MenuItem::action(playlists[k].name, {}, [&history, k, date, load] {
            history.removePlaylistsWithUpTo(k);
            if (load) load(date);
        }));
    }
    // The symbol name resolves to our own icon, with the icon factory's error
    // image standing in where none exists.
    auto library = MenuItem::action(PlaylistLinkHistory::kLibraryActionTitle, PlaylistLinkHistory::kLibraryActionImage,
                                    [&history, showAll] {
                                        // Choosing the library wipes the whole history before
                                        // showing all playlists; an empty load or showAll callback
                                        // is skipped.
                                        history.clearHistory();
                                        if (showAll) showAll();
                                    });
    // An untitled submenu: the entries as one inline group under the back title, then the library
    // action, so an empty history still leaves the library item.
    return MenuItem::submenu({}, {},
                             {MenuItem::inlineGroup(std::move(entries), PlaylistLinkHistory::kBackMenuTitle), library});
}

std::shared_ptr<Menu> PlaylistLinkHistoryMenu::createMenuWithCurrentSetlist(
    PlaylistLinkHistory& history, const Setlist& current, PlaylistLinkHistory::LoadWithDate load,
    PlaylistLinkHistory::ShowAllPlaylists showAll) {
    return MenuDescriptionRenderer::menuFromDescription(
        menuDescriptionWithCurrentSetlist(history, current, std::move(load), std::move(showAll)));
}

}  // namespace tickora
