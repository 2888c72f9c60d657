/*
 * Builds the fixed lookup tables as fresh values on each call: scale names with their semitone
 * steps, konnakol chains grouped by length, and inclusive ranges of legacy sound numbers. The
 * scale rows are a static array turned into Value lists. The chain rows are rebuilt locally each
 * time. The setlist sound map is taken from the setlist reader.
 */
#include "main/state/GlobalTables.h"

#include <sstream>
#include <string>
#include <utility>

#include "store/TempoAdvanceSong.h"

namespace tickora {

namespace {

// Splits on whitespace and keeps each step as a string, so "0 2 4" gives ["0", "2", "4"] and an
// empty text gives an empty list.
Array semitones(const char* spaced) {
    Array out;
    std::istringstream in(spaced);
    std::string step;
    while (in >> step) out.emplace_back(step);
    return out;
}

Array chain(std::initializer_list<std::int64_t> sounds) {
    Array out;
    for (auto s : sounds) out.emplace_back(s);
    return out;
}

// Both ends are included, so 236 to 259 gives 24 numbers; a last below first gives an empty list.
std::vector<std::int64_t> range(std::int64_t first, std::int64_t last) {
    std::vector<std::int64_t> out;
    for (std::int64_t i = first; i <= last; ++i) out.push_back(i);
    return out;
}

}  // namespace

Array GlobalTables::scales() {
    // Static, so the row texts are set up once; the Value table is still rebuilt on every call.
    static const std::pair<const char*, const char*> rows[] = {
        {"OFF", ""},
        {"___", ""},
        {"Major", "0 2 4 5 7 9 11"},
        {"Major Pentatonic", "0 2 4 7 9"},
        {"Major Blues", "0 2 3 4 7 9"},
        {"Harmonic Major", "0 2 4 5 7 8 11"},
        {"Mixolydian mode", "0 2 4 5 7 9 10"},
        {"Klezmer", "0 1 4 5 7 8 10"},
        {"___", ""},
        {"Minor Pentatonic", "0 3 5 7 10"},
        {"Minor Blues", "0 3 5 6 7 10"},
        {"Japanese", "0 1 5 7 8"},
        {"___", ""},
        {"Minor", "0 2 3 5 7 8 10"},
        {"Harmonic Minor", "0 2 3 5 7 8 11"},
        {"Dorian Mode", "0 2 3 5 7 9 10"},
        {"South East Asian", "0 2 4 7 9"},
        {"___", ""},
        {"Acoustic", "0 2 4 6 7 9 10"},
        {"Aeolian (natural minor)", "0 2 3 5 7 8 10"},
        {"Algerian", "0 2 3 6 7 8 11"},
        {"Altered", "0 1 3 4 6 8 10"},
        {"Augmented", "0 3 4 7 8 11"},
        {"Bebop dominant", "0 2 4 5 7 9 10 11"},
        {"Dorian Mode", "0 2 3 5 7 9 10"},
        {"Double Harmonic", "0 1 4 5 7 8 11"},
        {"Enigmatic", "0 1 4 6 8 10 11"},
        {"Flamenco mode", "0 1 4 5 7 8 11"},
        {"Gypsy", "0 2 3 6 7 8 10"},
        {"Half Diminished", "0 2 3 5 6 8 10"},
        {"Hirajoshi", "0 4 6 7 11"},
        {"Hungarian Gypsy", "0 2 3 6 7 8 11"},
        {"Hungarian Minor", "0 2 3 6 7 8 11"},
        {"In scale", "0 1 5 7 8"},
        {"Insen scale", "0 1 5 7 10"},
        {"Ionian mode", "0 2 4 5 7 9 11"},
        {"Istrian", "0 1 3 4 6 7"},
        {"Iwato", "0 1 5 6 10"},
        {"Locrian mode", "0 1 3 5 6 8 10"},
        {"Lydian augmented", "0 2 4 6 8 9 11"},
        {"Lydian mode", "0 2 4 6 7 9 11"},
        {"Major bebop", "0 2 4 5 7 8 9 11"},
        {"Major Locrian", "0 2 4 5 6 8 10"},
        {"Melodic Minor", "0 2 3 5 7 9 11"},
        {"Neapolitan Major", "0 1 3 5 7 9 11"},
        {"Neapolitan Minor", "0 1 3 5 7 8 11"},
        {"Octatonic", "0 2 3 5 6 8 9 11"},
        {"Persian", "0 1 4 5 6 8 11"},
        {"Pfluke", "0 2 3 6 7 9 11"},
        {"Phrygian dominant", "0 1 4 5 7 8 10"},
        {"Phrygian mode", "0 1 3 5 7 8 10"},
        {"Prometheus", "0 2 4 6 9 10"},
        {"Tritone", "0 1 4 6 7 10"},
        {"Ukranian Dorian", "0 2 3 6 7 9 10"},
        {"Whole tone", "0 2 4 6 8 10"},
        {"Yo", "0 3 5 7 10"},
    };
    Array table;
    // Each row becomes a two-element list, name then steps; the heading and separator rows get
    // empty step lists.
    for (const auto& [name, steps] : rows) table.emplace_back(Array{Value(name), Value(semitones(steps))});
    return table;
}

Array GlobalTables::defaultKonnakolChains() {
    // rows[k - 1] holds the chains of length k for k from 1 to 9, each chain being k sound numbers
    // long.
    const std::vector<Array> rows[] = {
        {chain({0})},
        {chain({0, 8})},
        {chain({0, 10, 2}), chain({24, 10, 0}), chain({38, 32, 20})},
        {chain({0, 8, 24, 34}), chain({0, 8, 44, 40}), chain({0, 6, 24, 38}), chain({10, 0, 2, 6})},
        {chain({0, 8, 0, 10, 2}), chain({0, 4, 10, 40, 48})},
        {chain({0, 8, 0, 8, 24, 34}), chain({0, 10, 0, 24, 10, 2})},
        {chain({0, 10, 2, 0, 8, 24, 34}), chain({0, 8, 24, 34, 0, 10, 2}), chain({0, 6, 24, 38, 0, 6, 2})},
        {chain({0, 8, 24, 34, 0, 8, 44, 40})},
        {chain({0, 8, 24, 34, 0, 8, 0, 10, 2}), chain({0, 8, 0, 10, 2, 0, 8, 24, 34})},
    };
    Array table;
    for (std::int64_t k = 1; k <= 16; ++k) {
        Array chains;
        // Lengths 10 to 16 have no default chains and get an empty list, so the table always has
        // 16 rows, keyed by the decimal text of k.
        if (k <= 9)
            for (const auto& c : rows[k - 1]) chains.emplace_back(c);
        table.emplace_back(Array{Value(std::to_string(k)), Value(std::move(chains))});
    }
    return table;
}

std::vector<std::int64_t> GlobalTables::oldBassNoteIndexes() {
    return range(236, 259);
}

std::vector<std::int64_t> GlobalTables::oldKeysNoteIndexes() {
    return range(261, 284);
}

std::vector<std::int64_t> GlobalTables::tempoAdvanceEquivalentSoundMap() {
    // One table: the setlist reader's.
    return TempoAdvanceSong::tempoAdvanceEquivalentSoundMap();
}

}  // namespace tickora
