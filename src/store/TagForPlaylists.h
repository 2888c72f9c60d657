// A label of playlists: a user label, or a system flag when its firstLetter is ".s"
// (SystemTags.h). The same family of operations as the preset labels (Tag), with
// the shared rules in LabelFamily.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/TickoraManagedObject.h"

namespace tickora {

class Setlist;

class TagForPlaylists : public TickoraEntity<TagForPlaylists> {
  public:
    static constexpr const char* kEntityName = "TagForPlaylists";

    std::string tagName() const { return stringForKey("tagName"); }
    void setTagName(std::string value) { setValueForKey("tagName", std::move(value)); }
    std::string firstLetter() const { return stringForKey("firstLetter"); }
    void setFirstLetter(std::string value) { setValueForKey("firstLetter", std::move(value)); }
    std::vector<std::shared_ptr<Setlist>> tagHasPlaylists() const;
    std::size_t tagHasPlaylistsCount() const { return countForKey("tagHasPlaylists"); }
    void addTagHasPlaylistsObject(const std::shared_ptr<Setlist>& value);
    void removeTagHasPlaylistsObject(const std::shared_ptr<Setlist>& value);

    bool isSystemTag() const;

    static std::optional<List> getTagsWithPredicate(const Predicate& predicate,
                                                    ManagedObjectContext& context);
    // The first match; logs when there is more than one.
    static Ptr getTagWithPredicate(const Predicate& predicate, ManagedObjectContext& context);
    // The user label with the trimmed, capitalised form of the name; nothing for an empty name.
    static Ptr getTagWithName(const std::optional<std::string>& name, ManagedObjectContext& context);
    static Ptr getOrCreateTagWithName(const std::optional<std::string>& name, ManagedObjectContext& context);
    // The first label (system tags included) whose name equals this one ignoring case.
    static Ptr getUserTagWithName(const std::optional<std::string>& name, ManagedObjectContext& context);
    static Ptr getSystemTagWithName(const std::optional<std::string>& name, ManagedObjectContext& context);
    static Ptr getOrCreateSystemTagWithName(const std::optional<std::string>& name,
                                            ManagedObjectContext& context);
    static void setNameForTag(const std::optional<std::string>& name, TagForPlaylists& tag);
    static std::optional<List> getAllUserTagsInManagedObjectContext(ManagedObjectContext& context);
};

}  // namespace tickora
