// The simple metronome rhythms of the quick settings: which of the rhythm
// slots 10 to 15 of a preset's first line sound, and whether its bar sound
// (slot 9) does. Changes go into the presets' lines; saving is the caller's.
#pragma once

#include <memory>
#include <vector>

#include "preferences/MoreOptionEnumerations.h"

namespace tickora {

class Preset;

class MetronomeRhythmManager {
  public:
    static constexpr int kBarSoundSlot = 9;
    static constexpr int kRhythmSlots[] = {10, 11, 12, 13, 14, 15};

    // Slot 9 at 100 or 0 on every preset that has a first line.
    static void setBarSoundAudible(bool audible, const std::vector<std::shared_ptr<Preset>>& presets);
    // The rhythm's slots at 100, the other rhythm slots at 0; the bar sound is
    // left alone (the bar rhythm goes through setBarSoundAudible).
    static void applySimpleRhythm(SimpleRhythms rhythm, Preset& preset);
};

}  // namespace tickora
