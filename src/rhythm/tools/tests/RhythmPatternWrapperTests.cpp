/*
 * Tests RhythmPatternWrapper, which builds a notation rhythm pattern from a rate list, matching
 * note rates in sixteenths and a time signature, and can attach rudiment and accent lists to its
 * notes one by one. The tests check that attachments and group lists survive the round trip back
 * out, and that time signatures are made layable. They check that displacing and shuffling move
 * whole groups, that display tables scale with the cycle count, and that damaged entries drop only
 * their own groups.
 */
#include <gtest/gtest.h>

#include "platform/DevLog.h"
#include "rhythm/tools/NoteGroupWrapper.h"
#include "rhythm/tools/RhythmPatternWrapper.h"

namespace tickora {
namespace {

using notation::TickoraAttachment;

Value list(std::initializer_list<Value> values) {
    return Value(Array(values));
}

// An entry as the editors store it: a count when every step is a note, else
// the four-entry array (so a rest entered as 0 is stored as an array).
Value stored(const Value& entry, int length) {
    // Builds the expected entry through NoteGroupWrapper, so the tests compare against the form
    // the wrapper produces rather than a hand-written array.
    return NoteGroupWrapper(entry, length).noteRestInfo();
}

// A group's entry after one subdivision was toggled: the four-entry array form.
Value toggled(int notes, int length, int at) {
    NoteGroupWrapper group(Value(notes), length);
    group.toggleSubdivisionAt(at);
    return group.noteRestInfo();
}

TEST(RhythmPatternWrapper, AttachmentListsGoOntoTheNotesInOrder) {
    DevLogCapture log;
    const Value rates = list({1, 1, 1});
    const Value lengths = list({4, 4, 4});
    // With every attachment list empty, nothing is logged and each note carries an empty
    // attachment; value_or with 7 makes a missing attachment fail.
    RhythmPatternWrapper plain(rates, lengths, 3, 4, IntList{}, std::nullopt, IntList{});
    EXPECT_FALSE(log.contains("attachments applied."));
    for (const auto& e : plain.rhythmPattern().notesAndRestsInDisplay()) {
        EXPECT_EQ(e.tickoraAttachment.value_or(TickoraAttachment{7}), TickoraAttachment{});
    }

    // The lists apply by position. Note 0 takes rudiment A 3 and accent 1, and note 1 takes only
    // accent 4096. Note 2, beyond both lists, gets an empty attachment, and the absent rudiment B
    // reads back as an empty list.
    RhythmPatternWrapper wrapper(rates, lengths, 3, 4, IntList{3}, std::nullopt, IntList{1, 4096});
    EXPECT_TRUE(log.contains("attachments applied."));
    const auto& notes = wrapper.rhythmPattern().notesAndRestsInDisplay();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].tickoraAttachment, (TickoraAttachment{1, 3, std::nullopt}));
    EXPECT_EQ(notes[1].tickoraAttachment, (TickoraAttachment{4096, std::nullopt, std::nullopt}));
    EXPECT_EQ(notes[2].tickoraAttachment, TickoraAttachment{});

    const auto back = wrapper.customRudimentsAndAccents();
    EXPECT_EQ(back.customRudimentsA, IntList{3});
    EXPECT_TRUE(back.customRudimentsB.empty());
    EXPECT_EQ(back.customAccents, (IntList{1, 4096}));
}

TEST(RhythmPatternWrapper, TimeSignaturesAreMadeLayable) {
    struct Case {
        int top, bottom, expectedTop, expectedBottom;
    };
    // A top below 1 becomes 1, a zero bottom becomes 1, and a 32 bottom becomes 16; the single
    // rate 4 still counts four notes in each case.
    for (const Case c : {Case{0, 0, 1, 1}, Case{-3, 4, 1, 4}, Case{7, 8, 7, 8}, Case{5, 32, 5, 16}}) {
        RhythmPatternWrapper wrapper(list({4}), list({4}), c.top, c.bottom);
        EXPECT_EQ(wrapper.rhythmPattern().timeSignature(),
                  notation::TimeSignature(c.expectedTop, c.expectedBottom))
            << c.top << "/" << c.bottom;
        EXPECT_EQ(wrapper.numberOfNotesInOneCycle(), 4);
    }
}

