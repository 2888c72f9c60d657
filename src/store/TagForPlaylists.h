// A label of playlists: a user label, or a system flag when its firstLetter is ".s".
// This file holds the stored attributes and relationships; behaviour lives beside them.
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
};

}  // namespace tickora
