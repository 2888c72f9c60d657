/*
 * Exercises a playlist's play order: repeat sections and alternate endings, skipped and soloed
 * rows, wrap-around at the end of the list, tempo-boundary loop counts and total run-through time.
 * The fixture's tenRows builds one repeat section that holds two alternate endings. Its play
 * helper walks that layout by calling the next-row query with the advance flag set, so each call
 * moves the pass counters that the following call reads. Tests that depend on those counters call
 * resetSectionLooping first, and the preview test shows that passing false leaves the counters
 * where they were.
 */
#include "PlaylistFixture.h"

namespace tickora::testing {
namespace {

class SetlistNavigationTest : public PlaylistFixture {
  protected:
    // 0 header, 1 A, 2 repeat start, 3 B, 4 ending, 5 C, 6 ending, 7 D, 8 repeat end, 9 E.
    std::shared_ptr<Setlist> tenRows(std::uint16_t repeatCount, std::uint16_t secondEndingMask) {
        // Rows follow the layout above. The first ending's mask is fixed at 1, so it plays on the
        // first pass; repeatCount goes on the end marker and secondEndingMask on the second
        // ending.
        auto s = playlist();
        header(s, "Intro");
        item(s, "A");
        marker(s, SetlistSong::kRepeatStartMarker, 0);
        item(s, "B");
        marker(s, SetlistSong::kAlternateEnding, 1);
        item(s, "C");
        marker(s, SetlistSong::kAlternateEnding, secondEndingMask);
        item(s, "D");
        marker(s, SetlistSong::kRepeatEndMarker, repeatCount);
        item(s, "E");
        return s;
    }
    // Records the starting row's name, then follows up to 20 advancing steps and stops at the
    // first negative row, so an order that never ends still yields a finite string.
    std::string play(Setlist& s, std::int64_t from) {
        std::string order = s.setlistSongAtIndexPath(from)->preset()->name();
        for (std::int64_t row = from, guard = 0; guard < 20; ++guard) {
            row = s.indexOfNextPlayableSetlistSongInListAfterIndex(row, true);
            if (row < 0) break;
            order += " " + s.setlistSongAtIndexPath(row)->preset()->name();
        }
        return order;
    }
};

// The end marker's count is the total number of passes, and pass n plays an ending whose mask
// holds bit 2^(n-1). With count 3 and mask 4, pass 1 plays C, reaches the mask-4 ending and jumps
// back. Pass 2 matches neither ending and returns straight to B. Pass 3 plays D and leaves for E,
// which gives A B C B B D E.
TEST_F(SetlistNavigationTest, RepeatMarkersAndAlternateEndingsChooseThePlayOrder) {
    struct Case {
        std::uint16_t count, mask;
        const char* order;
    } cases[] = {{2, 2, "A B C B D E"}, {3, 6, "A B C B D B D E"}, {3, 4, "A B C B B D E"}};
    for (const auto& c : cases) {
        auto s = tenRows(c.count, c.mask);
        // Puts each case's counters on the first pass before walking.
        s->resetSectionLooping();
        EXPECT_EQ(play(*s, 1), c.order) << "count " << c.count << " mask " << c.mask;
        ASSERT_TRUE(view->save());
    }
}

TEST_F(SetlistNavigationTest, PreviewNeverMovesTheCounters) {
    auto s = tenRows(2, 2);
    s->resetSectionLooping();
    auto d = s->setlistSongAtIndexPath(7);
    // From D the preview sees the jump back to B, twice over, and the real advance agrees.
    EXPECT_EQ(names({s->nextPlayableSetlistSongInListAfterSetlistSong(s->setlistSongAtIndexPath(5), false)}),
              std::vector<std::string>{"B"});
    EXPECT_EQ(s->nextPlayableSetlistSongInListAfterSetlistSong(d, false)->preset()->name(), "B");
    // -1 here shows that both previews above left the counters untouched.
    EXPECT_EQ(s->sectionRepeatsRemaining(), -1);
    // Only the advancing call jumps from D back to row 3 and moves on to the second pass, whose
    // ending bit is 2.
    EXPECT_EQ(s->indexOfNextPlayableSetlistSongInListAfterIndex(7, true), 3);
    EXPECT_EQ(s->sectionRepeatsRemaining(), 0);
    EXPECT_EQ(s->alternateEndingToUse(), 2u);
}

// Rows are 0 A, 1 the Section header, 2 the skipped item and 3 B.
TEST_F(SetlistNavigationTest, EndOfListSoloAndSkippedItems) {
    auto s = playlist();
    item(s, "A");
    header(s, "Section");
    auto countIn = item(s, "Skip me");
    item(s, "B");
    countIn->preset()->updateAutoAdvanceActionWhenReached(2);

    // Nothing follows the last row unless auto-advance looping is on; with looping on, the search
    // wraps to row 0.
    EXPECT_EQ(s->indexOfNextPlayableSetlistSongInListAfterIndex(3, true), -1);
    s->setAutoAdvanceLoopingEnabledValue(true);
    EXPECT_EQ(s->indexOfNextPlayableSetlistSongInListAfterIndex(3, true), 0);

    // Skipped only while playing; the back button can land on it when stopped.
    EXPECT_EQ(s->nextNonEmptyPresetForIndex(3, false), 2);
    PlaylistServices playing;
    playing.isPlaying = [] { return true; };
    // install is static, so the playing state lasts until resetForTesting below, and it must be
    // undone before the rest of the test.
    PlaylistServices::install(playing);
    // While playing, both the header and row 2 are passed over.
    EXPECT_EQ(s->indexOfNextPlayableSetlistSongInListAfterIndex(0, true), 3);
    EXPECT_EQ(s->nextNonEmptyPresetForIndex(3, false), 0);
    PlaylistServices::resetForTesting();

    s->setAutoAdvanceLoopingEnabledValue(false);
    // The counts 1 then 2 show that passing true keeps row 0 soloed. With looping off, the two
    // soloed rows still lead to each other.
    EXPECT_EQ(s->setSoloedItems({0}, false), 1u);
    EXPECT_EQ(s->setSoloedItems({3}, true), 2u);
    EXPECT_EQ(s->indexOfNextPlayableSetlistSongInListAfterIndex(3, true), 0);
    EXPECT_EQ(s->indexOfNextPlayableSetlistSongInListAfterIndex(0, true), 3);
    s->setSoloedItems({7}, false);
    EXPECT_EQ(s->rowOfFirstSoloedItem(), 3);  // capped at the last row
    // Out-of-range starts -1 and 9 both land on row 0.
    EXPECT_EQ(s->nextNonEmptyPresetForIndex(-1, true), 0);
    EXPECT_EQ(s->nextNonEmptyPresetForIndex(9, true), 0);
}

// A count of 1 on the end marker is never used up, so from A the next row is A again on every
// call.
TEST_F(SetlistNavigationTest, RepeatCountOfOneRepeatsUntilStoppedAndMarkersAloneEndTheSearch) {
    auto s = playlist();
    marker(s, SetlistSong::kRepeatStartMarker, 0);
    item(s, "A");
    marker(s, SetlistSong::kRepeatEndMarker, 1);
    item(s, "B");
    s->resetSectionLooping();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s->indexOfNextPlayableSetlistSongInListAfterIndex(1, true), 1);

