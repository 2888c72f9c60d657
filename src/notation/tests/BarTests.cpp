/*
 * Checks how a Bar lays out note groups in a time signature: bar-relative positions, off-beat
 * swing marks, totals, shifting, numbering, muting, half-beat joining and bar-line equality.
 * Groups come from groupFrom as a state string and a length in sixteenths.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "notation/Bar.h"
#include "notation/BarRepeatInfo.h"
#include "NotationTestSupport.h"

namespace tickora::notation {
namespace {

using testing::groupFrom;

struct Mark {
    double position;
    std::optional<SwingType> swing;
};

// Collects every element of the bar-relative groups in order, keeping only position and swing
// mark.
std::vector<Mark> marksOf(const Bar& bar) {
    std::vector<Mark> marks;
    for (const auto& g : bar.barRelativeNoteGroups) {
        for (const auto& e : g.noteOrRestElements())
            marks.push_back({e.sequencerInfo.position, e.sequencerInfo.swingable});
    }
    return marks;
}

TEST(Bar, MeasuresFromTheBarStartAndMarksOffBeats) {
    using S = SwingType;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> groups;
        std::vector<Mark> marks;
    };
    // Positions are in beats: "nn" over 4 sixteenths puts notes at 0 and 0.5, and the second group
    // of the next case starts at 1.
    const Case cases[] = {
        {"two eighths on beat 1", {{"nn", 4}}, {{0, std::nullopt}, {0.5, S::offbeat8th}}},
        {"four sixteenths on beat 2",
         {{"n", 4}, {"nnnn", 4}},
         {{0, std::nullopt},
          {1, std::nullopt},
          {1.25, S::offbeat16th},
          {1.5, S::offbeat8th},
          {1.75, S::offbeat16th}}},
        {"a triplet is not evenly subdivided",
         {{"nnn", 4}},
         {{0, std::nullopt}, {1.0 / 3, std::nullopt}, {2.0 / 3, std::nullopt}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NoteGroup> groups;
        for (const auto& [states, length] : c.groups) groups.push_back(groupFrom(states, length));
        const Bar bar(TimeSignature(4, 4), groups);
        const auto marks = marksOf(bar);
        ASSERT_EQ(marks.size(), c.marks.size());
        for (std::size_t i = 0; i < marks.size(); ++i) {
            EXPECT_DOUBLE_EQ(marks[i].position, c.marks[i].position) << i;
            EXPECT_EQ(marks[i].swing, c.marks[i].swing) << i;
        }
        // The collected groups keep their own positions.
        EXPECT_EQ(bar.rawNoteGroups.back().noteOrRestElements().front().sequencerInfo.position, 0);
        EXPECT_FALSE(bar.isMuted);
        EXPECT_EQ(bar.displayBarNumber, 0);
    }
}

TEST(Bar, TotalsShiftsAndNumbers) {
    EXPECT_EQ(Bar(TimeSignature(4, 4), {}).totals(), NoteGroupTotals{});

    Bar bar(TimeSignature(3, 4), {groupFrom("n~rn", 4), groupFrom("nn", 8)});
    // A 3/4 bar holding a quarter-length "n~rn" and a half-length "nn".
    EXPECT_EQ(bar.totals(), (NoteGroupTotals{6, 5, 4, 3.0}));

    // The second group starts at beat 1, and its second note falls one beat in, since 8 sixteenths
    // span two beats; shifting by 4 gives 4 + 1 + 1 = 6.
    const Bar shifted = bar.shifted(4);
    EXPECT_DOUBLE_EQ(shifted.barRelativeNoteGroups[1].noteOrRestElements()[1].sequencerInfo.position,
                     4 + 1 + 1);
    EXPECT_EQ(shifted.rawNoteGroups, bar.rawNoteGroups);
    EXPECT_EQ(bar.withDisplayBarNumber(3).displayBarNumber, 3);
    bar.mute();
    EXPECT_TRUE(bar.isMuted);

    // Half-beat pairs are joined when the bar is made.
    const Bar paired(TimeSignature(4, 4), {groupFrom("nn", 2), groupFrom("nn", 2)});
    // Joining turns the first half's last element into a middle beam, matching the BeatPairing
    // cases.
    EXPECT_EQ(paired.rawNoteGroups[0].noteOrRestElements()[1].beamType, BeamType::middle({2, 0}, {1, 0}));

    const BarRepeatInfo info(bar, true, false, 2);
    EXPECT_TRUE(info.isFirstBarOfRepeat());
    EXPECT_EQ(info.repeats(), 2);
}

// A bar line equals only a line of the same kind; an end-repeat sign also
// carries its count, so two end-repeats differ when their counts do.
TEST(Bar, BarLineKindsAndRepeatCounts) {
    const BarLineType lines[] = {BarLineType::hidden(),      BarLineType::single(),
                                 BarLineType::double_(),     BarLineType::endBar(),
                                 BarLineType::startRepeat(), BarLineType::endRepeat(0),
                                 BarLineType::endRepeat(2),  BarLineType::endRepeat(3)};
    constexpr std::size_t n = std::size(lines);
    // All 64 ordered pairs are compared, so each direction of every inequality is checked.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) EXPECT_EQ(lines[i] == lines[j], i == j) << i << " vs " << j;
    EXPECT_EQ(BarLineType::endRepeat(3).kind, BarLineType::Kind::endRepeat);
    EXPECT_EQ(BarLineType::endRepeat(3).reps, 3);
}

}  // namespace
}  // namespace tickora::notation
