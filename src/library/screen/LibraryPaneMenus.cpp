// The panes' menus. A playlist without items offers only what makes sense for
// an empty list: renaming, duplicating and its practice log.
#include "library/screen/LibraryPaneMenus.h"

#include <algorithm>

#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/LibraryScreenServices.h"
#include "library/screen/PlaylistItemLoading.h"
#include "library/screen/PlaylistLoading.h"
#include "main/state/MainScreenModel.h"
#include "library/screen/QuickAccessModel.h"
#include "platform/URLComponents.h"

namespace tickora {

namespace {

constexpr std::int64_t kTitleMenuType = 7;
constexpr std::int64_t kQuickAccessMenuType = 15;

}  // namespace

// Types 7 and 15 are answered here, before the range check. Every other type from 5 to 14 is
// looked up in the operations' menu table, so type 9, for example, gives the back button menu that
// the navigation model installed. A missing or empty entry gives no menu.
std::optional<MenuItem> LibraryPaneMenus::menuForType(std::int64_t type) {
    if (type == kTitleMenuType) return playlistTitleMenu();
    if (type == kQuickAccessMenuType) return c_.quickAccess->quickAccessMenu();
    if (type < 5 || type > 15 || !c_.operations) return std::nullopt;
    auto entry = c_.operations->menusByType.find(type);
    if (entry == c_.operations->menusByType.end() || !entry->second) return std::nullopt;
    return entry->second();
}

MenuItem LibraryPaneMenus::playlistTitleMenu() {
    LibraryScreenOperations* ops = c_.operations;
    // Turns a pointer to an operations member into a menu action. The member is read when the
    // entry is tapped, not when the menu is built, so an operation installed later still runs.
    auto call = [ops](LibraryScreenOperations::Action LibraryScreenOperations::*entry) {
        return [ops, entry] {
            if (ops) runIfSet(ops->*entry);
        };
    };
    std::vector<MenuItem> items;
    items.push_back(MenuItem::action(kRenamePlaylist, "rename", call(&LibraryScreenOperations::renamePlaylist)));
    items.push_back(MenuItem::action(kDuplicatePlaylist, "duplicate", [this] {
        // The copy is named after the loaded playlist plus " copy" and goes through the same
        // finished-loading step as a playlist picked in the manager. With nothing loaded, or no
        // copy made, the entry does nothing.
        auto loaded = c_.loadedPlaylist();
        if (!loaded) return;
        auto copy = loaded->makeCopyOfWithStandAlone(true);
        if (!copy) return;
        copy->setName(loaded->name() + " copy");
        c_.playlistLoading->didFinishLoadingSetlist(copy);
    }));
    items.push_back(MenuItem::action(kViewPracticeLog, "practiceLog", call(&LibraryScreenOperations::viewPracticeLog)));

    auto loaded = c_.loadedPlaylist();
    if (loaded && !loaded->setlistSongs().empty()) {
        items.push_back(MenuItem::action(kChangePlaylistSounds, "speaker.wave.2",
                                         call(&LibraryScreenOperations::assignSoundsForEntirePlaylist)));
        items.push_back(MenuItem::action(kShuffle, "shuffle", call(&LibraryScreenOperations::shufflePlaylist)));
        // The desktop's mail program takes a mailto: link; there is no account to check first.
        items.push_back(MenuItem::action(kEmailPlaylistAsText, "envelope", [this] {
            // An installed mail operation wins. Only without one is the link from
            // mailLinkForLoadedPlaylist handed to the services' link opener; with neither, the
            // entry does nothing.
            if (c_.operations && c_.operations->emailPlaylistAsText) {
                c_.operations->emailPlaylistAsText();
                return;
            }
            if (auto services = LibraryScreenServices::current(); services->openLinkInSafari)
                services->openLinkInSafari(mailLinkForLoadedPlaylist());
        }));
        items.push_back(MenuItem::action(kPdfOfPlaylist, "printer", call(&LibraryScreenOperations::showPlaylistPDF)));
        items.push_back(MenuItem::action(kTextSize, "textformat.size", call(&LibraryScreenOperations::showPlaylistFontSize)));
        const auto& quick = c_.appData.quickAccessPlaylists();
        // Offered only while the quick access itself isn't loaded and the loaded playlist isn't
        // already among the quick access playlists.
        if (!TKState::isQuickAccessLoaded() && std::find(quick.begin(), quick.end(), loaded) == quick.end())
            items.push_back(MenuItem::action(kAddToQuickAccess, "bolt.fill",
                                             [this] { c_.quickAccess->addLoadedSetlistToCurrentQuickAccess(); }));
        items.push_back(MenuItem::action(kSharePlaylist, "square.and.arrow.up", call(&LibraryScreenOperations::sharePlaylist)));
    }
    // With no playlist loaded, the submenu has an empty title and only the first three entries.
    return MenuItem::submenu(loaded ? loaded->name() : std::string(), "", std::move(items));
}

std::string LibraryPaneMenus::mailLinkForLoadedPlaylist() {
    auto loaded = c_.loadedPlaylist();
    if (!loaded) return "mailto:";
    std::string body;
    std::int64_t number = 1;
    // Every item takes a number, so an item without a preset still gets one with an empty name:
    // presets A, none, B give "1. A", "2. ", "3. B", each ending in a newline.
    for (const auto& item : loaded->setlistSongs()) {
        auto preset = item ? item->preset() : nullptr;
        body += std::to_string(number++) + ". " + (preset ? preset->name() : std::string()) + "\n";
    }
    return "mailto:?subject=" + URLComponents::percentEncode(loaded->name()) +
           "&body=" + URLComponents::percentEncode(body);
}

}  // namespace tickora