    // Only rows that never play, in a looping playlist: no next row rather than an endless search.
    auto markers = playlist("Markers");
    marker(markers, SetlistSong::kRepeatEndMarker, 2);
    marker(markers, SetlistSong::kAlternateEnding, 32);
    markers->setAutoAdvanceLoopingEnabledValue(true);
    markers->resetSectionLooping();
    // Both the advancing call and the preview call give -1 for this playlist.
    EXPECT_EQ(markers->indexOfNextPlayableSetlistSongInListAfterIndex(0, true), -1);
    EXPECT_EQ(markers->indexOfNextPlayableSetlistSongInListAfterIndex(0, false), -1);
    EXPECT_EQ(playlist("Empty")->firstSongInLoopedItems(), nullptr);
}

TEST_F(SetlistNavigationTest, WrapAroundAndPassBits) {
    struct Case {
        std::int64_t v, c, lo, hi, expected;
    } cases[] = {{0, -1, 0, 4, 4}, {3, -5, 0, 3, 2}, {4, 1, 0, 4, 0}, {7, 0, 5, 9, 7}, {3, 2, 3, 3, 3}};
    // The value moves by c and wraps inside lo..hi, a range of hi-lo+1 values. For example, 3 - 5
    // in 0..3 is -2, plus 4 gives 2; 0 - 1 in 0..4 gives 4; and the one-value range 3..3 returns 3
    // whatever c is.
    for (const auto& c : cases) EXPECT_EQ(Setlist::wrapAround(c.v, c.c, c.lo, c.hi), c.expected);

    auto s = playlist();
    std::vector<std::uint64_t> bits;
    // The first increment yields 2, so the counter starts at bit 1. It doubles on each increment
    // up to 32 and then returns to 1, so six passes have distinct ending bits.
    for (int i = 0; i < 7; ++i) {
        s->incrementAlternateEndingCounter();
        bits.push_back(s->alternateEndingToUse());
    }
    EXPECT_EQ(bits, (std::vector<std::uint64_t>{2, 4, 8, 16, 32, 1, 2}));
    EXPECT_TRUE(logged("alternateEnding = 32"));
}

// The limits are 80 to 120 BPM. An absolute +5 from 100 counts 100, 105, 110, 115 and 120, which
// is 5 loops, and a smaller loop number, such as 3, wins. A start already above the limit gives 1.
// Percentage steps are taken from the start tempo: 1% of 100 is 1 BPM, so 100 through 120 is 21
// loops, and 10% gives 100, 110, 120 for 3. A zero change, or action 3, gives -1 unless a loop
// number is set, and then that number is returned.
TEST_F(SetlistNavigationTest, LoopCountsAndTempoOffsets) {
    struct Case {
        std::int64_t start, change;
        bool percent;
        std::int64_t action, loopNumber, expected;
    } cases[] = {
        {100, 5, false, 1, 0, 5},  {100, 5, false, 1, 3, 3},  {130, 5, false, 1, 0, 1},
        {100, -5, false, 0, 0, 5}, {100, 10, true, 5, 0, 3},  {100, 5, false, 3, 0, -1},
        {100, 5, false, 3, 4, 4},  {100, 0, false, 1, 0, -1}, {100, 0, false, 1, 6, 6},
        {100, 1, true, 1, 0, 21},  {100, 0, true, 1, 2, 2},
    };
    for (const auto& c : cases) {
        auto s = playlist();
        s->updateDictOfExtraPropertiesValue(true, tempo_boundary_enabled);
        s->updateDictOfExtraPropertiesValue(c.action, tempo_boundary_action);
        s->updateDictOfExtraPropertiesValue(120, tempo_boundary_upper_limit);
        s->updateDictOfExtraPropertiesValue(80, tempo_boundary_lower_limit);
        s->setBpmChangeValue(static_cast<std::int16_t>(c.change));
        s->shouldUsePercentageChange(c.percent);
        s->setAutoAdvanceLoopingEnabledValue(c.loopNumber != 0);
        s->setAutoAdvanceLoopNumberValue(static_cast<std::uint16_t>(c.loopNumber));
        EXPECT_EQ(s->numberOfLoopsWithStartTempo(c.start), c.expected)
            << c.start << " " << c.change << (c.percent ? "%" : "") << " action " << c.action;
    }
    auto s = playlist();
    s->updateDictOfExtraPropertiesValue(true, tempo_boundary_enabled);
    s->updateDictOfExtraPropertiesValue(1, tempo_boundary_action);
    s->updateDictOfExtraPropertiesValue(120, tempo_boundary_upper_limit);
    s->setBpmChangeValue(5);
    // No offsets are available until BPM change is enabled. After that, +5 from 100 up to 120
    // gives five offsets, from 0 to 20.
    EXPECT_FALSE(s->arrayOfTemposChangesWithStartTempo(100).has_value());
    s->setBpmChangeEnabledValue(true);
    EXPECT_EQ(*s->arrayOfTemposChangesWithStartTempo(100), (std::vector<std::int64_t>{0, 5, 10, 15, 20}));
}

// Each repetition here lasts 2 s at 120 BPM.
TEST_F(SetlistNavigationTest, RunThroughTimeCountsRepeatedSectionsAndBars) {
    auto s = playlist();
    EXPECT_EQ(s->totalTimerLengthAtTempoLock(0, 0, 100), 0);
    item(s, "A", SetlistSong::kRegularItem, 2);  // 4 s at 120
    marker(s, SetlistSong::kRepeatStartMarker, 0);
    item(s, "B", SetlistSong::kRegularItem, 1);   // 2 s
    item(s, "C", SetlistSong::kRegularItem, 3);   // 6 s
    marker(s, SetlistSong::kRepeatEndMarker, 3);  // section of 8 s twice more
    // The end marker's 3 means three passes of the 8 s section, so A's 4 s plus 24 s makes 28.
    EXPECT_EQ(s->totalTimerLengthAtTempoLock(0, 0, 100), 4 + 8 + 16);
    // A lock tempo of 60, a third argument of 50 and a -50 percent change each give 56 s, twice
    // the 28 s.
    EXPECT_EQ(s->totalTimerLengthAtTempoLock(60, 0, 100), 2 * 28);
    EXPECT_EQ(s->totalTimerLengthAtTempoLock(0, 0, 50), 2 * 28);
    s->shouldUsePercentageChange(true);
    EXPECT_EQ(s->totalTimerLengthAtTempoLock(0, -50, 100), 2 * 28);

    // The bar total, 2 + 1 + 3, counts the repeated section once, unlike the time above.
    EXPECT_EQ(s->totalBarCountAsString(), "(6.00 bars)");
    auto one = playlist("One");
    item(one, "A", SetlistSong::kRegularItem, 1);
    EXPECT_EQ(one->totalBarCountAsString(), "(1.00 bar)");
    one->setlistSongs()[0]->useOverriddenRepsWithValue(0);  // loops
    // A looping item makes the length open-ended, which shows as no bar text and a time of -1.
    EXPECT_EQ(one->totalBarCountAsString(), "");
    EXPECT_EQ(one->totalTimerLengthAtTempoLock(0, 0, 100), -1);
}

}  // namespace
}  // namespace tickora::testing
