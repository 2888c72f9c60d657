// The sounds of a song of another metronome app, as its setlist reader gives
// them: for each of the song's two metronomes an accent-1, an accent-2 and a
// regular sound with their volumes. The reader fills this from its song record;
// a rhythm line takes one set with Metronome::setSoundsFromTempoAdvanceSong.
#pragma once

#include <cstdint>

namespace tickora {

struct TempoAdvanceSongSounds {
    struct SoundSet {
        std::int64_t accent1Sound = 0;
        double accent1Volume = 0;
        std::int64_t accent2Sound = 0;
        double accent2Volume = 0;
        std::int64_t regularSound = 0;
        double regularVolume = 0;
    };
    SoundSet firstMet;
    SoundSet secondMet;  // the keys ending in "_2"
};

}  // namespace tickora
