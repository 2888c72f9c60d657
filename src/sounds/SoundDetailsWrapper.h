// The fixed table of sound details by system index. Indexes it does not name
// get the plain record: the index itself, count 1, not spoken, not a stroke.
#pragma once

#include <string>
#include <vector>

#include "platform/Value.h"
#include "sounds/SoundDetails.h"

namespace tickora::sounds {

class SoundDetailsWrapper {
  public:
    // The dictionary form, for the engine and the rhythm line.
    static Dictionary getDetailsOfSoundIndex(int systemIndex);
    // The record, for the rhythm-pattern bridge.
    static SoundDetails soundDetailsOfSoundIndex(int systemIndex);

    // "1 " to "9 ", then the sticking font's symbols for 10 to 20, each with a blank.
    static const std::vector<std::string>& countSymbols();
    // The spoken-count sample a drawn count symbol stands for ("ϼ" is "voice_10",
    // "l" is "voice_let"), through the count glyphs and the voice-count table;
    // empty for a symbol that is no spoken count. Surrounding blanks are ignored.
    static std::string voiceSampleNameForSymbol(const std::string& symbol);
};

}  // namespace tickora::sounds
