/*
 * Decides which playlist items an action block changes and runs actions on their metronomes or
 * presets. itemsPlaylistWillModify picks a kind from select mode, the loaded item and the mixer
 * lock, and actionBlockSetlistSongsForType turns that kind into items. lineServicesFor hands these
 * functions out through closures that hold the model only weakly.
 */
#include "library/screen/LibraryModify.h"

#include <algorithm>

#include "library/screen/LibraryItemLists.h"
#include "main/state/LineActionPorts.h"
#include "main/state/TKState.h"
#include "store/Metronome.h"

namespace tickora {

bool LibraryModify::inSelectModeWithSelection() const {
    return TKState::isInLibrarySelectMode() && !c_.state.selectedSetlistSongs.empty();
}

// Checks in this order: a select mode selection (kChosenSections if every selected row is a
// section header, else kSelected), a loaded section header, the mixer lock (the whole playlist),
// and otherwise only the loaded item. For example, if two headers are selected in select mode, the
// result is kChosenSections even when the mixer lock is on.
std::int64_t LibraryModify::itemsPlaylistWillModify() const {
    if (inSelectModeWithSelection())
        return LibraryItemLists::selectedAreAllSectionHeaders(c_.state.selectedSetlistSongs) ? kChosenSections
                                                                                             : kSelected;
    const auto& loaded = c_.appData.currentlyLoadedSetlistSong;
    if (loaded && loaded->isSectionHeader()) return kLoadedSection;
    auto playlist = c_.appData.currentlyLoadedSetlist();
    if (playlist && playlist->isMixerLockOn()) return kWholePlaylist;
    return kOnlyLoaded;
}

// kChosenSections adds every selected header's children. A loaded item with no section, or a
// missing playlist, gives an empty list. Any other kind, kOnlyLoaded included, gives nullopt
// rather than an empty list.
std::optional<LibraryModify::Items> LibraryModify::actionBlockSetlistSongsForType(std::int64_t kind) const {
    switch (kind) {
        case kSelected:
            return c_.state.selectedSetlistSongs;
        case kChosenSections:
            return LibraryItemLists::setlistSongsByAddingAnySectionChildrenTo(c_.state.selectedSetlistSongs);
        case kLoadedSection:
            if (const auto& loaded = c_.appData.currentlyLoadedSetlistSong)
                return loaded->setlistSongsInSection().value_or(Items{});
            return Items{};
        case kWholePlaylist:
            if (auto playlist = c_.appData.currentlyLoadedSetlist()) return playlist->setlistSongs();
            return Items{};
        default:
            return std::nullopt;
    }
}

// kOnlyLoaded and unknown kinds give an empty string.
std::string LibraryModify::playlistItemsBeingModifiedByActionBlock() const {
    switch (itemsPlaylistWillModify()) {
        case kSelected:
            return "selected";
        case kChosenSections:
            return "section(s)";
        case kLoadedSection:
            return "section";
        case kWholePlaylist:
            return "Playlist";
        default:
            return "";
    }
}

// False only for the whole playlist and for the loaded item alone.
bool LibraryModify::isSectionHeaderOrEditModeWithSelectedItems() const {
    const auto kind = itemsPlaylistWillModify();
    return kind == kLoadedSection || kind == kChosenSections || kind == kSelected;
}

// Does nothing when there are no items or no action. Null metronomes are skipped, and the item
// index is ignored.
void LibraryModify::onMetOfAllOrSelectedSetlistSongsPerformAction(
    std::int64_t line, const std::function<void(Metronome&)>& action) const {
    const auto items = actionBlockSetlistSongsToModify();
    if (!items || !action) return;
    Setlist::onMetOfSetlistSongsPerformAction(line, *items,
                                              [&](const std::shared_ptr<Metronome>& met, std::int64_t) {
                                                  if (met) action(*met);
                                              });
}

void LibraryModify::onPresetOfAllOrSelectedSetlistSongsPerformAction(
    const std::function<void(Preset&)>& action) const {
    const auto items = actionBlockSetlistSongsToModify();
    if (!items || !action) return;
    Setlist::onPresetOfSetlistSongsPerformAction(*items, [&](const std::shared_ptr<Preset>& preset) {
        if (preset) action(*preset);
    });
}

// The completion always gets true once every action has run; there is no failure path.
void LibraryModify::onPresetOfAllOrSelectedSetlistSongsPerformAction(
    const std::function<void(Preset&)>& action, const std::function<void(bool)>& finalCompletion) const {
    onPresetOfAllOrSelectedSetlistSongsPerformAction(action);
    if (finalCompletion) finalCompletion(true);
}

// Each closure locks the model when called. After the model is gone, the checks answer false, the
// string is empty and no action runs.
LibraryLineServices LibraryModify::lineServicesFor(std::weak_ptr<LibraryModify> model) {
    LibraryLineServices services;
    services.canPlaylistModifyOtherItems = [model] {
        auto m = model.lock();
        return m && m->canPlaylistModifyOtherItems();
    };
    services.playlistItemsBeingModifiedByActionBlock = [model] {
        auto m = model.lock();
        return m ? m->playlistItemsBeingModifiedByActionBlock() : std::string();
    };
    services.isSectionHeaderOrEditModeWithSelectedItems = [model] {
        auto m = model.lock();
        return m && m->isSectionHeaderOrEditModeWithSelectedItems();
    };
    services.onMetOfAllOrSelectedSetlistSongsPerformAction =
        [model](std::int64_t line, const std::function<void(Metronome&)>& action) {
            if (auto m = model.lock()) m->onMetOfAllOrSelectedSetlistSongsPerformAction(line, action);
        };
    services.onPresetOfAllOrSelectedSetlistSongsPerformAction =
        [model](const std::function<void(Preset&)>& action, const std::function<void()>& finalCompletion) {
            if (auto m = model.lock()) m->onPresetOfAllOrSelectedSetlistSongsPerformAction(action);
            // The completion runs even when the model is gone.
            if (finalCompletion) finalCompletion();
        };
    return services;
}

}  // namespace tickora
