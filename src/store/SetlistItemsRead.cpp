// Reading a playlist's items and what they lead to, a relationship per batch.
#include "store/SetlistItemsRead.h"

#include "platform/objectstore/ManagedObjectContext.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

// Builds the read in two batched prefetches. It copies the playlist's items, fetches their
// "preset" relationship, then those presets' "metronomes", and keeps both results in held_ so they
// stay loaded. With no context or no items, only the items are returned.
SetlistItemsRead SetlistItemsRead::read(const Setlist& playlist) {
    SetlistItemsRead out;
    out.items_ = playlist.setlistSongs();
    ManagedObjectContext* context = playlist.managedObjectContext();
    if (!context || out.items_.empty()) return out;
    const std::vector<ManagedObjectPtr> items(out.items_.begin(), out.items_.end());
    auto presets = context->prefetchRelationship(items, "preset");
    auto lines = context->prefetchRelationship(presets, "metronomes");
    out.held_ = std::move(presets);
    out.held_.insert(out.held_.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    return out;
}

}  // namespace tickora
