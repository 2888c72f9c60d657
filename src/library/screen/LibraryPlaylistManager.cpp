// Opening the playlists library with the library's answers.
#include "library/screen/LibraryPlaylistManager.h"

#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/PlaylistLoading.h"
#include "store/TagForPlaylists.h"
#include "ui/helpers/PrettyName.h"

namespace tickora {

// Unlike pickSetlist, this dismisses any tool tip before opening in browse mode.
void LibraryPlaylistManager::openPlaylistManager() {
    c_.view->dismissToolTip();
    pickSetlist();
}

void LibraryPlaylistManager::pickSetlist() { pushPlaylistManager(PlaylistManagerMode::browse); }

void LibraryPlaylistManager::chooseSetlistToMoveSelectedSetlistSongsTo(const std::vector<SetlistSong::Ptr>& items) {
    // The items wait in the shared state while the page is open. They are cleared when no page
    // could be pushed.
    c_.state.setlistSongsToMoveToPlaylistWhenSelected = items;
    if (!pushPlaylistManager(PlaylistManagerMode::moveItems)) c_.state.setlistSongsToMoveToPlaylistWhenSelected.clear();
}

void LibraryPlaylistManager::chooseSetlistToAddSelectedPresetsTo(const std::vector<Preset::Ptr>& presets) {
    c_.state.presetsToAddToPlaylistWhenSelected = presets;
    if (!pushPlaylistManager(PlaylistManagerMode::addPresets)) c_.state.presetsToAddToPlaylistWhenSelected.clear();
}

void LibraryPlaylistManager::loadSavedQuickAccess() {
    // The quick access mark tag is fetched or created first and set as the playlist filter. If
    // none comes back, the filter is left alone and the page still opens.
    auto context = c_.appData.managedObjectContext();
    if (auto mark = TagForPlaylists::getOrCreateTagWithName(std::string(PrettyName::kQuickAccessMark), *context))
        LibraryScreenServices::labelFiltersPort()->setTagsToFilterOnPlaylist({mark});
    pushPlaylistManager(PlaylistManagerMode::loadQuickAccess);
}

bool LibraryPlaylistManager::pushPlaylistManager(PlaylistManagerMode mode) {
    // The insert index defaults to the selected playlist row.
    return pushPlaylistManager(mode, c_.state.mSetlistSelectedRow);
}

bool LibraryPlaylistManager::pushPlaylistManager(PlaylistManagerMode mode, std::int64_t insertIndex) {
    auto services = LibraryScreenServices::current();
    // Without the push service nothing happens: playback isn't stopped, and false tells the
    // callers to drop the items they stored.
    if (!services->pushPlaylistManager) return false;
    c_.main.transport().stopBecauseOfEdit(true);
    PlaylistManagerRequest request;
    request.mode = mode;
    request.insertIndex = insertIndex;
    request.currentlyLoadedSetlist = c_.loadedPlaylist();
    request.answers = answers();
    services->pushPlaylistManager(std::move(request));
    return true;
}

// The page may outlive the screen (the window closes with it open): the
// answers then do nothing.
PlaylistManagerAnswers LibraryPlaylistManager::answers() {
    // The answers capture the loading and operations pointers, not this, and each goes through the
    // main queue's guard.
    PlaylistLoading* loading = c_.playlistLoading;
    PlaylistManagerAnswers a;
    a.didFinishLoadingSetlist = c_.mainQueue.guarded<const Setlist::Ptr&>(
        [loading](const Setlist::Ptr& setlist) { loading->didFinishLoadingSetlist(setlist); });
    a.didFinishChoosingSetlistToAddPresetsTo = c_.mainQueue.guarded<const Setlist::Ptr&, bool>(
        [loading](const Setlist::Ptr& setlist, bool load) { loading->didFinishChoosingSetlistToAddPresetsTo(setlist, load); });
    a.didFinishChoosingSetlistToMoveSongsTo = c_.mainQueue.guarded<const Setlist::Ptr&, bool>(
        [loading](const Setlist::Ptr& setlist, bool load) { loading->didFinishChoosingSetlistToMoveSongsTo(setlist, load); });
    a.didCancel = c_.mainQueue.guarded<bool>([loading](bool showPresets) { loading->didCancel(showPresets); });
    LibraryScreenOperations* ops = c_.operations;
    // The menu is written into a local through a pointer passed to the guarded call. It stays
    // empty, and the answer gives no menu, when the operations or their add-button menu are
    // missing.
    auto build = c_.mainQueue.guarded<std::optional<MenuItem>*, std::function<void()>>(
        [ops](std::optional<MenuItem>* menu, std::function<void()> completion) {
            if (ops && ops->playlistAddButtonMenu) *menu = ops->playlistAddButtonMenu(std::move(completion));
        });
    a.playlistAddButtonMenu = [build](std::function<void()> completion) {
        std::optional<MenuItem> menu;
        build(&menu, std::move(completion));
        return menu;
    };
    return a;
}

}  // namespace tickora
