// What the volume mixer shows of a preset: the 37 fader values by position, the
// positions it hides (letters the rhythms never play, the accent faders of
// rhythms without accents, rhythm 2's line faders while it is empty) and the
// titles of the letter faders. Read only: moving a fader is the mixer model's.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tickora {

class Preset;

struct MixerPresetValues {
    static constexpr int kFaderCount = 37;

    std::vector<int> volumes;  // kFaderCount values, index = fader position
    std::set<int> hidden;
    std::map<int, std::string> titles;

    // `master` 0-1 (above 1 reads as 1), `bigNumbersAlpha` 0-1.
    static MixerPresetValues read(const Preset& preset, float master, double bigNumbersAlpha);
};

}  // namespace tickora
