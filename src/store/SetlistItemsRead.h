// A playlist's items with their presets and rhythm lines, read from the store in
// a few batched queries. While it is held, those objects stay in memory, so the
// walks over every item that a table refresh makes (numbering, run time, loops,
// bars) read nothing from the file; without it, each walk would read every item,
// preset and line again, a query each, because nothing else keeps them alive.
#pragma once

#include <memory>
#include <vector>

#include "platform/objectstore/ManagedObject.h"

namespace tickora {

class Setlist;
class SetlistSong;

class SetlistItemsRead {
  public:
    SetlistItemsRead() = default;
    // The items as `Setlist::setlistSongs()` gives them (unsaved changes
    // included, deleted items left out), with what they lead to read in.
    static SetlistItemsRead read(const Setlist& playlist);

    const std::vector<std::shared_ptr<SetlistSong>>& items() const { return items_; }

  private:
    std::vector<std::shared_ptr<SetlistSong>> items_;
    std::vector<ManagedObjectPtr> held_;  // the items' presets and their rhythm lines
};

}  // namespace tickora
