// The Italian tempo words, each with a typical tempo and a range of beats per
// minute. Raw values are fixed: they index the word lists of the tempo screens.
#pragma once

#include <optional>
#include <string>

namespace tickora {

enum class TempoWords : int {
    Larghissimo = 0,
    Grave,
    Largo,
    Lento,
    Larghetto,
    Adagio,
    Adagietto,
    Andante,
    Andantino,
    Andante_moderato,
    Moderato,
    Allegretto,
    Allegro_moderato,
    Allegro,
    Vivace,
    Vivacissimo,
    Allegrissimo,
    Presto,
    Prestissimo,
};

inline constexpr int kTempoWordCount = 19;
// The highest tempo the system plays.
inline constexpr int kHighestTempo = 2000;

// No word for a raw value outside 0 to 18.
std::optional<TempoWords> tempoWordFromRawValue(int rawValue);
// The word whose range holds the tempo; Moderato for a tempo outside 1 to 2000.
TempoWords tempoWordForTempo(int tempo);
// The case name with a blank for "_": "Andante moderato".
std::string displayName(TempoWords word);
// The tempo a tempo screen sets for the word.
int typicalTempo(TempoWords word);

}  // namespace tickora
