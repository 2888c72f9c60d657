// The fixed tables of the global state: the scales that the scale picker and
// the melodic keyboard offer, the default konnakol chains, and the legacy sound
// numbers that old rhythm lines and imported setlists still carry.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Value.h"

namespace tickora {

struct GlobalTables {
    // 56 rows [name, [semitones as decimal strings]]; an empty list is a heading
    // ("OFF") or a separator ("___"). Lines store indexes into it: the order is data.
    static Array scales();
    // Rows ["k", [chains of k konnakol sound numbers]] for k = 1 to 16.
    static Array defaultKonnakolChains();
    // The melodic bass (236-259) and keys (261-284) sounds as old lines numbered them.
    static std::vector<std::int64_t> oldBassNoteIndexes();
    static std::vector<std::int64_t> oldKeysNoteIndexes();
    // Sound numbers of the other metronome's setlists, in its order: 428-469, then 0, 72, 85.
    static std::vector<std::int64_t> tempoAdvanceEquivalentSoundMap();
};

}  // namespace tickora
