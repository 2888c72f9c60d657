// Note values: NoteValueBase64 measures a written value in sixty-fourth notes,
// NoteValueBase16 in sixteenths (the palette's and tempo labels' unit, with
// wholeBar = -1 standing for one bar of the current time signature). A raw value
// that names no case gives no value; nothing else here can fail.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tickora::notation {

enum class NoteValueBase64 : int {
    sixtyFourth = 1,
    thirtySecond = 2,
    dottedThirtySecond = 3,
    sixteenth = 4,
    dottedSixteenth = 6,
    doubleDottedSixteenth = 7,
    eighth = 8,
    dottedEighth = 12,
    doubleDottedEighth = 14,
    quarter = 16,
    dottedQuarter = 24,
    doubleDottedQuarter = 28,
    half = 32,
    dottedHalf = 48,
    doubleDottedHalf = 56,
    whole = 64,
};

enum class NoteValueBase16 : int {
    wholeBar = -1,
    sixteenth = 1,
    eighth = 2,
    dottedEighth = 3,
    quarter = 4,
    dottedQuarter = 6,
    doubleDottedQuarter = 7,
    half = 8,
    dottedHalf = 12,
    doubleDottedHalf = 14,
    whole = 16,
};

// A note and a rest glyph of the "Rhythms" font, UTF-8.
struct GlyphPair {
    std::string note;
    std::string rest;
    friend bool operator==(const GlyphPair&, const GlyphPair&) = default;
};

constexpr int rawValue(NoteValueBase64 v) {
    return static_cast<int>(v);
}
constexpr int rawValue(NoteValueBase16 v) {
    return static_cast<int>(v);
}

std::optional<NoteValueBase64> noteValueBase64FromRaw(long long raw);
std::optional<NoteValueBase16> noteValueBase16FromRaw(long long raw);

// All sixteen values in ascending order; the single- and double-dotted subsets.
const std::vector<NoteValueBase64>& allNoteValuesBase64();
const std::vector<NoteValueBase64>& singleDottedNoteValues();
const std::vector<NoteValueBase64>& doubleDottedNoteValues();

int dotCount(NoteValueBase64 v);
// Beams (or flags) the value takes: 4 for a 64th down to 1 for the eighths, 0 from a quarter up.
int beamCount(NoteValueBase64 v);
// Shorter than a quarter, so it can sit inside a beamed run.
bool isBeamable(NoteValueBase64 v);

// Base letter of the value's family plus "." or "," for one or two dots.
GlyphPair standAloneGlyphs(NoteValueBase64 v);
// wholeBar gives ("|", "|"); the others the glyphs of four times their raw value.
GlyphPair standAloneGlyphs(NoteValueBase16 v);

// Flag of an unbeamed note shorter than a quarter; none from a quarter up.
std::optional<std::string> flagGlyph(NoteValueBase64 v);
// A rest inside a beamed run: U+00E4, U+00E3, U+00E2 or U+00E1 for the plain
// and single-dotted short values, "!" for every other value.
std::string beamedRestGlyph(NoteValueBase64 v);

}  // namespace tickora::notation
