/*
 * Relationship accessors for a playlist's ordered items and its labels, each forwarding to the
 * managed-object base's generic keyed relationship calls under the stored keys "setlistSongs" and
 * "playlistHasTags".
 */
#include "store/Setlist.h"

#include "store/SetlistSong.h"
#include "store/TagForPlaylists.h"

namespace tickora {

// The items in their stored order, as SetlistSong objects.
std::vector<std::shared_ptr<SetlistSong>> Setlist::setlistSongs() const {
    return relatedObjects<SetlistSong>("setlistSongs");
}
void Setlist::addSetlistSongsObject(const std::shared_ptr<SetlistSong>& value) {
    addObjectForKey("setlistSongs", value);
}
void Setlist::removeSetlistSongsObject(const std::shared_ptr<SetlistSong>& value) {
    removeObjectForKey("setlistSongs", value);
}
// Places the item at the given position in the ordered relationship, shifting later items down.
void Setlist::insertObjectInSetlistSongsAtIndex(const std::shared_ptr<SetlistSong>& value,
                                                std::size_t index) {
    insertObjectForKey("setlistSongs", value, index);
}
void Setlist::setSetlistSongs(const std::vector<std::shared_ptr<SetlistSong>>& values) {
    // Replaces the whole item relationship with the given order, building the base's element list
    // from the vector's range.
    setObjectsForKey("setlistSongs", {values.begin(), values.end()});
}
std::vector<std::shared_ptr<TagForPlaylists>> Setlist::playlistHasTags() const {
    // The playlist's labels, as TagForPlaylists objects.
    return relatedObjects<TagForPlaylists>("playlistHasTags");
}
void Setlist::addPlaylistHasTagsObject(const std::shared_ptr<TagForPlaylists>& value) {
    addObjectForKey("playlistHasTags", value);
}
void Setlist::removePlaylistHasTagsObject(const std::shared_ptr<TagForPlaylists>& value) {
    removeObjectForKey("playlistHasTags", value);
}

}  // namespace tickora
