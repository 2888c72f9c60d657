// The stored fields of one rhythm line that its drawing and its display rows
// are made from, held as plain values. The store fills one from a line
// (Metronome::rhythmLineValues); the rhythm display and the display-string
// generator read it, so neither needs the store to run or to be tested.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Value.h"

namespace tickora {

struct RhythmLineValues {
    // One entry per note group (a count, or the four-entry array) and each
    // group's length in sixteenths.
    Value rateList;
    Value rateListNoteRates;
    int timeSignatureTop = 4;
    int timeSignatureBottom = 4;
    // One articulation bit set per note, and the two sticking lines.
    Value customAccents;
    Value customRudimentA;
    Value customRudimentB;
    // Reset types 0 to 5 of the sticking lines and of the accent line.
    int rudimentResetType = 0;
    int accentResetType = 0;
    // 0: the accents follow the stickings' resets.
    int detachedAccents = 0;
    // The sound slots: entry k is [sound index, volume, pan, ...].
    Value sounds;
    // The label of the nested-tuplet brackets of the line's preset ("" for none).
    std::string nestedTupletParentString;

    bool isEmpty() const { return rateList.size() == 0; }
};

}  // namespace tickora
