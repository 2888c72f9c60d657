/*
 * Exercises the editing methods of NoteGroup: toggling, splitting, inverting, double and half
 * time, displacement, quintuplet and septuplet reading, and disallowing rests. Each test builds a
 * group from a step string, calls one edit, and reads back the states, the written values or the
 * attachments. The results show that edits rebuild the written elements, while the identity hash
 * and the complexity rating keep the values they had when the group was made. Some cases first
 * switch on allowRests, because whether a held step can become a rest depends on it.
 */
#include <gtest/gtest.h>

#include "notation/NoteGroup.h"
#include "NotationTestSupport.h"
#include "platform/DevLog.h"

namespace tickora::notation {
namespace {

using testing::groupFrom;
using testing::statesOf;
using testing::writtenValues;

TEST(NoteGroupEditing, ToggleCyclesThroughStates) {
    struct Case {
        std::string states;
        bool allowRests;
        int index;
        std::string expected;
    };
    const Case cases[] = {
        {"nnnn", false, 1, "n~nn"}, {"n~nn", false, 1, "nnnn"}, {"n~nn", true, 1, "nrnn"},
        {"nrnn", false, 1, "nnnn"}, {"nnnn", false, 4, "nnnn"}, {"nnnn", false, -1, "nnnn"},
    };
    for (const auto& c : cases) {
        NoteGroup group = groupFrom(c.states, 4);
        if (c.allowRests) group.setAllowRests(true);
        group.toggleSubdivision(c.index);
        EXPECT_EQ(statesOf(group), c.expected) << c.states << " at " << c.index;
    }
}

TEST(NoteGroupEditing, ToggleKeepsAttachmentButMakesANewStep) {
    auto subs = testing::subdivisionsFrom("nnnn");
    subs[1].setTickoraAttachment(TickoraAttachment{.accent = 1});
    NoteGroup group(subs, 4);
    const UUID oldId = group.subdivisions()[1].id();
    group.toggleSubdivision(1);
    EXPECT_NE(group.subdivisions()[1].id(), oldId);
    EXPECT_EQ(group.subdivisions()[1].tickoraAttachment(), (TickoraAttachment{.accent = 1}));
    // "n~nn" is written as an eighth and two sixteenths.
    EXPECT_EQ(writtenValues(group), (std::vector<int>{8, 4, 4}));
}

TEST(NoteGroupEditing, SplitDoublesStepsAndCarriesAccents) {
    NoteGroup plain = groupFrom("nn", 4);
    plain.splitNotes();
    // Each step doubles: a note becomes a note and a held step, so the written values stay eighths
    // while the step unit becomes a sixteenth.
    EXPECT_EQ(statesOf(plain), "n~n~");
    EXPECT_EQ(plain.subdivisionNoteType(), NoteValueBase64::sixteenth);
    EXPECT_EQ(writtenValues(plain), (std::vector<int>{8, 8}));
    EXPECT_FALSE(plain.subdivisions()[1].tickoraAttachment());

    auto subs = testing::subdivisionsFrom("nn");
    subs[0].setTickoraAttachment(TickoraAttachment{.accent = 1, .line1 = 2});
    NoteGroup accented(subs, 4);
    accented.splitNotes();
    // The new held step gets an attachment with accent 0 and default values, so line1 from the
    // note is not copied to it.
    EXPECT_EQ(accented.subdivisions()[1].tickoraAttachment(), (TickoraAttachment{.accent = 0}));

    NoteGroup finest = groupFrom(std::string(16, 'n'), 4);
    ASSERT_EQ(finest.subdivisionNoteType(), NoteValueBase64::sixtyFourth);
    finest.splitNotes();
    // Sixteen steps in a quarter are already sixty-fourths, so the split is refused and the count
    // stays 16.
    EXPECT_EQ(finest.numberOfSubdivisions(), 16);
}

TEST(NoteGroupEditing, InvertSwapsNotesAndSilences) {
    NoteGroup group = groupFrom("n~nn", 4);
    group.invertNotes();
    // Notes and rests become rests, and held steps become notes. The result has three visible
    // rests, so rests are switched on.
    EXPECT_EQ(statesOf(group), "rnrr");
    EXPECT_TRUE(group.allowRests());
    EXPECT_EQ(writtenValues(group), (std::vector<int>{-4, 4, -4, -4}));

    auto subs = testing::subdivisionsFrom("n~");
    subs[0].setTickoraAttachment(TickoraAttachment{.accent = 4096});
    subs[1].setTickoraAttachment(TickoraAttachment{.line1 = 3});
    NoteGroup accented(subs, 4);
    accented.invertNotes();
    EXPECT_EQ(accented.subdivisions()[0].tickoraAttachment(), (TickoraAttachment{.accent = 4096}));
    // Each step keeps its own attachment. The held step that became a note gets accent 0 and keeps
    // line1.
    EXPECT_EQ(accented.subdivisions()[1].tickoraAttachment(), (TickoraAttachment{.accent = 0, .line1 = 3}));
    // The inverted group has only one visible rest, below the two that switch rests on (see
    // RestsAllowedOnlyFromTwoVisibleRests).
    EXPECT_FALSE(accented.allowRests());
}

TEST(NoteGroupEditing, DoubleAndHalfTime) {
    NoteGroup group = groupFrom("nnnn", 4);
    group.halfTime();
    // Half time doubles the length from 4 to 8 sixteenths, so four sixteenths become four eighths.
    EXPECT_EQ(group.noteGroupLengthIn16ths(), 8);
    EXPECT_EQ(writtenValues(group), (std::vector<int>{8, 8, 8, 8}));
    group.doubleTime();
    group.doubleTime();
    // After two double-times the length is 2 sixteenths, and each of the four notes is a
    // thirty-second (value 2).
    EXPECT_EQ(writtenValues(group), (std::vector<int>{2, 2, 2, 2}));

    DevLogCapture log;
    NoteGroup shortest = groupFrom("n", 1);
    ASSERT_FALSE(shortest.canDoubleTime());
    shortest.doubleTime();
    // Doubling a one-sixteenth group halves its length to 0, which has no step unit. The error is
    // logged and the old elements are kept.
    EXPECT_EQ(shortest.noteGroupLengthIn16ths(), 0);
    EXPECT_TRUE(log.contains("ERROR: Can't get a valid subdivision note type"));
    EXPECT_EQ(writtenValues(shortest), std::vector<int>{4});  // the last good elements stay
}

TEST(NoteGroupEditing, DisplaceRotatesOneStepBySign) {
    struct Case {
        std::string states;
        bool allowRests;
        int amount;
        std::string expected;
    };
    const Case cases[] = {
        {"n~nr", true, 1, "rn~n"},  {"n~nr", true, 0, "rn~n"},
        {"n~nr", true, -7, "rnrn"},  // the held step moved to the front is written as a rest
        {"n~nr", false, 1, "rn~n"},  // rest joined to the note before, then the leading step
        {"nrrn", true, 5, "nnrr"},
    };
    for (const auto& c : cases) {
        NoteGroup group = groupFrom(c.states, 4);
        if (c.allowRests != group.allowRests()) group.setAllowRests(c.allowRests);
        group.displace(c.amount);
        EXPECT_EQ(statesOf(group), c.expected) << c.states << " by " << c.amount;
    }
    NoteGroup empty;
    // Displacing a group with no steps does nothing.
    empty.displace(1);
    EXPECT_EQ(empty.numberOfSubdivisions(), 0);
}

TEST(NoteGroupEditing, QuintupletsAndSeptupletsFromFourSteps) {
    NoteGroup five = groupFrom("nnnn", 4);
    five.interpretAsQuintuplets();
    // The four steps become five by holding the first note over one extra step.
    EXPECT_EQ(statesOf(five), "n~nnn");
    ASSERT_TRUE(five.tuplet());
    EXPECT_EQ(five.tuplet()->label(), "5");

    NoteGroup seven = groupFrom("nrnn", 4);
    seven.interpretAsSeptuplets();
    // The first three steps are doubled and the last is kept single, so four steps become seven.
    // The added held steps are copies that share one id.
    EXPECT_EQ(statesOf(seven), "n~r~n~n");
    EXPECT_EQ(seven.subdivisions()[1].id(), seven.subdivisions()[3].id());
    ASSERT_TRUE(seven.tuplet());
    EXPECT_EQ(seven.tuplet()->label(), "7");

    NoteGroup eight = groupFrom("nnnnnnnn", 8);
    eight.interpretAsQuintuplets();
    // Each half of eight steps becomes five, giving ten.
    EXPECT_EQ(statesOf(eight), "n~nnnn~nnn");

    NoteGroup three = groupFrom("nnn", 4);
    // Only groups of four steps (or a multiple of four) are reread, so three steps are unchanged.
    three.interpretAsSeptuplets();
    EXPECT_EQ(statesOf(three), "nnn");
}

TEST(NoteGroupEditing, IdentityFieldsDescribeTheGroupAsMade) {
    NoteGroup group = groupFrom("nnnn", 4);
    const auto visual = group.idUniqueToNoteRestVisual();
    const auto level = group.complexity();
    group.toggleSubdivision(1);
    // Both values are fixed when the group is made, so an edit does not change them.
    EXPECT_EQ(group.idUniqueToNoteRestVisual(), visual);
    EXPECT_EQ(group.complexity(), level);
}

TEST(NoteGroupEditing, DisallowingRestsJoinsThemToTheNoteBefore) {
    NoteGroup group = groupFrom("nrnr", 4);
    group.setAllowRests(false);
    // Each rest is held from the note before it, giving two eighths.
    EXPECT_EQ(statesOf(group), "n~n~");
    EXPECT_EQ(writtenValues(group), (std::vector<int>{8, 8}));
}

}  // namespace
}  // namespace tickora::notation