TEST(RhythmPatternWrapper, DisplaceRotatesWholeGroups) {
    // Groups A, B, C are told apart by their note counts.
    struct Case {
        int amount;
        Array expected;
    };
    // Displacing by 1 moves the last group to the front and -1 moves the first group to the end; 4
    // on three groups acts as 1, wrapping by the group count.
    for (const Case& c : {Case{1, {3, 1, 2}}, Case{-1, {2, 3, 1}}, Case{4, {3, 1, 2}}, Case{0, {1, 2, 3}}}) {
        RhythmPatternWrapper wrapper(list({1, 2, 3}), list({4, 4, 4}), 3, 4);
        wrapper.displaceBy(c.amount);
        EXPECT_EQ(Value(wrapper.rateListAndNoteRates().rateList), Value(c.expected)) << c.amount;
    }
}

TEST(RhythmPatternWrapper, ALineSurvivesTheRoundTripThroughThePattern) {
    struct Line {
        const char* name;
        Value rates;
        IntList lengths;
        int top, bottom;
    };
    const Line lines[] = {
        {"quarters", list({1, 1, 1, 1}), {4, 4, 4, 4}, 4, 4},
        {"triplets and sixteenths", list({3, 4, 3, 2}), {4, 4, 4, 4}, 4, 4},
        {"quintuplets in 5/8", list({5, 1, 1}), {4, 2, 4}, 5, 8},
        {"quarter-eighth inside a triplet", list({toggled(3, 4, 1), 3}), {4, 4}, 2, 4},
        {"septuplet with a held note", list({toggled(7, 8, 2), 1}), {8, 8}, 4, 4},
        {"rests", list({stored(0, 4), 2, toggled(4, 4, 1), stored(0, 8)}), {4, 4, 4, 8}, 5, 4},
        {"a whole bar and an odd length", list({1, stored(1, 5)}), {16, 5}, 4, 4},
    };
    for (const auto& line : lines) {
        Array lengths(line.lengths.begin(), line.lengths.end());
        RhythmPatternWrapper counter(line.rates, Value(lengths), line.top, line.bottom);
        // A first wrapper counts the notes, so the attachment lists can be made with exactly one
        // entry per note.
        const int notes = counter.numberOfNotesInOneCycle();
        IntList a, b, accents;
        for (int i = 0; i < notes; ++i) {
            a.push_back(1 + i % 8);
            b.push_back(9000 + i);
            // Accents cycle through 1, 16 | 4096 and 0, so combined values must come back intact
            // too.
            accents.push_back(i % 3 == 0 ? 1 : (i % 3 == 1 ? 16 | 4096 : 0));
        }
        RhythmPatternWrapper wrapper(line.rates, Value(lengths), line.top, line.bottom, a, b, accents);
        const auto groups = wrapper.rateListAndNoteRates();
        // Rates are compared through their debug descriptions, so each entry must keep its printed
        // form, a count or the four-entry array.
        EXPECT_EQ(Value(groups.rateList).debugDescription(), line.rates.debugDescription()) << line.name;
        EXPECT_EQ(groups.rateListNoteRates, line.lengths) << line.name;
        const auto attached = wrapper.customRudimentsAndAccents();
        EXPECT_EQ(attached.customRudimentsA, a) << line.name;
        EXPECT_EQ(attached.customRudimentsB, b) << line.name;
        EXPECT_EQ(attached.customAccents, accents) << line.name;
    }
}

