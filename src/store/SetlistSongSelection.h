// Which items of a selection a bulk change (tempo, repetitions, timer) touches:
// count-ins and repeat-end markers are passed over unless the user chose
// nothing but one of those kinds. Kept beside the entity so that the library
// screen and the playlists' helpers ask the one rule. Main thread.
#pragma once

#include <memory>
#include <vector>

namespace tickora {

class SetlistSong;

namespace SetlistSongSelection {

using Items = std::vector<std::shared_ptr<SetlistSong>>;

// The selection is taken as a set: repeats count once, null entries not at all.
bool allAreRepeatEndMarkers(const Items& items);
// Items without a preset are left out; no presets at all answers yes.
bool allAreCountIns(const Items& items);
// All of them when they are all of one of those kinds; otherwise those that are
// neither count-ins nor repeat-end markers (an item without a preset is kept).
Items forBulkChange(const Items& items);

}  // namespace SetlistSongSelection
}  // namespace tickora
