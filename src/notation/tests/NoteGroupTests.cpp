/*
 * Checks how NoteGroup turns a run of steps over a length in sixteenths into written elements,
 * tuplets, glyphs, positions, identity hashes and derived flags. Written values count in
 * sixty-fourths, so 4 is a sixteenth, 16 a quarter and 64 a whole note, and rests are negative.
 * Elements carry subdivision, note and element indexes plus positions in quarter notes, which
 * renumbered and barRelative then offset to place a group in a larger pattern. Copies share their
 * tuplet object until rebuildElements makes a new one.
 */
#include <gtest/gtest.h>

#include "notation/NoteGroup.h"
#include "NotationTestSupport.h"
#include "platform/DevLog.h"

namespace tickora::notation {
namespace {

using testing::groupFrom;
using testing::statesOf;
using testing::U;
using testing::writtenValues;

struct WrittenCase {
    std::string states;
    int length;
    std::vector<int> values;  // rests negative
    std::optional<std::string> tupletLabel;
    // The tuplet ratio expected as actual:normal, checked only when a label is given.
    int actual = 0, normal = 0;
    bool showLine = false;
    std::vector<std::string> glyphs;  // empty: not checked
};

TEST(NoteGroup, WritesElementsTupletsAndGlyphs) {
    const WrittenCase cases[] = {
        {"n~nn", 4, {8, 4, 4}, std::nullopt, 0, 0, false, {U(0xC8), U(0xCE), U(0xD1)}},
        {"nnnnn", 3, {4, 4, 4, 4, 4}, "5:3", 5, 3, false, {}},
        {"nnnnnn", 4, {4, 4, 4, 4, 4, 4}, "6", 6, 4, false, {}},
        {"nnn~nn", 4, {4, 4, 8, 4, 4}, "3", 3, 2, false, {}},  // one held step halves 6:4 to 3:2
        {"n~~~~", 5, {16, -4}, std::nullopt, 0, 0, false, {"q", "S"}},
        {"nnn", 4, {8, 8, 8}, "3", 3, 2, false, {U(0xC8), U(0xCD), U(0xCC)}},
        {"n~n", 4, {16, 8}, "3", 3, 2, true, {"q", "e"}},  // a quarter has no beam to show the grouping
        {"nnnn", 4, {4, 4, 4, 4}, std::nullopt, 0, 0, false, {U(0xC9), U(0xD3), U(0xD3), U(0xD1)}},
        {"rn", 4, {-8, 8}, std::nullopt, 0, 0, false, {"E", "e"}},
        {"nrnn", 4, {4, -4, 4, 4}, std::nullopt, 0, 0, false, {U(0xC9), U(0xE2), U(0xCE), U(0xD1)}},
        {"n~nnn", 4, {8, 4, 4, 4}, "5", 5, 4, false, {}},
        {"nnnnnnn", 4, {4, 4, 4, 4, 4, 4, 4}, "7", 7, 4, false, {}},
        {"n~~n~~", 4, {8, 8}, std::nullopt, 0, 0, false, {U(0xC8), U(0xCC)}},  // collapsed
        {"n", 16, {64}, std::nullopt, 0, 0, false, {"w"}},
        {"n", 3, {12}, std::nullopt, 0, 0, false, {"e."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.states + " over " + std::to_string(c.length));
        const NoteGroup group = groupFrom(c.states, c.length);
        EXPECT_EQ(writtenValues(group), c.values);
        if (c.tupletLabel) {
            ASSERT_TRUE(group.tuplet());
            EXPECT_EQ(group.tuplet()->label(), c.tupletLabel);
            EXPECT_EQ(group.tuplet()->actualNotes(), c.actual);
            EXPECT_EQ(group.tuplet()->normalNotes(), c.normal);
            EXPECT_EQ(group.tuplet()->showLine(), c.showLine);
        } else {
            EXPECT_FALSE(group.tuplet());
        }
        if (!c.glyphs.empty()) {
            EXPECT_EQ(group.stringRendering(), c.glyphs);
        }
    }
}

TEST(NoteGroup, HeldNoteTooLongForOneValueEndsInARest) {
    const NoteGroup group = groupFrom("n~~~~", 5);
    EXPECT_EQ(group.subdivisionNoteType(), NoteValueBase64::sixteenth);
    // Five held sixteenths have no single written value, so the fifth step is turned into a rest.
    EXPECT_EQ(statesOf(group), "n~~~r");
    EXPECT_EQ(group.subdivisions()[0].noteLength(), 4);
    // The note spans four steps, and the rest step reports a length of -1.
    EXPECT_EQ(group.subdivisions()[4].noteLength(), -1);
}

TEST(NoteGroup, CollapsedGroupIndexesItsOwnSubdivisions) {
    const NoteGroup group = groupFrom("n~~n~~", 4);
    ASSERT_EQ(group.noteOrRestElements().size(), 2u);
    EXPECT_EQ(group.noteOrRestElements()[0].subdivisionIndex, 0);
    // "n~~n~~" is written as two eighths over six steps, so the second element starts at step 3
    // and spans three steps.
    EXPECT_EQ(group.noteOrRestElements()[1].subdivisionIndex, 3);
    EXPECT_EQ(group.noteOrRestElements()[1].lengthInSubdivisions, 3);
    // Positions count quarter notes: step 3 of 6 in a one-quarter group is at 0.5, and the eighth
    // lasts 0.5.
    EXPECT_DOUBLE_EQ(group.noteOrRestElements()[1].sequencerInfo.position, 0.5);
    EXPECT_DOUBLE_EQ(group.noteOrRestElements()[1].sequencerInfo.duration, 0.5);
}

TEST(NoteGroup, ElementsCarryNumberingPositionsAndAttachments) {
    auto subs = testing::subdivisionsFrom("nrnn");
    subs[2].setTickoraAttachment(TickoraAttachment{.accent = 1, .line1 = 3});
    const NoteGroup group(subs, 4);
    const auto& e = group.noteOrRestElements();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].noteNumber, 0);
    // Rests get no note number, so the third element is note 1.
    EXPECT_FALSE(e[1].noteNumber);
    EXPECT_EQ(e[2].noteNumber, 1);
    EXPECT_EQ(e[3].elementIndexInNoteGroup, 3);
    // The fourth sixteenth of a one-quarter group starts at 0.75.
    EXPECT_DOUBLE_EQ(e[3].sequencerInfo.position, 0.75);
    EXPECT_EQ(e[2].tickoraAttachment, (TickoraAttachment{.accent = 1, .line1 = 3}));
    // Only the note with an attachment contributes to accents. The indices list the elements that
    // are notes, skipping the rest at 1.
    EXPECT_EQ(group.accents(), std::vector<std::int64_t>{1});
    EXPECT_EQ(group.noteIndices(), (std::vector<int>{0, 2, 3}));
}

TEST(NoteGroup, IdentityHashesIgnoreIdsAndFollowTheFixedRule) {
    struct Case {
        std::string states;
        std::int64_t visual;
    };
    // The values that the compound rating recognises.
    const Case cases[] = {
        {"nnnnnn", -9074266380448162371LL},
        {"nnnnnnnn", -7515762420763173625LL},
        {"nnnnn~~~", 431997895345215428LL},
        {"n~~~nnnn", 432156533078179268LL},
    };
    // These values must stay fixed, because the compound rating matches on them.
    for (const auto& c : cases)
        EXPECT_EQ(groupFrom(c.states, 4).idUniqueToNoteRestVisual(), c.visual) << c.states;

    const NoteGroup a = groupFrom("nn", 4);
    const NoteGroup b = groupFrom("nn", 4);
    const NoteGroup collapsed = groupFrom("n~~n~~", 4);  // also two eighths
    EXPECT_NE(a.id(), b.id());
    EXPECT_EQ(a.idUniqueToNoteRestVisual(), b.idUniqueToNoteRestVisual());
    EXPECT_EQ(a.idUniqueToNoteRestAndSubdivisionCombo(), b.idUniqueToNoteRestAndSubdivisionCombo());
    // Both groups are written as two eighths, so their visual hashes match, while the step-level
    // hash tells the step counts apart.
    EXPECT_EQ(a.idUniqueToNoteRestVisual(), collapsed.idUniqueToNoteRestVisual());
    EXPECT_NE(a.idUniqueToNoteRestAndSubdivisionCombo(), collapsed.idUniqueToNoteRestAndSubdivisionCombo());
}

TEST(NoteGroup, RestsAllowedOnlyFromTwoVisibleRests) {
    EXPECT_FALSE(groupFrom("nrnn", 4).allowRests());
    // One visible rest leaves rests off; two switch them on.
    EXPECT_TRUE(groupFrom("nrnr", 4).allowRests());
}

TEST(NoteGroup, CopiesShareTheTupletUntilARebuild) {
    NoteGroup group = groupFrom("nnn", 4);
    NoteGroup copy = group;
    copy.tuplet()->setLabel("three");
    EXPECT_EQ(group.tuplet()->label(), "three");
    copy.rebuildElements();
    // rebuildElements gives the copy its own tuplet, with the default label "3", while the
    // original keeps the edited label.
    EXPECT_NE(copy.tuplet(), group.tuplet());
    EXPECT_EQ(copy.tuplet()->label(), "3");
    EXPECT_EQ(group.tuplet()->label(), "three");
}

TEST(NoteGroup, DerivedValues) {
    const NoteGroup triplet = groupFrom("nnn", 4);
    EXPECT_TRUE(triplet.isTriplet());
    EXPECT_TRUE(triplet.isTripletBased());
    EXPECT_FALSE(triplet.isEvenlySubdivided());
    EXPECT_TRUE(triplet.isTuplet());
    EXPECT_FALSE(triplet.isEmptyTuplet());
    EXPECT_TRUE(groupFrom("rrr", 4).isEmptyTuplet());
    EXPECT_TRUE(groupFrom("nnnnnn", 4).isSextuplet());
    EXPECT_TRUE(groupFrom("nnn", 6).isEvenlySubdivided());
    EXPECT_FALSE(groupFrom("nnnn", 4).isEvenlySubdivided(true));
    EXPECT_TRUE(groupFrom("nn", 4).isEvenlySubdivided(true));
    EXPECT_FALSE(NoteGroup().isEvenlySubdivided());
    EXPECT_TRUE(groupFrom("n~~n", 4).hasDottedNote());
    EXPECT_TRUE(groupFrom("n~~n", 4).hasElement(3));
    EXPECT_FALSE(groupFrom("n~~n", 4).hasElement(1));
    EXPECT_TRUE(groupFrom("n~nn", 4).isDisplaceable());
    EXPECT_FALSE(groupFrom("nnnn", 4).isDisplaceable());
    EXPECT_EQ(groupFrom("nnnn", 4).shortestNoteValue(), NoteValueBase64::sixteenth);
    EXPECT_FALSE(NoteGroup().shortestNoteValue());

    const NoteGroup mixed = groupFrom("n~r", 4);
    EXPECT_EQ(mixed.singleNoteGlyph(), "e");
    EXPECT_EQ(mixed.glyph(mixed.subdivisions()[1]), "~");
    EXPECT_EQ(mixed.glyph(mixed.subdivisions()[2]), "E");
    EXPECT_EQ(NoteGroup::isTuplet(2, 4, NoteValueBase64::eighth), false);
    // Two steps fill 4 sixteenths as eighths. As sixteenths they would cover only 2, so that
    // reading is a tuplet.
    EXPECT_EQ(NoteGroup::isTuplet(2, 4, NoteValueBase64::sixteenth), true);
    EXPECT_FALSE(NoteGroup::subdivisionNoteType({}, 4));
    // No steps, or a length of 0, gives no step unit.
    EXPECT_FALSE(NoteGroup::subdivisionNoteType(testing::subdivisionsFrom("n"), 0));
}

TEST(NoteGroup, EmptyGroupDefaults) {
    const NoteGroup empty;
    EXPECT_EQ(empty.stringRendering(), std::vector<std::string>{"?"});
    // A group with no steps renders "?", reports a dotted half as its step unit and rates as
    // custom.
    EXPECT_EQ(empty.subdivisionNoteType(), NoteValueBase64::dottedHalf);
    EXPECT_EQ(empty.complexity(), NoteGroupComplexity::custom);
    const NoteGroup fromNothing = NoteGroup::fromNoteLengths({}, 4);
    EXPECT_EQ(fromNothing.numberOfSubdivisions(), 0);
}

TEST(NoteGroup, FromNoteLengthsExpandsEntries) {
    const NoteGroup group = NoteGroup::fromNoteLengths({2, -2}, 4);
    // Each entry is one step plus held steps for the rest of its length. A negative entry starts
    // with a rest, so {2, -2} gives "n~r~".
    EXPECT_EQ(statesOf(group), "n~r~");
    EXPECT_EQ(writtenValues(group), (std::vector<int>{8, -8}));
    const NoteGroup held = NoteGroup::fromNoteLengths({1, 3}, 4);
    EXPECT_EQ(held.subdivisions()[2].id(), held.subdivisions()[3].id());  // copies of one held step
    // A zero entry adds no steps.
    EXPECT_EQ(statesOf(NoteGroup::fromNoteLengths({1, 0, 1}, 2)), "nn");
}

TEST(NoteGroup, RenumberedAndBarRelativeCopies) {
    const NoteGroup group = groupFrom("nrnn", 4);
    // The offsets go to subdivision indexes (1 becomes 9), element indexes in the pattern (1
    // becomes 6) and note numbers (note 1 becomes 4). The group keeps its id.
    const NoteGroup renumbered = group.renumbered(8, 5, 3);
    const auto& e = renumbered.noteOrRestElements();
    EXPECT_EQ(e[1].subdivisionIndex, 9);
    EXPECT_EQ(e[1].elementIndexInRhythmPattern, 6);
    EXPECT_FALSE(e[1].noteNumber);
    EXPECT_EQ(e[2].noteNumber, 4);
    EXPECT_EQ(renumbered.id(), group.id());

    const NoteGroup shifted = group.barRelative(1.0, true);
    const auto& s = shifted.noteOrRestElements();
    // Positions shift by the given 1.0 quarters, so the second sixteenth sits at 1.25.
    EXPECT_DOUBLE_EQ(s[1].sequencerInfo.position, 1.25);
    EXPECT_FALSE(s[0].sequencerInfo.swingable);
    EXPECT_EQ(s[1].sequencerInfo.swingable, SwingType::offbeat16th);
    // With swing on, the note on the beat is not swingable, the second sixteenth is an offbeat
    // sixteenth and the eighth offbeat is an offbeat eighth. Passing false turns swing off for
    // every element.
    EXPECT_EQ(s[2].sequencerInfo.swingable, SwingType::offbeat8th);
    EXPECT_FALSE(group.barRelative(1.0, false).noteOrRestElements()[2].sequencerInfo.swingable);
}

TEST(NoteGroup, Description) {
    // The expected text pins the exact layout, including the ")" that follows the rendering list.
    EXPECT_EQ(groupFrom("rn", 4).description(),
              "NoteGroup:\n  numberOfSubdivisions: 2\n  noteGroupLengthIn16ths: 4\n  stringRendering: "
              "[\"E\", \"e\"]\n)"
              "[0] index: 0, length: 8, isRest: true\n[1] index: 1, length: 8, isRest: false");
}

}  // namespace
}  // namespace tickora::notation
