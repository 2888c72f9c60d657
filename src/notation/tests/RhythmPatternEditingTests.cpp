/*
 * Tests for editing a finished pattern: applying per-note attachments, rotating groups with
 * `displace`, and reordering the inner groups with `shuffle`. Patterns are built through
 * `RhythmPattern::make` in 4/4. Each check reads both the stored note groups and what is derived
 * from them (display elements, note numbering, sequencer positions), which shows that every edit
 * rebuilds the derived state. Dev log captures check the messages the editing code writes.
 */
#include <gtest/gtest.h>

#include "notation/RhythmPattern.h"
#include "NotationTestSupport.h"
#include "platform/DevLog.h"

namespace tickora::notation {
namespace {

using testing::groupFrom;
using testing::statesOf;

// Marks the test failed when `make` refuses the groups, but still unwraps the result, so callers
// must pass valid groups.
RhythmPattern editedPatternOf(std::vector<NoteGroup> groups,
                        const std::optional<std::vector<TickoraAttachment>>& attachments = std::nullopt) {
    auto made = RhythmPattern::make(std::move(groups), TimeSignature(4, 4), attachments);
    EXPECT_TRUE(made.ok());
    return std::move(made).value();
}

std::vector<std::string> statesOfGroups(const RhythmPattern& pattern) {
    std::vector<std::string> states;
    for (const auto& g : pattern.noteGroups()) states.push_back(statesOf(g));
    return states;
}

// An attachment with only an accent, so cases can be compared field by field against `nullopt`
// lines.
TickoraAttachment accent(std::int64_t value) {
    return TickoraAttachment{value, std::nullopt, std::nullopt};
}

TEST(RhythmPatternEditing, AttachmentsLandOnTheNotesInOrder) {
    DevLogCapture log;
    // There are five attachments but only three notes, so the last two are logged but land
    // nowhere.
    const std::vector<TickoraAttachment> attachments = {accent(1), TickoraAttachment{std::nullopt, 3, 5},
                                                        accent(3), accent(4), accent(5)};
    // "n~rn" shows as an eighth note, a rest and a note, and "rn" as a rest and a note.
    // Attachments go only to notes, in order, and every rest shows `nullopt`.
    const RhythmPattern pattern = editedPatternOf({groupFrom("n~rn", 4), groupFrom("rn", 4)}, attachments);

    std::vector<std::optional<TickoraAttachment>> shown;
    for (const auto& e : pattern.notesAndRestsInDisplay()) shown.push_back(e.tickoraAttachment);
    const std::vector<std::optional<TickoraAttachment>> expected = {
        accent(1), std::nullopt, TickoraAttachment{std::nullopt, 3, 5}, std::nullopt, accent(3)};
    EXPECT_EQ(shown, expected);
    // The log lists all given attachments before they are applied, and only afterwards does it
    // record that the groups were processed.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  R"(applying attachments: ["Acc: 1", "L1: 3, L2: 5", "Acc: 3", "Acc: 4", "Acc: 5"])",
                  "attachments applied.", "processNoteGroups"}));
}

TEST(RhythmPatternEditing, AttachmentsMergeWithWhatANoteHas) {
    auto subdivisions = testing::subdivisionsFrom("nn");
    subdivisions[0].setTickoraAttachment(TickoraAttachment{std::nullopt, 7, 8});
    subdivisions[1].setVoices({});
    const NoteGroup group(subdivisions, 4);

    const auto applied = RhythmPattern::applyingAttachments({accent(2), accent(9)}, {group});
    const auto& result = applied[0].subdivisions();
    // The new accent merges into the existing attachment, giving {2, 7, 8}; the voices survive
    // while the subdivision gets a new id.
    EXPECT_EQ(result[0].tickoraAttachment(), (TickoraAttachment{2, 7, 8}));
    EXPECT_EQ(result[0].voices(), subdivisions[0].voices());
    EXPECT_NE(result[0].id(), subdivisions[0].id());
    ASSERT_EQ(result[1].voices().size(), 1u);  // a note without voices gets the snare
    EXPECT_EQ(result[1].voices()[0].instrument, Instrument(Instrument::Kind::snare));
    // The display element built from the group carries the merged attachment too.
    EXPECT_EQ(applied[0].noteOrRestElements()[0].tickoraAttachment, (TickoraAttachment{2, 7, 8}));

    // Notes past the end of the list keep what they had.
    const auto partly = RhythmPattern::applyingAttachments({accent(4)}, {group});
    EXPECT_EQ(partly[0].subdivisions()[1].tickoraAttachment(), std::nullopt);
}

