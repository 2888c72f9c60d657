// "Chain Together": a run of playlist items becomes one new item per stretch of
// equal time signature, whose rhythm lines play the whole stretch straight
// through (repeats and repeat sections unrolled by PlaylistItemExpander's walk,
// read from the chosen items without making copies). The
// new items are named N, N ( 1), N ( 2) … and placed after the last chosen
// row; the chosen items stay. Stateless; main thread, on the first item's context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace tickora {

class Metronome;
struct PlainMetronomeLine;
class Setlist;
class SetlistSong;

class PlaylistItemCombiner {
  public:
    using Items = std::vector<std::shared_ptr<SetlistSong>>;

    static Items combineSetlistSongs(const Items& items, const std::shared_ptr<Setlist>& setlist,
                                     const std::string& name);
    // The largest row among the items; -1 for none.
    static std::int64_t maxSongIndex(const Items& items);
    // The addition's pattern, accents and stickings appended to the base's; the
    // base keeps every other setting.
    static void combineMetronomesWithBase(Metronome& base, const Metronome& addition);

  private:
    // The same from a line held in values, with its note rates.
    static void appendLine(Metronome& base, const PlainMetronomeLine& addition, const Value& noteRates);
};

}  // namespace tickora
