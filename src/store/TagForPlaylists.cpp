#include "store/TagForPlaylists.h"

#include "store/Setlist.h"

namespace tickora {

std::vector<std::shared_ptr<Setlist>> TagForPlaylists::tagHasPlaylists() const {
    return relatedObjects<Setlist>("tagHasPlaylists");
}
void TagForPlaylists::addTagHasPlaylistsObject(const std::shared_ptr<Setlist>& value) {
    addObjectForKey("tagHasPlaylists", value);
}
void TagForPlaylists::removeTagHasPlaylistsObject(const std::shared_ptr<Setlist>& value) {
    removeObjectForKey("tagHasPlaylists", value);
}

}  // namespace tickora
