// Breaks a preset into playlist items, one per bar or run of bars of its
// rhythm 1: a note group that ends on a bar line closes a run, and a tail that
// ends between bar lines makes a last item. Each item plays once at the
// preset's tempo, holds its own copy of the preset with only its stretch of
// rhythm 1 (rhythm 2 empty), and is named "Bar 3" or "Bar 3-4". The preset
// being split never changes. Stateless; main thread, on the preset's context.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Value.h"

namespace tickora {

class Preset;
class Setlist;

class PresetSplitter {
  public:
    // name, the group's note rates, its note groups, and its cuts of the
    // accents, sticking line A and sticking line B.
    using BarGroupHandler =
        std::function<void(const std::string& name, const Array& noteRates, const Array& rateList,
                           const Array& accents, const Array& rudimentA, const Array& rudimentB)>;

    // The new items go after row `insertIndex` (0 or more), in bar order; past
    // the end they are appended.
    static void splitPresetIntoSetlistSongs(const Preset& preset, const std::shared_ptr<Setlist>& setlist,
                                            std::int64_t insertIndex, std::int64_t startBarNumber);
    // The bar walk over lists given directly. Lists read from stored lines are
    // outside input: a bar length below 1, note rates that are not all
    // integers, or fewer note groups than note rates give no groups at all.
    static void processBarsWithStartBarNumber(std::int64_t startBarNumber, const Value& met0rateListNoteRates,
                                              const Value& met0rateList, std::int64_t num16thsPerBar,
                                              const Value& customAccents, const Value& customRudimentA,
                                              const Value& customRudimentB,
                                              const BarGroupHandler& completion);
    // "Bar 3" or "Bar 3-4".
    static std::string barName(std::int64_t first, std::int64_t last);
};

}  // namespace tickora