TEST(RhythmPatternEditing, DisplaceRotatesTheGroups) {
    const std::vector<NoteGroup> source = {groupFrom("n", 4), groupFrom("nn", 4), groupFrom("nnn", 4),
                                           groupFrom("nnnn", 4)};
    struct Case {
        int amount;
        std::vector<int> order;
    };
    // A positive amount rotates right (1 moves the last group to the front) and a negative one
    // rotates left. Amounts are taken modulo the four groups, so 5 acts as 1, −6 as −2, and 0, 4
    // and −4 change nothing.
    const Case cases[] = {
        {1, {3, 0, 1, 2}}, {-1, {1, 2, 3, 0}}, {5, {3, 0, 1, 2}},  {-6, {2, 3, 0, 1}},
        {0, {0, 1, 2, 3}}, {4, {0, 1, 2, 3}},  {-4, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        RhythmPattern pattern = editedPatternOf(source);
        pattern.displace(c.amount);
        std::vector<UUID> expected;
        for (int i : c.order) expected.push_back(source[i].id());
        std::vector<UUID> ids;
        for (const auto& g : pattern.noteGroups()) ids.push_back(g.id());
        EXPECT_EQ(ids, expected) << c.amount;
        // The derived, timed groups must follow the new order too, not just the stored ones.
        EXPECT_EQ(pattern.rhythmPatternNoteGroups().front().id(), expected.front());
    }
    RhythmPattern empty = editedPatternOf({});
    // Displacing a pattern with no groups leaves it empty.
    empty.displace(3);
    EXPECT_TRUE(empty.noteGroups().empty());
}

TEST(RhythmPatternEditing, ShuffleKeepsSilentBarsAtBothEnds) {
    // A rest followed by fifteen continuations fills one 16-sixteenth group, a silent bar at each
    // end of the pattern.
    const std::string wholeRest = "r~~~~~~~~~~~~~~~";
    const auto pattern = [&] {
        return editedPatternOf({groupFrom(wholeRest, 16), groupFrom("n", 4), groupFrom("nn", 4),
                          groupFrom("nnn", 4), groupFrom("nnnn", 4), groupFrom(wholeRest, 16)});
    };
    // The picker always chooses index 0, which fixes the fallback order. It comes out as 1, 2, 3,
    // 0 in these cases.
    auto alwaysFirst = [](std::size_t) -> std::size_t { return 0; };
    struct Case {
        const char* name;
        std::optional<std::vector<int>> indices;
        std::vector<int> used;
        bool logged;
    };
    // A given order is used only when it is a permutation of the four inner groups. A wrong
    // length, a repeated index or no order at all falls back to the picker and logs the mismatch.
    const Case cases[] = {
        {"given order", std::vector<int>{3, 2, 1, 0}, {3, 2, 1, 0}, false},
        {"order of the wrong length", std::vector<int>{1, 0}, {1, 2, 3, 0}, true},
        {"not a permutation", std::vector<int>{0, 0, 1, 2}, {1, 2, 3, 0}, true},
        {"no order", std::nullopt, {1, 2, 3, 0}, true},
    };
    const std::vector<std::string> middle = {"n", "nn", "nnn", "nnnn"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DevLogCapture log;
        RhythmPattern shuffled = pattern();
        EXPECT_EQ(shuffled.shuffle(c.indices, alwaysFirst), c.used);
        EXPECT_EQ(log.contains("Rhythms don't match so can't shuffle in the same way"), c.logged);
        std::vector<std::string> expected = {wholeRest};
        for (int i : c.used) expected.push_back(middle[i]);
        expected.push_back(wholeRest);
        EXPECT_EQ(statesOfGroups(shuffled), expected);
        // The new layout numbers its notes afresh.
        std::vector<int> numbers;
        for (int n : shuffled.noteOrRestAtIndexInDisplay()) {
            if (n >= 0) numbers.push_back(n);
        }
        // The inner groups hold 1 + 2 + 3 + 4 = 10 notes, renumbered 0 to 9 in their new layout;
        // negative entries belong to rests and are skipped.
        EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        // Positions too: the second middle group starts one quarter after the rest bar.
        EXPECT_EQ(shuffled.rhythmPatternNoteGroups()[2].noteOrRestElements()[0].sequencerInfo.position, 5.0);
    }

    DevLogCapture log;
    RhythmPattern silent = editedPatternOf({groupFrom("rr", 4), groupFrom(wholeRest, 16)});
    // A pattern of rests only has nothing to shuffle, so it returns an empty order and keeps its
    // groups as they were.
    EXPECT_TRUE(silent.shuffle(std::vector<int>{}).empty());
    EXPECT_EQ(statesOfGroups(silent), (std::vector<std::string>{"rr", wholeRest}));
}

}  // namespace
}  // namespace tickora::notation
