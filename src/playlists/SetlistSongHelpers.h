// Questions about a selection of playlist items: whether it holds only
// repeat-end markers or only count-ins, which of its items a bulk change of
// tempo, repeats or timer should touch, and the title an item gets in the
// playlist PDF. Stateless; main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tickora {

class SetlistSong;

class SetlistSongHelpers {
  public:
    using Items = std::vector<std::shared_ptr<SetlistSong>>;

    static constexpr const char* kNoPresetTitle = "?";

    // The selection is taken as a set: repeats count once, null entries not at all.
    static bool allAreRepeatEndMarkers(const Items& items);
    // Items without a preset are left out; no presets at all answers yes.
    static bool allAreCountIns(const Items& items);
    // All of them when they are all of one of those kinds; otherwise those that are
    // neither count-ins nor repeat-end markers. In no promised order.
    static Items removeCountInsAndRepeatSectionEndUnlessAllAreThatTypeFrom(const Items& items);
    // "(120) (Am) MY SONG" with every PDF setting on; "?" without a preset.
    static std::string titleInPDFForSetlistSong(const SetlistSong& item);
};

}  // namespace tickora
