// The song edit sheet's rules, without widgets: the time-signature choices it
// offers, what it starts from, and the song it hands back on "Done" (only the
// main time signature changes; every other field goes back as it came).
#pragma once

#include <vector>

#include "songs/model/TranscribedSong.h"

namespace tickora {

struct SongEditChoices {
    int timeSigTop = 4;
    int timeSigBottom = 4;

    // 4 over 4, or the song's own time signature (even one outside the choices,
    // which "Done" then keeps as it was).
    static SongEditChoices forSong(const TranscribedSong& song);
    static std::vector<int> topChoices();     // 1 to 30
    static std::vector<int> bottomChoices();  // 2, 4, 8, 16

    // The song with the chosen time signature; values below 1 become 1.
    TranscribedSong applied(TranscribedSong song) const;
};

}  // namespace tickora
