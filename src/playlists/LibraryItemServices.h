// Hands the library screen the playlist operations its actions on chosen items
// call: chaining, splitting, rearranging and sorting items, the rows between a
// selection, the "Move" submenu, and deleting presets through the Deleter.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "main/state/MenuDescription.h"

namespace tickora {

class Setlist;
class SetlistSong;

// The "Move" submenu of chosen items as a description: the parent and child
// playlists of the link history inline, then a group that opens the playlist picker.
MenuItem moveMenuDescription(const std::vector<std::shared_ptr<SetlistSong>>& items,
                             const std::shared_ptr<Setlist>& current,
                             std::function<void(const std::shared_ptr<Setlist>&)> loadDestination,
                             std::function<void()> moveComplete, std::function<void()> showAllPlaylists);

// Adds the entries to what is installed; other entries stay.
void installLibraryItemServices();

}  // namespace tickora
