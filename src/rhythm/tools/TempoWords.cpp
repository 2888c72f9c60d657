/*
 * Maps tempos to Italian tempo words through one table that gives each word a typical tempo and
 * the lowest tempo of its range, and converts raw numbers into words.
 */
#include "rhythm/tools/TempoWords.h"

#include <array>

namespace tickora {

namespace {

struct TempoWordRow {
    const char* name;
    int typicalTempo;
    int lowestTempo;  // each range ends where the next begins
};

// Rows are in the enum's order with rising lowest tempos; the lookup below depends on that order.
constexpr std::array<TempoWordRow, kTempoWordCount> kRows = {{
    {"Larghissimo", 12, 1},
    {"Grave", 32, 25},
    {"Largo", 42, 40},
    {"Lento", 52, 45},
    {"Larghetto", 63, 60},
    {"Adagio", 69, 67},
    {"Adagietto", 72, 72},
    {"Andante", 78, 76},
    {"Andantino", 84, 80},
    {"Andante moderato", 100, 92},
    {"Moderato", 108, 108},
    {"Allegretto", 112, 112},
    {"Allegro moderato", 116, 116},
    {"Allegro", 138, 120},
    {"Vivace", 160, 156},
    {"Vivacissimo", 174, 172},
    {"Allegrissimo", 176, 175},
    {"Presto", 184, 177},
    {"Prestissimo", 200, 200},
}};

}  // namespace

std::optional<TempoWords> tempoWordFromRawValue(int rawValue) {
    // Only 0 to kTempoWordCount - 1 are valid words.
    if (rawValue < 0 || rawValue >= kTempoWordCount) return std::nullopt;
    return static_cast<TempoWords>(rawValue);
}

TempoWords tempoWordForTempo(int tempo) {
    // Tempos below 1 or above kHighestTempo give Moderato.
    if (tempo < 1 || tempo > kHighestTempo) return TempoWords::Moderato;
    int word = 0;
    // Moves forward while the tempo reaches the next row's lowest. Example: 110 passes Moderato
    // (108) but not Allegretto (112), and 30 stops at Grave.
    while (word + 1 < kTempoWordCount && tempo >= kRows[static_cast<std::size_t>(word + 1)].lowestTempo)
        ++word;
    return static_cast<TempoWords>(word);
}

std::string displayName(TempoWords word) {
    // The word must be a valid enumerator, since the table index is not checked.
    return kRows[static_cast<std::size_t>(word)].name;
}

int typicalTempo(TempoWords word) {
    return kRows[static_cast<std::size_t>(word)].typicalTempo;
}

}  // namespace tickora
