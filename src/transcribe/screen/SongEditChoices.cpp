/*
 * Seeds the edit sheet's time-signature picks from a song, lists the values the pickers offer, and
 * writes the picks back into a copy of the song.
 */
#include "transcribe/screen/SongEditChoices.h"

namespace tickora {

SongEditChoices SongEditChoices::forSong(const TranscribedSong& song) {
    SongEditChoices choices;
    // A song without a time signature keeps the 4 over 4 defaults.
    if (song.timeSig) {
        choices.timeSigTop = song.timeSig->top;
        choices.timeSigBottom = song.timeSig->bottom;
    }
    return choices;
}

std::vector<int> SongEditChoices::topChoices() {
    std::vector<int> values;
    for (int top = 1; top <= 30; ++top) values.push_back(top);
    return values;
}

std::vector<int> SongEditChoices::bottomChoices() { return {2, 4, 8, 16}; }

TranscribedSong SongEditChoices::applied(TranscribedSong song) const {
    song.timeSig = notation::TimeSignature(timeSigTop, timeSigBottom);
    return song;
}

}  // namespace tickora