TEST(RhythmPatternWrapper, DisplayTablesFollowTheNumberOfCycles) {
    // A triplet, two eighths and a quarter rest in 3/4.
    RhythmPatternWrapper wrapper(list({3, 2, 0}), list({4, 4, 4}), 3, 4);
    // The triplet shows 3 elements, the eighths 2 and the rest 1, making 6 visible elements, of
    // which 5 are notes.
    EXPECT_EQ(wrapper.numberOfVisibleElementsInOneCycle(), 6);
    EXPECT_EQ(wrapper.numberOfNotesInOneCycle(), 5);

    const auto renderings = wrapper.noteGroupDisplayRenderings();
    ASSERT_EQ(renderings.size(), 3u);
    EXPECT_EQ(renderings[0].notesAndRests.size(), 3u);
    ASSERT_TRUE(renderings[0].tuplet);
    EXPECT_EQ(renderings[0].tuplet->label(), std::optional<std::string>("3"));
    EXPECT_FALSE(renderings[1].tuplet);
    EXPECT_EQ(renderings[2].notesAndRests, std::vector<std::string>{"Q"});

    wrapper.setNumberOfCycles(2);
    // With two cycles every table doubles. Positions 5 and 11 are the rests: -1 in the
    // note-or-rest index and left out of the note locations. Group 4, the second cycle's eighths,
    // covers positions 9 and 10. The barlines of the two 3/4 bars fall halfway and at the end.
    EXPECT_EQ(wrapper.numberOfVisibleElementsInDisplay(), 12);
    EXPECT_EQ(wrapper.noteGroupDisplayRenderings().size(), 6u);
    EXPECT_EQ(wrapper.noteOrRestAtIndexInDisplay(), (std::vector<int>{0, 1, 2, 3, 4, -1, 5, 6, 7, 8, 9, -1}));
    EXPECT_EQ(wrapper.locationsOfNotesInCurrentDisplay(), (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8, 9, 10}));
    EXPECT_EQ(wrapper.indexesForRate().at(4), (std::vector<int>{9, 10}));
    EXPECT_EQ(wrapper.rateIndexForPosition().at(11), 5);
    EXPECT_EQ(wrapper.barlineLocationsAsPercentage(), (std::vector<double>{0.5, 1.0}));
}

TEST(RhythmPatternWrapper, DamagedListsLoseOnlyTheDamagedGroups) {
    DevLogCapture log;
    // A text entry, a note rate that is no number, a negative count, and one
    // more entry than there are note rates.
    RhythmPatternWrapper wrapper(list({2, "x", 3, -2, 1, 4}), list({4, 4, "four", 4, 4}), 4, 4);
    // Only entries 2 and 1 survive. The text entry, the 3 paired with the non-numeric note rate,
    // the negative count and the sixth entry beyond the five note rates are all dropped.
    EXPECT_EQ(Value(wrapper.rateListAndNoteRates().rateList), list({2, 1}));
    EXPECT_TRUE(log.contains("Rate list has 6 entries but 5 note rates; using 5"));

    // A rate list that is not a list gives an empty display and no renderings.
    RhythmPatternWrapper nothing(Value("not a list"), Value(), 4, 4);
    EXPECT_EQ(nothing.numberOfVisibleElementsInDisplay(), 0);
    EXPECT_TRUE(nothing.noteGroupDisplayRenderings().empty());
}

TEST(RhythmPatternWrapper, CountsBeatsAndSixteenths) {
    RhythmPatternWrapper wrapper(list({1, 4}), list({4, 4}), 2, 4);
    // One index per note: the quarter and the four sixteenths in 2/4 give five.
    EXPECT_EQ(wrapper.voiceCountingSoundIndexes(), (IntList{7000, 7001, 7012, 7013, 7014}));
}

TEST(RhythmPatternWrapper, ShufflesWithTheGivenOrder) {
    RhythmPatternWrapper wrapper(list({1, 2, 3, 4}), list({4, 4, 4, 4}), 4, 4);
    // Shuffling applies the given order to whole groups and returns it, so reversed indices
    // reverse the rate list.
    EXPECT_EQ(wrapper.shuffleUsingShuffledIndices(std::vector<int>{3, 2, 1, 0}),
              (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(Value(wrapper.rateListAndNoteRates().rateList), list({4, 3, 2, 1}));
    EXPECT_TRUE(wrapper.isShuffleable());
    EXPECT_TRUE(wrapper.isSwingable());
}

}  // namespace
}  // namespace tickora
