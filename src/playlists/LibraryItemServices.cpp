/*
 * Builds the library screen's "Move" submenu and installs the playlist operations the screen calls
 * on chosen items. installLibraryItemServices copies the services installed now, sets its entries
 * to lambdas that forward to PlaylistItemCombiner, PresetSplitter, PlaylistHelpers, this file's
 * menu builder and the Deleter, then installs the copy back, so entries it does not touch keep
 * their earlier values. The menu builder returns a description only; moving happens when one of
 * its actions runs.
 */
#include "playlists/LibraryItemServices.h"

#include "library/manage/Deleter.h"
#include "library/screen/LibraryScreenServices.h"
#include "playlists/PlaylistHelpers.h"
#include "playlists/PlaylistItemCombiner.h"
#include "playlists/PlaylistMoveHelper.h"
#include "playlists/PresetSplitter.h"
#include "store/Preset.h"
#include "store/Setlist.h"

namespace tickora {

MenuItem moveMenuDescription(const PlaylistMoveHelper::Items& items, const std::shared_ptr<Setlist>& current,
                             std::function<void(const std::shared_ptr<Setlist>&)> loadDestination,
                             std::function<void()> moveComplete, std::function<void()> showAllPlaylists) {
    // actionsFor itself captures by reference and is used only within this call, but each action's
    // lambda copies items, destination and both callbacks, so the menu can outlive
    // moveMenuDescription.
    const auto actionsFor = [&](const PlaylistMoveHelper::Playlists& playlists) {
        std::vector<MenuItem> actions;
        for (const auto& destination : playlists)
            actions.push_back(MenuItem::action(PlaylistMoveHelper::titleFor(*destination), {},
                                               [items, destination, loadDestination, moveComplete] {
                                                   PlaylistMoveHelper::moveSongsFromMenu(items, destination,
                                                                                         loadDestination, moveComplete);
                                               }));
        return actions;
    };
    std::vector<MenuItem> children;
    // Without a current playlist, neither link-history group appears and the menu holds only the
    // picker group.
    if (current) {
        // Empty groups are skipped, so no header is shown over nothing.
        if (auto parents = PlaylistMoveHelper::parentPlaylistsExcluding(*current); !parents.empty())
            children.push_back(MenuItem::inlineGroup(actionsFor(parents), PlaylistMoveHelper::kParentPlaylists));
        if (auto linked = PlaylistMoveHelper::childPlaylistsOf(*current); !linked.empty())
            children.push_back(MenuItem::inlineGroup(actionsFor(linked), PlaylistMoveHelper::kChildPlaylists));
    }
    // This group is always present and always last. showAllPlaylists may be empty, so it is
    // checked when the action runs rather than here.
    children.push_back(MenuItem::inlineGroup({MenuItem::action(PlaylistMoveHelper::kChooseAPlaylist, {},
                                                               [showAllPlaylists] {
                                                                   if (showAllPlaylists) showAllPlaylists();
                                                               })}));
    return MenuItem::submenu(PlaylistMoveHelper::kMenuTitle, {}, std::move(children));
}

void installLibraryItemServices() {
    // Works on a copy: nothing reaches the screen until the install at the end.
    LibraryScreenServices library = *LibraryScreenServices::current();
    library.combineSetlistSongs = [](const LibraryScreenServices::Items& items, const std::shared_ptr<Setlist>& setlist,
                                     const std::string& name) {
        return PlaylistItemCombiner::combineSetlistSongs(items, setlist, name);
    };
    library.splitPresetIntoSetlistSongs = [](const Preset& preset, const std::shared_ptr<Setlist>& setlist,
                                             std::int64_t insertIndex, std::int64_t startBarNumber) {
        PresetSplitter::splitPresetIntoSetlistSongs(preset, setlist, insertIndex, startBarNumber);
    };
    library.rearrangeWithSetlist = [](const std::shared_ptr<Setlist>& setlist, const LibraryScreenServices::Items& items,
                                      std::int64_t target, std::function<void()> completion) {
        PlaylistHelpers::rearrangeWithSetlist(setlist, items, target, completion);
    };
    library.sortAZWithSetlistSongs = [](const LibraryScreenServices::Items& items) {
        return PlaylistHelpers::sortAZWithSetlistSongs(items);
    };
    library.rowIndexesOfSetlistSongsInBetween = [](const LibraryScreenServices::Items& selection) {
        return PlaylistHelpers::rowIndexesOfSetlistSongsInBetweenWithCurrentSelection(selection);
    };
    // The free function is stored directly, so its signature must stay callable as this entry.
    library.moveItemMenu = moveMenuDescription;
    library.deletePresetsWithIDs = [](std::vector<ObjectID> ids, bool keep,
                                      std::function<void(const std::string&)> completion) {
        // The second argument is always true here; only keep and completion come from the caller.
        Deleter::create()->deletePresetsWithIDs(std::move(ids), true, keep, std::move(completion));
    };
    library.addPresetsToSetlist = [](const std::vector<std::shared_ptr<Preset>>& presets,
                                     const std::shared_ptr<Setlist>& setlist) {
        PlaylistHelpers::addPresets(presets, setlist);
    };
    library.addHelpWebPageTo = [](const std::shared_ptr<Setlist>& setlist, const std::string& title,
                                  const std::string& urlString) {
        PlaylistHelpers::addHelpWebPageTo(setlist, title, urlString);
    };
    // Replaces the installed services with the copy, which carries both the old and the new
    // entries.
    LibraryScreenServices::install(std::move(library));
}

}  // namespace tickora
