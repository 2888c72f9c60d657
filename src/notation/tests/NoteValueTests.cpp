/*
 * Tests for the note value tables: glyphs for beam joins, stand-alone note and rest glyphs with
 * their dot counts, rest glyphs inside and outside a beam, and conversion of raw integers into the
 * two note value enums. Each expectation is a fixed string compared against one lookup, so a
 * change to any table shows up here.
 */
#include <gtest/gtest.h>

#include "notation/Beam.h"
#include "notation/NoteOrRestElement.h"
#include "notation/NoteValue.h"
#include "NotationTestSupport.h"

namespace tickora::notation {
namespace {

using testing::U;

// Each case gives a left and right beam count and the glyph expected for that join; counts that
// are negative, above 4 or both zero give "?".
TEST(BeamGlyphTable, KeysGiveTheirCharactersAndUnknownKeysAQuestionMark) {
    struct Case {
        int left, right;
        std::string glyph;
    };
    const Case cases[] = {
        {2, 3, "\xC3\x94"},  // U+00D4, checked as bytes: stored rate lists carry them
        {0, 0, "?"},        {0, 1, U(0x00C8)}, {1, 0, U(0x00CC)}, {4, 4, U(0x00DF)},
        {5, 0, "?"},        {0, 5, "?"},       {-1, 1, "?"},
    };
    for (const auto& c : cases) EXPECT_EQ(beamGlyph(c.left, c.right), c.glyph) << c.left << "," << c.right;
}

// Notes use the lower-case family letter and rests the upper-case one, with "p"/"U" and "O"/"u"
// for the two shortest values. One dot adds "." and two dots add ",".
TEST(NoteValueGlyphs, StandAloneGlyphsFollowFamilyAndDots) {
    struct Case {
        NoteValueBase64 value;
        std::string note, rest;
        int dots;
    };
    const Case cases[] = {
        {NoteValueBase64::sixtyFourth, "p", "U", 0},
        {NoteValueBase64::thirtySecond, "O", "u", 0},
        {NoteValueBase64::dottedThirtySecond, "O.", "u.", 1},
        {NoteValueBase64::sixteenth, "s", "S", 0},
        {NoteValueBase64::dottedSixteenth, "s.", "S.", 1},
        {NoteValueBase64::doubleDottedSixteenth, "s,", "S,", 2},
        {NoteValueBase64::eighth, "e", "E", 0},
        {NoteValueBase64::dottedEighth, "e.", "E.", 1},
        {NoteValueBase64::doubleDottedEighth, "e,", "E,", 2},
        {NoteValueBase64::quarter, "q", "Q", 0},
        {NoteValueBase64::dottedQuarter, "q.", "Q.", 1},
        {NoteValueBase64::doubleDottedQuarter, "q,", "Q,", 2},
        {NoteValueBase64::half, "h", "H", 0},
        {NoteValueBase64::dottedHalf, "h.", "H.", 1},
        {NoteValueBase64::doubleDottedHalf, "h,", "H,", 2},
        {NoteValueBase64::whole, "w", "W", 0},
    };
    // The row count must match the full list of 64-based values, so adding a value without a row
    // here fails the test.
    ASSERT_EQ(std::size(cases), allNoteValuesBase64().size());
    for (const auto& c : cases) {
        EXPECT_EQ(standAloneGlyphs(c.value), (GlyphPair{c.note, c.rest})) << rawValue(c.value);
        EXPECT_EQ(dotCount(c.value), c.dots) << rawValue(c.value);
    }
}

// Each case gives a rest glyph used inside a beam and one used standing alone. Only some dotted
// short values have their own beamed glyph; the others come back as "!".
TEST(NoteValueGlyphs, RestsInsideAndOutsideBeams) {
    struct Case {
        NoteValueBase64 value;
        std::string beamed, standAlone;
    };
    const Case cases[] = {
        {NoteValueBase64::doubleDottedSixteenth, "!", "S,"},
        {NoteValueBase64::sixtyFourth, U(0x00E4), "U"},
        {NoteValueBase64::dottedThirtySecond, U(0x00E3), "u."},
        {NoteValueBase64::dottedSixteenth, U(0x00E2), "S."},
        {NoteValueBase64::dottedEighth, U(0x00E1), "E."},
        {NoteValueBase64::doubleDottedEighth, "!", "E,"},
        {NoteValueBase64::quarter, "!", "Q"},
    };
    // A middle beam with one beam on each side stands for "inside a beam"; a stand-alone beam with
    // zero beams stands for "outside".
    const BeamType beamed = BeamType::middle({1, 0}, {1, 0});
    for (const auto& c : cases) {
        EXPECT_EQ(NoteOrRestElement::glyphFor(c.value, beamed, true), c.beamed) << rawValue(c.value);
        EXPECT_EQ(NoteOrRestElement::glyphFor(c.value, BeamType::standAlone(0), true), c.standAlone);
    }
}

// Only raw integers that name a value convert; 0 and 5 give nothing, and raw 48 gives
// `dottedHalf`.
TEST(NoteValueRawValues, OnlyNamedValuesConvert) {
    EXPECT_FALSE(noteValueBase64FromRaw(5));
    EXPECT_FALSE(noteValueBase64FromRaw(0));
    EXPECT_EQ(noteValueBase64FromRaw(48), NoteValueBase64::dottedHalf);
    EXPECT_FALSE(noteValueBase16FromRaw(0));
    // In the 16-based enum raw −1 is the whole bar, which uses "|" for both note and rest.
    ASSERT_EQ(noteValueBase16FromRaw(-1), NoteValueBase16::wholeBar);
    EXPECT_EQ(standAloneGlyphs(NoteValueBase16::wholeBar), (GlyphPair{"|", "|"}));
    EXPECT_EQ(standAloneGlyphs(NoteValueBase16::doubleDottedQuarter), (GlyphPair{"q,", "Q,"}));
    EXPECT_EQ(standAloneGlyphs(NoteValueBase16::sixteenth), (GlyphPair{"s", "S"}));
    // Values compare by order, so an eighth sorts before its dotted form.
    EXPECT_TRUE(NoteValueBase64::eighth < NoteValueBase64::dottedEighth);
}

}  // namespace
}  // namespace tickora::notation
