// The polyrhythm settings a preset keeps, switched from outside the generator:
// the rates visualiser on or off for a preset and, when the preset is a playlist
// item, for every polyrhythm item of that playlist.
#pragma once

#include "store/Preset.h"

namespace tickora {

class PolyrhythmHelpers {
  public:
    // Presets without polyrhythm settings are left alone.
    static void setRatesDisplayOn(Preset& preset, bool on);
};

}  // namespace tickora
