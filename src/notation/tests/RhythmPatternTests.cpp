/*
 * Checks how RhythmPattern lays out its note groups: which time signatures it refuses, where bar
 * lines fall and which groups fill each bar, position snapping, numbering across cycles,
 * reprocessing after a signature change, swing and shuffle checks, and readings per bar. patternOf
 * builds a pattern and expects success. groupsPerBar flattens the repeat groups into one count per
 * bar. In these results, element positions are in quarters (a 4-sixteenth group spans 1.0), while
 * bar line locations count display elements.
 */
#include <gtest/gtest.h>

#include "notation/RhythmPattern.h"
#include "notation/RhythmPatternError.h"
#include "NotationTestSupport.h"
#include "platform/DevLog.h"

namespace tickora::notation {
namespace {

using testing::groupFrom;
using testing::groupsFrom;
using testing::Shape;

// On failure this returns an empty pattern, so the test reports the failure instead of stopping.
RhythmPattern patternOf(const std::vector<Shape>& shapes, TimeSignature ts = TimeSignature(4, 4)) {
    auto pattern = RhythmPattern::make(groupsFrom(shapes), ts);
    EXPECT_TRUE(pattern.ok());
    return pattern.ok() ? std::move(pattern).value() : RhythmPattern();
}

// Repeat groups and their bars are walked in order, so four quarter groups in 2/4 give {2, 2}.
std::vector<int> groupsPerBar(const RhythmPattern& pattern) {
    std::vector<int> counts;
    for (const auto& repeat : pattern.repeatGroups()) {
        for (const auto& bar : repeat.bars) counts.push_back(static_cast<int>(bar.rawNoteGroups.size()));
    }
    return counts;
}

// make and setTimeSignature refuse the same signatures with domain "RhythmPattern" and code -4,
// and a refused setTimeSignature leaves the pattern unchanged. Bottoms 3 and 1 are accepted;
// bottoms 0, 17 and 32 and tops of 0 or below are refused.
TEST(RhythmPattern, RefusesTimeSignaturesItCannotLayOut) {
    struct Case {
        int top, bottom;
        bool accepted;
    };
    const Case cases[] = {
        {4, 0, false}, {4, 17, false}, {4, 32, false}, {0, 4, false}, {-3, 4, false}, {4, -4, false},
        {4, 4, true},  {7, 16, true},  {3, 2, true},   {5, 3, true},  {1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + "/" + std::to_string(c.bottom));
        // unchecked keeps zero and negative parts, which the plain constructor would clamp to 1,
        // so the refusal checks are reached.
        const auto ts = TimeSignature::unchecked(c.top, c.bottom);
        auto made = RhythmPattern::make(groupsFrom({{"nnnn", 4}, {"n", 4}}), ts);
        ASSERT_EQ(made.ok(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(made.error().domain, "RhythmPattern");
            EXPECT_EQ(made.error().code, -4);
            EXPECT_EQ(made.error().localizedDescription, "Invalid time signature format");
        }

        RhythmPattern pattern = patternOf({{"nnnn", 4}, {"n", 4}});
        const RhythmPattern before = pattern;
        EXPECT_EQ(pattern.setTimeSignature(ts).ok(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(pattern, before);
        }
    }
}

// Default tempo is 60 with one cycle. Making the pattern logs "processNoteGroups" exactly once.
// Four elements then the bar line gives a location of 4.0, which is 1.0 as a share of the four
// elements. The fourth group starts at position 3.0.
TEST(RhythmPattern, FourQuartersInFourFour) {
    DevLogCapture log;
    const RhythmPattern pattern = patternOf({{"n", 4}, {"n", 4}, {"n", 4}, {"n", 4}});
    EXPECT_EQ(pattern.tempo(), 60);
    EXPECT_EQ(pattern.numberOfCycles(), 1);
    EXPECT_EQ(pattern.barlineLocations(), std::vector<double>{4.0});
    EXPECT_EQ(pattern.barlineLocationsAsPercentage(), std::vector<double>{1.0});
    EXPECT_EQ(pattern.rateIndexForPosition(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(pattern.indexesForRate(), (std::vector<std::vector<int>>{{0}, {1}, {2}, {3}}));
    EXPECT_EQ(pattern.noteOrRestAtIndexInDisplay(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(pattern.locationsOfNotesInDisplay(), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(pattern.repeatGroups().size(), 1u);
    EXPECT_EQ(pattern.repeatGroups()[0].repeatCount, 1);
    ASSERT_EQ(pattern.repeatGroups()[0].bars.size(), 1u);
    EXPECT_EQ(pattern.repeatGroups()[0].bars[0].displayBarNumber, 1);
    EXPECT_EQ(pattern.rhythmPatternNoteGroups()[3].noteOrRestElements()[0].sequencerInfo.position, 3.0);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"processNoteGroups"});
}

TEST(RhythmPattern, BarLinesAndBarMembership) {
    struct Case {
        const char* name;
        std::vector<Shape> groups;
        TimeSignature ts;
        std::vector<double> barlines;
        std::vector<int> groupsPerBar;
        std::vector<int> elementBars;  // allElementsByBar's bar stamps
    };
    // "Half note on beat 4": the bar line cuts the fourth element, so its location is 3.5 and all
    // groups stay in bar 0. In 6/8 the seventh eighth starts bar 1, giving a line at 6.0.
    // Quintuplet groups of 3 sixteenths each fill a 3/16 bar, giving lines after 5 and 10
    // elements.
    const Case cases[] = {
        {"half note on beat 4",
         {{"n", 4}, {"n", 4}, {"n", 4}, {"n", 8}},
         TimeSignature(4, 4),
         {3.5},
         {4},
         {0, 0, 0, 0}},
        {"two quarters on beat 4",
         {{"n", 4}, {"n", 4}, {"n", 4}, {"nn", 8}},
         TimeSignature(4, 4),
         {4.0},
         {3, 1},
         {0, 0, 0, 0, 1}},
        {"five quarters first", {{"nnnnn", 20}}, TimeSignature(4, 4), {4.0}, {0, 1}, {0, 0, 0, 0, 1}},
        {"quintuplets add up to the bar line",
         {{"nnnnn", 3}, {"nnnnn", 3}},
         TimeSignature(3, 16),
         {5.0, 10.0},
         {1, 1},
         {0, 0, 0, 0, 0, 1, 1, 1, 1, 1}},
        {"six-eight eighths",
         {{"n", 2}, {"n", 2}, {"n", 2}, {"n", 2}, {"n", 2}, {"n", 2}, {"n", 2}},
         TimeSignature(6, 8),
         {6.0},
         {6, 1},
         {0, 0, 0, 0, 0, 0, 1}},
        {"no groups", {}, TimeSignature(4, 4), {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RhythmPattern pattern = patternOf(c.groups, c.ts);
        EXPECT_EQ(pattern.barlineLocations(), c.barlines);
        EXPECT_EQ(groupsPerBar(pattern), c.groupsPerBar);
        std::vector<int> bars;
        for (const auto& e : pattern.allElementsByBar()) bars.push_back(e.bar);
        EXPECT_EQ(bars, c.elementBars);
    }
}

TEST(RhythmPattern, SnapsPositionsWithinATenThousandthOfASixteenth) {
    const std::pair<double, double> cases[] = {
        {3.99995, 4.0}, {4.00009, 4.0}, {3.9998, 3.9998}, {2.5, 2.5}, {0.0, 0.0}};
    // 3.99995 and 4.00009 lie within 1e-4 of 4 and snap to it; 3.9998 is 2e-4 away and is kept.
    for (auto [in, out] : cases) EXPECT_EQ(RhythmPattern::snappedPosition(in), out) << in;
}

TEST(RhythmPattern, CyclesContinueNumberingAndPositions) {
    RhythmPattern pattern = patternOf({{"nn", 4}, {"rn", 4}});
    pattern.setNumberOfCycles(2);
    // Rests are -1 and notes are numbered in order, continuing into the second cycle: "nn","rn"
    // twice gives 0,1,-1,2 then 3,4,-1,5.
    EXPECT_EQ(pattern.noteOrRestAtIndexInDisplay(), (std::vector<int>{0, 1, -1, 2, 3, 4, -1, 5}));
    // Each display element maps to its group index, which keeps rising in the second cycle;
    // indexesForRate is the inverse.
    EXPECT_EQ(pattern.rateIndexForPosition(), (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(pattern.indexesForRate(), (std::vector<std::vector<int>>{{0, 1}, {2, 3}, {4, 5}, {6, 7}}));
    EXPECT_EQ(pattern.locationsOfNotesInDisplay(), (std::vector<int>{0, 1, 3, 4, 5, 7}));
    EXPECT_EQ(pattern.numberOfNotesInOneCycle(), 3);
    EXPECT_EQ(pattern.numberOfVisibleElementsInOneCycle(), 4);
    EXPECT_EQ(pattern.barlineLocations(), std::vector<double>{8.0});
    const auto& third = pattern.rhythmPatternNoteGroups()[2].noteOrRestElements();
    // Group 2 is the first group of cycle two and starts at 2.0, so its second element sits at
    // 2.5. It is element 5 overall, after the four of cycle one.
    EXPECT_EQ(third[1].sequencerInfo.position, 2.5);
    EXPECT_EQ(third[1].subdivisionIndex, 5);
    EXPECT_EQ(pattern.notesAndRestsInDisplay().size(), 8u);
    EXPECT_EQ(pattern.allElementsByBar()[6].parentNoteGroupIndex, 1);

    // Zero cycles: nothing laid out; the one-cycle counts stay.
    pattern.setNumberOfCycles(0);
    EXPECT_TRUE(pattern.notesAndRestsInDisplay().empty());
    EXPECT_TRUE(pattern.repeatGroups().empty());
    EXPECT_TRUE(pattern.rateIndexForPosition().empty());
    EXPECT_EQ(pattern.numberOfNotesInOneCycle(), 3);
    pattern.setNumberOfCycles(-2);
    EXPECT_EQ(pattern.numberOfCycles(), 0);
}

TEST(RhythmPattern, ChangingTheTimeSignatureReprocesses) {
    RhythmPattern pattern = patternOf({{"n", 4}, {"n", 4}, {"n", 4}, {"n", 4}});
    // setTimeSignature reprocesses at once, so the 2/4 bar lines and groups per bar are ready
    // without a further call.
    ASSERT_TRUE(pattern.setTimeSignature(TimeSignature(2, 4)).ok());
    EXPECT_EQ(pattern.barlineLocations(), (std::vector<double>{2.0, 4.0}));
    EXPECT_EQ(pattern.barlineLocationsAsPercentage(), (std::vector<double>{0.5, 1.0}));
    EXPECT_EQ(groupsPerBar(pattern), (std::vector<int>{2, 2}));
    EXPECT_EQ(pattern.repeatGroups()[1].bars[0].displayBarNumber, 2);
    // setRepeatCount only changes the current repeat groups; the processNoteGroups call below
    // rebuilds them with a count of 1, so a repeat count must be set again after each processing.
    pattern.setRepeatCount(3);
    EXPECT_EQ(pattern.repeatGroups()[1].repeatCount, 3);
    pattern.processNoteGroups();
    EXPECT_EQ(pattern.repeatGroups()[1].repeatCount, 1);
}

TEST(RhythmPattern, SwingAndShuffleAbility) {
    struct Case {
        std::vector<Shape> groups;
        bool swingable, shuffleable;
    };
    // Even eighths can swing but not shuffle. Sixteenths with a quarter, and triplet eighths with
    // an eighth, can do both. Six quarters or no groups can do neither.
    const Case cases[] = {
        {{{"nn", 4}, {"nn", 4}, {"nn", 4}}, true, false},
        {{{"nnnn", 4}, {"n", 4}}, true, true},
        {{{"n", 4}, {"n", 4}, {"n", 4}, {"n", 4}, {"n", 4}, {"n", 4}}, false, false},
        {{{"nnn", 4}, {"n", 8}}, true, true},  // triplet eighths are eighths
        {{}, false, false},
    };
    for (const auto& c : cases) {
        const RhythmPattern pattern = patternOf(c.groups);
        EXPECT_EQ(pattern.isSwingable(), c.swingable) << c.groups.size();
        EXPECT_EQ(pattern.isShuffleable(), c.shuffleable) << c.groups.size();
    }
}

TEST(RhythmPattern, ReadsBarsElementsAndRenderings) {
    const RhythmPattern pattern =
        patternOf({{"n", 8}, {"nn", 4}, {"n", 4}, {"nnnn", 4}}, TimeSignature(2, 4));
    const auto bars = pattern.barNoteGroups();
    ASSERT_EQ(bars.size(), 3u);
    // barNoteGroups makes positions relative to each bar's start: in bar 2 the quarter after "nn"
    // starts at 1.0, and in bar 3 the fourth sixteenth is at 0.75.
    EXPECT_EQ(bars[1][1].noteOrRestElements()[0].sequencerInfo.position, 1.0);  // bar-relative
    EXPECT_EQ(bars[2][0].noteOrRestElements()[3].sequencerInfo.position, 0.75);
    // There is one entry per element, 1 + 2 + 1 + 4 = 8, for both elements and string renderings.
    EXPECT_EQ(pattern.allNoteOrRestElements().size(), 8u);
    EXPECT_EQ(pattern.allStringRenderings().size(), 8u);
}

}  // namespace
}  // namespace tickora::notation
