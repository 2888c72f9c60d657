// Fetches of items across the store: by their preset's name, the items that lost
// their master, and the dead and empty items the repairs remove. Names are matched
// exactly.
#include "store/Preset.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {

// An item is in a playlist when its setlist relation is not the empty ID.
Predicate inAPlaylist() {
    return Predicate::notEquals("setlist", ObjectID{});
}

// Follows the item's preset relation and compares the name exactly, with no trimming or case
// folding.
Predicate presetNamed(const std::string& name) {
    return Predicate::equals("preset.name", name);
}

Predicate standAlone(bool yes) {
    // A preset without the flag is linked, as a stored NO would be.
    return yes ? Predicate::equals("preset.isStandAlonePreset", true)
               : Predicate::notEquals("preset.isStandAlonePreset", true);
}

}  // namespace

// A failed fetch gives an empty list, so callers cannot tell it from no matches.
SetlistSong::List SetlistSong::getAllSetlistSongsInManagedObjectContext(ManagedObjectContext& context,
                                                                        const Predicate& predicate) {
    return allInstancesWithPredicate(predicate, context).value_or(List{});
}

// Linked items in a playlist whose preset has this name. Items whose flag was never stored count
// as linked.
SetlistSong::List SetlistSong::getLinkedSetlistSongsInManagedObjectContext(ManagedObjectContext& context,
                                                                           const std::string& name) {
    return getAllSetlistSongsInManagedObjectContext(context,
                                                    inAPlaylist() && standAlone(false) && presetNamed(name));
}

// The stand-alone counterpart: only presets with the flag stored as true.
SetlistSong::List SetlistSong::getStandAloneSetlistSongsInManagedObjectContext(ManagedObjectContext& context,
                                                                               const std::string& name) {
    return getAllSetlistSongsInManagedObjectContext(context,
                                                    inAPlaylist() && standAlone(true) && presetNamed(name));
}

// Linked playlist items with no master set. These are the ones masterPreset would have to find by
// name.
SetlistSong::List SetlistSong::getAllSetlistSongsNotStandAloneWithNoOriginalPresetInManagedObjectContext(
    ManagedObjectContext& context) {
    return getAllSetlistSongsInManagedObjectContext(
        context, inAPlaylist() && Predicate::equals("originalPreset", ObjectID{}) && standAlone(false));
}

// Has no playlist or stand-alone filter, so items without a setlist match too.
SetlistSong::List SetlistSong::getAllSetlistSongsInManagedObjectContext(ManagedObjectContext& context,
                                                                        const std::string& presetName) {
    return getAllSetlistSongsInManagedObjectContext(context, presetNamed(presetName));
}

SetlistSong::List SetlistSong::getAllLinkedSetlistSongsInManagedObjectContext(ManagedObjectContext& context,
                                                                              const std::string& presetName) {
    // Also matches items outside any playlist.
    return getAllSetlistSongsInManagedObjectContext(context, presetNamed(presetName) && standAlone(false));
}

SetlistSong::List SetlistSong::getAllOrphanedSetlistSongsInManagedObjectContext(
    ManagedObjectContext& context) {
    // Unlike the query above, stand-alone items are included.
    return getAllSetlistSongsInManagedObjectContext(
        context, inAPlaylist() && Predicate::equals("originalPreset", ObjectID{}));
}

SetlistSong::List SetlistSong::getDeadSetlistSongsInMoc(ManagedObjectContext& context) {
    // Items whose setlist relation is empty.
    return getAllSetlistSongsInManagedObjectContext(context, Predicate::equals("setlist", ObjectID{}));
}

SetlistSong::List SetlistSong::getEmptySetlistSongsInMoc(ManagedObjectContext& context) {
    // Items whose preset relation is empty.
    return getAllSetlistSongsInManagedObjectContext(context, Predicate::equals("preset", ObjectID{}));
}

}  // namespace tickora
