// Groups in the loaded playlist: chosen items (or a whole section with its
// header) move into a new hidden playlist, and a group link item takes their
// place; ungrouping puts them back where the link stood and deletes the group
// playlist. The group's name comes from the one-line prompt; a blank name
// is refused there. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "library/screen/LibraryScreenContext.h"

namespace tickora {

inline constexpr const char* kGroupItemsTitle = "Group Items";
inline constexpr const char* kEnterNameForGroup = "Enter Name for Group";

class LibraryGroups {
  public:
    using Items = std::vector<SetlistSong::Ptr>;
    explicit LibraryGroups(LibraryScreenContext& context) : c_(context) {}

    // Also "Convert Section to Group" when one section header is chosen.
    void groupSelected();
    // Only for exactly one chosen group link whose playlist exists.
    void ungroupLinkedItem();
    // The prompt's answer: `items` into a new hidden playlist named `name`, a
    // link to it at the lowest of their rows. Answers the group playlist.
    Setlist::Ptr groupItems(const Items& items, const std::string& name);

  private:
    LibraryScreenContext& c_;
};

}  // namespace tickora
