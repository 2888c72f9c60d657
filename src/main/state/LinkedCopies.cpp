/*
 * Finds the presets linked to a preset by sharing its name, and copies a master preset's settings
 * onto the playlist items that hold those copies. inSamePlaylist asks the playlist, while parentOf
 * and inOtherPlaylists query the store context that holds the preset. anyTempoDiffers and
 * updateItems then work on the item lists these return.
 */
#include "main/state/LinkedCopies.h"

#include <algorithm>

namespace tickora {

std::vector<SetlistSong::Ptr> LinkedCopies::inSamePlaylist(const Preset& preset,
                                                           const Setlist::Ptr& playlist) {
    // No playlist loaded gives no items.
    if (!playlist) return {};
    return playlist->getPresetsWithSameNameAsPreset(preset);
}

Preset::Ptr LinkedCopies::parentOf(const Preset& preset) {
    const auto context = preset.managedObjectContext();
    // A preset outside any store context has no parent to look up.
    if (!context) return nullptr;
    return Preset::getNonePlaylistPresetWithName(preset.name(), *context);
}

std::vector<SetlistSong::Ptr> LinkedCopies::inOtherPlaylists(const Preset& preset) {
    const auto context = preset.managedObjectContext();
    if (!context) return {};
    const auto copies = Preset::getAllPlaylistPresetsWithName(preset.name(), *context);
    // A null result from the store reads as no copies.
    if (!copies) return {};
    const auto ownItem = preset.songInSetlists();
    const Setlist::Ptr ownPlaylist = ownItem ? ownItem->setlist() : nullptr;
    std::vector<SetlistSong::Ptr> items;
    for (const auto& copy : *copies) {
        // The preset itself is skipped by address, since the name query also returns it.
        if (copy.get() == &preset) continue;
        const auto item = copy->songInSetlists();
        if (!item) continue;
        // This filter applies only when the preset has its own item; a library preset has none, so
        // every copy in any playlist is kept.
        if (ownItem && item->setlist() == ownPlaylist) continue;
        items.push_back(item);
    }
    return items;
}

bool LinkedCopies::anyTempoDiffers(const std::vector<SetlistSong::Ptr>& items, const Preset& preset) {
    return std::any_of(items.begin(), items.end(), [&](const SetlistSong::Ptr& item) {
        // The preset's tempo is cast to the 16-bit width of the item's override tempo before
        // comparing.
        return item->overrideTempoValue() != static_cast<std::uint16_t>(preset.tempoValue());
    });
}

void LinkedCopies::updateItems(const std::vector<SetlistSong::Ptr>& items, const Preset::Ptr& master,
                               bool includingTempo) {
    // Without a master there is nothing to copy from.
    if (!master) return;
    for (const auto& item : items) {
        // This item already holds the master, so copying the master onto itself is skipped and at
        // most the override tempo is set.
        if (item->preset() == master) {
            if (includingTempo) item->setOverrideTempoValue(static_cast<std::uint16_t>(master->tempoValue()));
            continue;
        }
        item->updateFromMasterPreset(master, includingTempo);
    }
}

}  // namespace tickora
