// What the rhythm menu asks of a rhythm line before offering an item: content
// tests over the line's stored pattern and sounds. Each is false for an empty line.
#pragma once

#include "store/Metronome.h"

namespace tickora {

class RhythmLineFacts {
  public:
    // A konnakol syllable (sounds 9001 to 9069) is on a used sound button.
    static bool containsKonnakolSounds(const Metronome& line);
    // A bass or keys sound (the melodic banks) is on a used sound button.
    static bool containsChromaticSounds(const Metronome& line);
    // Something to move or reorder: more than one note group.
    static bool canBeDisplacedOrShuffled(const Metronome& line);
    static bool isSwingable(const Metronome& line);
    // The stroke guide's sounds (slots 1-4) give way to the ones it kept in slots 10-13.
    static void restoreSoundsAfterStrokeGuide(Metronome& line);
};

}  // namespace tickora
