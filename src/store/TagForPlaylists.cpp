/*
 * Playlist labels as stored objects. The accessors read and change the link from a label to its
 * playlists by key, and the finders and creators hand their work to LabelFamily<TagForPlaylists>.
 * Unlike the preset labels, the lookup by predicate reports duplicate matches, a lookup by exact
 * name exists that never creates, and the user-label listing leaves out only system flags.
 */
#include "store/TagForPlaylists.h"

#include "store/LabelFamily.h"
#include "store/Setlist.h"

namespace tickora {

using PlaylistLabels = LabelFamily<TagForPlaylists>;

std::vector<std::shared_ptr<Setlist>> TagForPlaylists::tagHasPlaylists() const {
    return relatedObjects<Setlist>("tagHasPlaylists");
}
void TagForPlaylists::addTagHasPlaylistsObject(const std::shared_ptr<Setlist>& value) {
    addObjectForKey("tagHasPlaylists", value);
}
void TagForPlaylists::removeTagHasPlaylistsObject(const std::shared_ptr<Setlist>& value) {
    removeObjectForKey("tagHasPlaylists", value);
}

bool TagForPlaylists::isSystemTag() const {
    return isSystemTagFirstLetter(firstLetter());
}

std::optional<TagForPlaylists::List> TagForPlaylists::getTagsWithPredicate(const Predicate& predicate,
                                                                           ManagedObjectContext& context) {
    return PlaylistLabels::tagsWithPredicate(predicate, context);
}

TagForPlaylists::Ptr TagForPlaylists::getTagWithPredicate(const Predicate& predicate,
                                                          ManagedObjectContext& context) {
    auto tags = getTagsWithPredicate(predicate, context);
    // No list means no match, so a null pointer is returned before front() is reached.
    if (!tags) return nullptr;
    // More than one match is logged along with every match's description, and the first match is
    // still returned.
    if (tags->size() > 1) {
        devlog("Big fat error - there should only be 1 entry here and there are %ld",
               static_cast<long>(tags->size()));
        std::string all;
        for (const auto& tag : *tags) all += tag->description() + "\n";
        DevLog::write(all);
    }
    return tags->front();
}

TagForPlaylists::Ptr TagForPlaylists::getTagWithName(const std::optional<std::string>& name,
                                                     ManagedObjectContext& context) {
    // The name is first brought to its stored form; a name with no stored form, such as an empty
    // one, finds nothing. Nothing is ever created here.
    const auto stored = PlaylistLabels::userName(name);
    if (!stored) return nullptr;
    return PlaylistLabels::userTagNamed(*stored, context);
}

TagForPlaylists::Ptr TagForPlaylists::getOrCreateTagWithName(const std::optional<std::string>& name,
                                                             ManagedObjectContext& context) {
    return PlaylistLabels::getOrCreateUserTag(name, context);
}

TagForPlaylists::Ptr TagForPlaylists::getUserTagWithName(const std::optional<std::string>& name,
                                                         ManagedObjectContext& context) {
    return PlaylistLabels::userTagIgnoringCase(name, context);
}

TagForPlaylists::Ptr TagForPlaylists::getSystemTagWithName(const std::optional<std::string>& name,
                                                           ManagedObjectContext& context) {
    // false looks up only; the create variant below passes true.
    return PlaylistLabels::systemTag(name, context, false);
}

TagForPlaylists::Ptr TagForPlaylists::getOrCreateSystemTagWithName(const std::optional<std::string>& name,
                                                                   ManagedObjectContext& context) {
    return PlaylistLabels::systemTag(name, context, true);
}

void TagForPlaylists::setNameForTag(const std::optional<std::string>& name, TagForPlaylists& tag) {
    PlaylistLabels::setName(name, tag);
}

std::optional<TagForPlaylists::List> TagForPlaylists::getAllUserTagsInManagedObjectContext(
    ManagedObjectContext& context) {
    // Only system flags are left out; unlike the preset labels, no built-in label is excluded
    // here.
    return getTagsWithPredicate(Predicate::notEquals("firstLetter", kSystemTagMarker), context);
}

}  // namespace tickora
