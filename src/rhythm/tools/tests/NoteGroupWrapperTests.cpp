/*
 * Tests NoteGroupWrapper, which wraps one note group built from an entry, a length in sixteenths
 * and optional accents. It exposes the raw step array, the editable entry, time changes and editor
 * labels. An edit changes the entry and the raw steps together. An entry that cannot be parsed
 * leaves an empty group that keeps its length and logs a message.
 */
#include <gtest/gtest.h>

#include "platform/DevLog.h"
#include "rhythm/tools/NoteGroupWrapper.h"

namespace tickora {
namespace {

TEST(NoteGroupWrapper, EditsShowInTheEntryAndTheRawSteps) {
    NoteGroupWrapper group(Value(4), 4, IntList{1, 0, 0, 4096});
    EXPECT_EQ(group.noteRestInfo(), Value(4));
    EXPECT_EQ(group.overNum16ths(), 4);
    EXPECT_EQ(group.accents(), (IntList{1, 0, 0, 4096}));
    EXPECT_EQ(group.rawArray(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(group.canSwag());
    EXPECT_FALSE(group.isDisplaceable());

    // Toggling step 1 merges it into step 0, so 1, 1, 1, 1 becomes 2, 0, 1, 1; the entry switches
    // from a plain count to the array form, whose first entry is still 4.
    group.toggleSubdivisionAt(1);
    EXPECT_EQ(group.rawArray(), (std::vector<int>{2, 0, 1, 1}));
    ASSERT_TRUE(group.noteRestInfo().isArray());
    EXPECT_EQ(group.noteRestInfo().at(0), Value(4));
    EXPECT_TRUE(group.isDisplaceable());

    group.toggleSubdivisionAt(9);  // outside the group
    EXPECT_EQ(group.rawArray(), (std::vector<int>{2, 0, 1, 1}));
}

TEST(NoteGroupWrapper, TimeChangesAndTheirLimits) {
    NoteGroupWrapper one(Value(2), 1);
    EXPECT_FALSE(one.canDoubleTime());
    // A one-sixteenth group cannot double time, but half time doubles its length to 2.
    one.halfTime();
    EXPECT_EQ(one.overNum16ths(), 2);

    NoteGroupWrapper three(Value(3), 3);
    EXPECT_TRUE(three.canDoubleTime());
    three.doubleTime();
    EXPECT_EQ(three.overNum16ths(), 1);
    EXPECT_FALSE(three.canSwag());
    EXPECT_FALSE(NoteGroupWrapper(Value(5), 4).canSwag());

    NoteGroupWrapper four(Value(4), 4);
    four.interpretAsQuintuplets();
    EXPECT_EQ(four.rawArray(), (std::vector<int>{2, 0, 1, 1, 1}));
    EXPECT_EQ(four.tupletLabel(), "5");
}

TEST(NoteGroupWrapper, LabelsOfTheEditorButtons) {
    NoteGroupWrapper eighths(Value(2), 4);
    EXPECT_EQ(eighths.singleNoteLabel(), "e");
    EXPECT_EQ(eighths.singleRestLabel(), "E");
    EXPECT_EQ(eighths.consolidatedRestLabel(), "~");
    EXPECT_EQ(eighths.tupletLabel(), "");
    EXPECT_FALSE(eighths.tuplet());
    EXPECT_TRUE(eighths.canSplitNotes());

    NoteGroupWrapper triplet(Value(3), 4);
    EXPECT_EQ(triplet.tupletLabel(), "3");
    EXPECT_EQ(triplet.stringRendering().size(), 3u);
}

TEST(NoteGroupWrapper, ARefusedEntryGivesAnEmptyGroup) {
    DevLogCapture log;
    NoteGroupWrapper group(Value("seven"), 4);
    EXPECT_TRUE(group.rawArray().empty());
    EXPECT_EQ(group.overNum16ths(), 4);
    EXPECT_TRUE(log.contains("Can't parse notegroup input"));
}

}  // namespace
}  // namespace tickora
