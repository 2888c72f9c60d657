/*
 * Turns raw integers into the two note-value enumerations, lists the base-64 values, and derives
 * from each value its dot count, beam count and "Rhythms" font glyphs. Every glyph choice first
 * reduces a value to its undotted family, so one case per family picks the letters and the dot
 * count only adds a suffix. The base-16 glyphs reuse the base-64 table by scaling the raw value by
 * four. The only state is the value lists, each built once on first use.
 */
#include "notation/NoteValue.h"

#include "notation/GlyphText.h"
#include "platform/DevLog.h"

namespace tickora::notation {

// Accepts exactly the raw values of the enumeration's cases; anything else, such as 0, 5 or a
// negative number, gives no value. Taking long long lets out-of-range input be rejected before any
// narrowing.
std::optional<NoteValueBase64> noteValueBase64FromRaw(long long raw) {
    switch (raw) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 6:
        case 7:
        case 8:
        case 12:
        case 14:
        case 16:
        case 24:
        case 28:
        case 32:
        case 48:
        case 56:
        case 64:
            return static_cast<NoteValueBase64>(raw);
        default:
            return std::nullopt;
    }
}

// Like the base-64 check, except that -1 is also accepted, as wholeBar.
std::optional<NoteValueBase16> noteValueBase16FromRaw(long long raw) {
    switch (raw) {
        case -1:
        case 1:
        case 2:
        case 3:
        case 4:
        case 6:
        case 7:
        case 8:
        case 12:
        case 14:
        case 16:
            return static_cast<NoteValueBase16>(raw);
        default:
            return std::nullopt;
    }
}

const std::vector<NoteValueBase64>& allNoteValuesBase64() {
    // Built on the first call and kept for the program's life; the order is ascending, matching
    // the enumeration.
    static const std::vector<NoteValueBase64> values = [] {
        std::vector<NoteValueBase64> list;
        for (int raw : {1, 2, 3, 4, 6, 7, 8, 12, 14, 16, 24, 28, 32, 48, 56, 64}) {
            list.push_back(static_cast<NoteValueBase64>(raw));
        }
        return list;
    }();
    return values;
}

const std::vector<NoteValueBase64>& singleDottedNoteValues() {
    static const std::vector<NoteValueBase64> values{
        NoteValueBase64::dottedThirtySecond, NoteValueBase64::dottedSixteenth, NoteValueBase64::dottedEighth,
        NoteValueBase64::dottedQuarter, NoteValueBase64::dottedHalf};
    return values;
}

const std::vector<NoteValueBase64>& doubleDottedNoteValues() {
    static const std::vector<NoteValueBase64> values{
        NoteValueBase64::doubleDottedSixteenth, NoteValueBase64::doubleDottedEighth,
        NoteValueBase64::doubleDottedQuarter, NoteValueBase64::doubleDottedHalf};
    return values;
}

// A single dot adds half the base, so 3, 6, 12, 24 and 48 are 1.5 times 2, 4, 8, 16 and 32. A
// double dot adds three quarters, so 7, 14, 28 and 56 are 1.75 times 4, 8, 16 and 32.
int dotCount(NoteValueBase64 v) {
    switch (rawValue(v)) {
        case 3:
        case 6:
        case 12:
        case 24:
        case 48:
            return 1;
        case 7:
        case 14:
        case 28:
        case 56:
            return 2;
        default:
            return 0;
    }
}

// Dotted values take their family's count, so a dotted sixteenth (6) has two beams, like a
// sixteenth (4).
int beamCount(NoteValueBase64 v) {
    switch (rawValue(v)) {
        case 1:
            return 4;
        case 2:
        case 3:
            return 3;
        case 4:
        case 6:
        case 7:
            return 2;
        case 8:
        case 12:
        case 14:
            return 1;
        default:
            return 0;
    }
}

bool isBeamable(NoteValueBase64 v) {
    return beamCount(v) > 0;
}

namespace {

// The family of a value: its undotted base.
NoteValueBase64 baseValue(NoteValueBase64 v) {
    // Whole, and any raw value not listed, falls to the default.
    switch (rawValue(v)) {
        case 1:
            return NoteValueBase64::sixtyFourth;
        case 2:
        case 3:
            return NoteValueBase64::thirtySecond;
        case 4:
        case 6:
        case 7:
            return NoteValueBase64::sixteenth;
        case 8:
        case 12:
        case 14:
            return NoteValueBase64::eighth;
        case 16:
        case 24:
        case 28:
            return NoteValueBase64::quarter;
        case 32:
        case 48:
        case 56:
            return NoteValueBase64::half;
        default:
            return NoteValueBase64::whole;
    }
}

}  // namespace

GlyphPair standAloneGlyphs(NoteValueBase64 v) {
    GlyphPair pair;
    switch (baseValue(v)) {
        case NoteValueBase64::sixtyFourth:
            pair = {"p", "U"};
            break;
        case NoteValueBase64::thirtySecond:
            pair = {"O", "u"};
            break;
        case NoteValueBase64::sixteenth:
            pair = {"s", "S"};
            break;
        case NoteValueBase64::eighth:
            pair = {"e", "E"};
            break;
        case NoteValueBase64::quarter:
            pair = {"q", "Q"};
            break;
        case NoteValueBase64::half:
            pair = {"h", "H"};
            break;
        default:
            pair = {"w", "W"};
            break;
    }
    // For example, a dotted eighth (12) is in the eighth family, giving "e" and "E", then "e." and
    // "E."; a double-dotted quarter (28) gives "q," and "Q,".
    const int dots = dotCount(v);
    if (dots > 0) {
        const char* suffix = dots == 1 ? "." : ",";
        pair.note += suffix;
        pair.rest += suffix;
    }
    return pair;
}

GlyphPair standAloneGlyphs(NoteValueBase16 v) {
    // Handled first because four times -1 names no base-64 value.
    if (v == NoteValueBase16::wholeBar) return {"|", "|"};
    // Each other declared case scales to a base-64 case, e.g. dottedQuarter 6 becomes 24, so the
    // fallback below is met only by a value outside the declared cases.
    auto base64 = noteValueBase64FromRaw(4LL * rawValue(v));
    if (!base64) {
        DevLog::write("Can't find glyph for NoteValueBase16");
        return {"?", "?"};
    }
    return standAloneGlyphs(*base64);
}

std::optional<std::string> flagGlyph(NoteValueBase64 v) {
    // Dotted values share their family's flag, e.g. a dotted sixteenth takes "T".
    switch (baseValue(v)) {
        case NoteValueBase64::sixtyFourth:
            return "[";
        case NoteValueBase64::thirtySecond:
            return "R";
        case NoteValueBase64::sixteenth:
            return "T";
        case NoteValueBase64::eighth:
            return "o";
        default:
            return std::nullopt;
    }
}

std::string beamedRestGlyph(NoteValueBase64 v) {
    // Single-dotted values share their base's code point, e.g. 12 takes the eighth's; the
    // double-dotted 7 and 14 fall to the default along with the longer values.
    switch (rawValue(v)) {
        case 1:
            return utf8(0x00E4);
        case 2:
        case 3:
            return utf8(0x00E3);
        case 4:
        case 6:
            return utf8(0x00E2);
        case 8:
        case 12:
            return utf8(0x00E1);
        default:
            return "!";
    }
}

}  // namespace tickora::notation
