/*
 * Tests for the note or rest element and its helpers: the table that picks a note value for a
 * count of notes over a length, the defaults of a fresh element, how `withChanges` rebuilds the
 * glyph and merges its optional records, swing detection and delay in `SequencerInfo`, staff
 * offsets with flag, rest and head symbols, and beam counts taken from neighbouring elements. Each
 * test builds its elements directly, so no pattern or note group is involved.
 */
#include <gtest/gtest.h>

#include "notation/NoteOrRestElement.h"
#include "NotationTestSupport.h"

namespace tickora::notation {
namespace {

using testing::U;

// Each case gives a count of notes, the length in sixteenths they share and the raw note value
// expected; for example three notes over four sixteenths give raw 8, the triplet eighth.
TEST(SubdivisionNoteType, BandsMultiplesAndFallback) {
    struct Case {
        int count, length, expected;
    };
    const Case cases[] = {
        {3, 4, 8},   // triplet eighths
        {2, 3, 4},   // the 4...8 band fails its multiple test; odd length falls back to a sixteenth
        {2, 10, 8},  // the 16...32 band fails; even length not a multiple of 4
        {1, 4, 16},  // d = 16 belongs to the lower band
        {5, 4, 4},  {5, 5, 4}, {5, 3, 4}, {1, 3, 12}, {1, 7, 28}, {1, 14, 56}, {1, 16, 64}, {1, 5, 4},
        {4, 4, 4},  {6, 4, 4}, {8, 4, 2}, {16, 4, 1}, {32, 4, 1}, {1, 32, 64}, {1, 20, 16}, {1, 24, 32},
    };
    // The streamed count and length name the failing case, since many rows share one expectation.
    for (const auto& c : cases) {
        EXPECT_EQ(rawValue(NoteOrRestElement::subdivisionNoteType(c.count, c.length)), c.expected)
            << c.count << " over " << c.length;
    }
}

// A fresh element is a quarter note with an empty glyph, one snare voice and neither modifiers nor
// an attachment; the other tests start from this state.
TEST(NoteOrRestElement, DefaultElement) {
    NoteOrRestElement e;
    EXPECT_EQ(e.type, NoteValueBase64::quarter);
    EXPECT_EQ(e.noteNumber, 0);
    EXPECT_EQ(e.beamType, BeamType::standAlone(0));
    EXPECT_EQ(e.glyph, "");
    ASSERT_EQ(e.voices.size(), 1u);
    EXPECT_EQ(e.voices[0].instrument, Instrument(Instrument::Kind::snare));
    EXPECT_FALSE(e.modifiers);
    EXPECT_FALSE(e.tickoraAttachment);
}

// The glyph is set to "stale" by hand, so any call whose result still reads "stale" proves the
// glyph was not rebuilt.
TEST(NoteOrRestElement, WithChangesRecomputesGlyphOnlyForValueBeamOrRest) {
    NoteOrRestElement e;
    e.type = NoteValueBase64::sixteenth;
    e.beamType = BeamType::middle({2, 0}, {2, 0});
    e.glyph = "stale";

    // A change to the bar alone leaves the glyph untouched.
    EXPECT_EQ(e.withChanges({.bar = 3}).glyph, "stale");
    // Turning the element into a rest rebuilds the glyph with the sixteenth and the middle beam it
    // already has.
    EXPECT_EQ(e.withChanges({.isRest = true}).glyph, U(0x00E2));
    EXPECT_EQ(e.withChanges({.beamType = BeamType::standAlone(2)}).glyph, "s");
    // Type and beam given together are both used: the glyph is built from the new eighth and its
    // beam start, not from the old sixteenth.
    EXPECT_EQ(e.withChanges({.type = NoteValueBase64::eighth, .beamType = BeamType::beamStart({1, 0})}).glyph,
              U(0x00C8));
}

// The element starts with an accent modifier and an attachment that sets all three of its fields.
TEST(NoteOrRestElement, WithChangesMergesOrClearsOptionalRecords) {
    NoteOrRestElement e;
    e.modifiers = NoteModifiers{.accent = AccentType::strong};
    e.tickoraAttachment = TickoraAttachment{.accent = 1, .line1 = 3, .line2 = 5};

    auto merged = e.withChanges({.modifiers = NoteModifiers{.tie = Tie::tie},
                                 .tickoraAttachment = TickoraAttachment{.accent = 4096}});
    EXPECT_EQ(merged.modifiers, (NoteModifiers{.accent = AccentType::strong, .tie = Tie::tie}));
    EXPECT_EQ(merged.tickoraAttachment, (TickoraAttachment{4096, 3, 5}));

    // An optional that is present but empty clears that field, while a field left out of the
    // change, here the attachment, keeps its value.
    auto cleared =
        e.withChanges({.noteNumber = std::optional<int>(), .modifiers = std::optional<NoteModifiers>()});
    EXPECT_FALSE(cleared.noteNumber);
    EXPECT_FALSE(cleared.modifiers);
    EXPECT_TRUE(cleared.tickoraAttachment);

    // With no attachment to merge into, the given one is taken whole.
    NoteOrRestElement bare;
    EXPECT_EQ(bare.withChanges({.tickoraAttachment = TickoraAttachment{.line2 = 7}}).tickoraAttachment,
              (TickoraAttachment{.line2 = 7}));
}

TEST(SequencerInfo, SwingDetectionAndSwinging) {
    struct Case {
        double position;
        std::optional<SwingType> expected;
    };
    const Case cases[] = {{2.5, SwingType::offbeat8th},
                          {1.255, SwingType::offbeat16th},
                          {3.75, SwingType::offbeat16th},
                          {1.26, std::nullopt},
                          {2.0, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(SequencerInfo(c.position, 0.25, std::nullopt, true).swingable, c.expected) << c.position;
    }
    // A swing type passed in explicitly is kept as the swingable value.
    EXPECT_EQ(SequencerInfo(0.5, 0.5, SwingType::offbeat16th, true).swingable, SwingType::offbeat16th);
    // With only position and duration given, nothing is marked swingable.
    EXPECT_FALSE(SequencerInfo(0.5, 0.5).swingable);

    const SequencerInfo offbeat(0.5, 0.5, std::nullopt, true);
    // An amount of zero leaves the info unchanged.
    EXPECT_EQ(offbeat.swung(SwingType::offbeat8th, 0), offbeat);
    // A swing type that does not match the detected offbeat also leaves it unchanged, even with a
    // non-zero amount.
    EXPECT_EQ(offbeat.swung(SwingType::offbeat16th, 0.5), offbeat);
    // Eighth swing of 0.33 delays the offbeat by 0.33 × 0.5 = 0.165, giving position 0.665 and a
    // duration shortened to 0.5 − 0.165 = 0.335.
    const auto swung = offbeat.swung(SwingType::offbeat8th, 0.33);
    EXPECT_DOUBLE_EQ(swung.position, 0.665);
    EXPECT_DOUBLE_EQ(swung.duration, 0.335);
    // `offset` moves the position by the given amount: 0.5 + 2 = 2.5.
    EXPECT_DOUBLE_EQ(offbeat.offset(2).position, 2.5);
}

TEST(NoteOrRestElement, StaffOffsetsFlagsAndHeads) {
    NoteOrRestElement e;
    // With no voices, both the lowest and highest offsets fall back to 0.
    e.voices.clear();
    EXPECT_EQ(e.lowestNoteOffset(), 0);
    EXPECT_EQ(e.highestNoteOffset(), 0);
    e.voices = {NoteVoice(Instrument::Kind::hihat, false), NoteVoice(Instrument::Kind::kick, false)};
    // The highest note is the most negative offset (hihat, −5) and the lowest the most positive
    // (kick, 1).
    EXPECT_EQ(e.highestNoteOffset(), -5);
    EXPECT_EQ(e.lowestNoteOffset(), 1);
    EXPECT_EQ(e.noteHeadSymbol(e.voices[0]), ElementSymbol::noteX());
    // A melodic instrument's number is used as its staff offset.
    EXPECT_EQ(NoteVoice(Instrument::melodic(7), false).staffOffset(), 7);

    e.type = NoteValueBase64::eighth;
    EXPECT_EQ(e.flagGlyph(), "o");
    EXPECT_EQ(e.flagSymbol(), ElementSymbol::tail8());
    e.beamType = BeamType::beamStart({1, 0});
    // Once the eighth starts a beam it has no flag glyph, yet `flagSymbol` still reports the
    // eighth tail.
    EXPECT_FALSE(e.flagGlyph());
    EXPECT_EQ(e.flagSymbol(), ElementSymbol::tail8());
    e.isRest = true;
    // A rest has no flag symbol and uses the eighth rest symbol instead.
    EXPECT_FALSE(e.flagSymbol());
    EXPECT_EQ(e.restSymbol(), ElementSymbol::rest8());

    // Dots do not change the head: a dotted half still uses the half head. A whole note uses the
    // whole head and has no stem.
    e.type = NoteValueBase64::dottedHalf;
    EXPECT_EQ(e.noteHeadSymbol(e.voices[1]), ElementSymbol::noteHalf());
    e.type = NoteValueBase64::whole;
    EXPECT_EQ(e.noteHeadSymbol(e.voices[1]), ElementSymbol::noteWhole());
    EXPECT_FALSE(e.hasStem());
}

// Each helper element gets a type and its index in the group. The beam count calls take the
// previous and next element, with `nullptr` at either end of the group.
TEST(NoteOrRestElement, BeamCountsFromNeighbours) {
    auto note = [](NoteValueBase64 type, int index) {
        NoteOrRestElement e;
        e.type = type;
        e.elementIndexInNoteGroup = index;
        return e;
    };
    const auto eighth = note(NoteValueBase64::eighth, 0);
    const auto sixteenth = note(NoteValueBase64::sixteenth, 1);
    const auto last = note(NoteValueBase64::sixteenth, 2);
    // A sixteenth after an eighth shares one beam on its left and two on its right with the
    // following sixteenth.
    EXPECT_EQ(sixteenth.leftBeamCount(&eighth, &last), (BeamCount{1, 0}));
    EXPECT_EQ(sixteenth.rightBeamCount(&eighth, &last), (BeamCount{2, 0}));
    EXPECT_EQ(eighth.rightBeamCount(nullptr, &sixteenth), (BeamCount{1, 0}));
    EXPECT_EQ(last.leftBeamCount(&sixteenth, nullptr), (BeamCount{2, 0}));
    // The first element of a group has no left neighbour, so its left count is the empty default.
    EXPECT_EQ(eighth.leftBeamCount(nullptr, &sixteenth), (BeamCount{}));
}

}  // namespace
}  // namespace tickora::notation
