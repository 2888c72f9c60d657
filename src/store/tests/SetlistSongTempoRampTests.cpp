/*
 * Checks how values are spread between two ends. Even spreads keep both ends and truncate the
 * inner steps, and random spreads stay below the larger end. Spreads are also written onto
 * selected items' tempo, repetitions or timer, and tempo nudges clamp at the limits of the stored
 * range. The ramp test also pins down the result codes for equal ends, mismatched modes, an
 * unknown kind and an empty selection.
 */
#include "PlaylistFixture.h"

namespace tickora::testing {
namespace {

using SetlistSongTempoRampTest = PlaylistFixture;

TEST_F(SetlistSongTempoRampTest, EvenSpreadsAreExactAndTruncated) {
    struct Case {
        std::int64_t start, end, steps;
        std::vector<std::int64_t> values;
    } cases[] = {
        {100, 120, 5, {100, 105, 110, 115, 120}},
        {100, 107, 4, {100, 102, 104, 107}},
        {120, 100, 3, {120, 110, 100}},
        {120, 100, 4, {120, 113, 106, 100}},
        {30, 0, 2, {30, 0}},
        {100, 110, 1, {110}},  // one step: the item's own value
        {100, 110, 0, {}},
    };
    // Each inner step is start + k·(end-start)/(steps-1), cut to an integer. From 100 to 107 over
    // 4 steps the step is 7/3, so 102.33 and 104.67 become 102 and 104; going down from 120 to
    // 100, 113.33 and 106.67 become 113 and 106.
    for (const auto& c : cases)
        EXPECT_EQ(SetlistSong::arrayOfValuesBetweenStart(c.start, c.end, true, false, c.steps), c.values)
            << c.start << "->" << c.end << " over " << c.steps;
}

TEST_F(SetlistSongTempoRampTest, RandomSpreadsNeverReachTheLargerBound) {
    for (auto [start, end] : {std::pair{4, 8}, std::pair{8, 4}}) {
        // Draws fall in 4 through 7 whichever end is given first, and 400 draws are expected to
        // hit both 4 and 7.
        const auto values = SetlistSong::arrayOfValuesBetweenStart(start, end, false, true, 400);
        ASSERT_EQ(values.size(), 400u);
        EXPECT_EQ(*std::min_element(values.begin(), values.end()), 4);
        EXPECT_EQ(*std::max_element(values.begin(), values.end()), 7);
    }
    EXPECT_EQ(SetlistSong::arrayOfValuesBetweenStart(5, 5, false, false, 3),
              (std::vector<std::int64_t>{5, 5, 5}));
}

TEST_F(SetlistSongTempoRampTest, RampsOverSelectedItems) {
    auto s = playlist();
    auto ci = countIn(s);
    std::vector<std::shared_ptr<SetlistSong>> items{ci};
    for (const char* n : {"A", "B", "C", "D"}) items.push_back(item(s, n));
    items[1]->setOverrideTempoValue(100);
    items[4]->setOverrideTempoValue(107);
    ci->setOverrideTempoValue(100);

    // The written tempi match a four-step spread from A at 100 to D at 107, so the count-in at the
    // front is not one of the steps.
    EXPECT_EQ(SetlistSong::rampOrRandomize(SetlistSong::kRampTempo, items, SetlistSong::kRampEvenly),
              SetlistSong::kRampWritten);
    std::vector<std::int64_t> tempi;
    for (const auto& i : items) tempi.push_back(i->overrideTempoValue());
    EXPECT_EQ(tempi, (std::vector<std::int64_t>{100, 100, 102, 104, 107}));

    // Equal ends write nothing, whatever lies between.
    items[4]->setOverrideTempoValue(100);
    EXPECT_EQ(SetlistSong::rampOrRandomize(SetlistSong::kRampTempo, items, SetlistSong::kRampEvenly),
              SetlistSong::kRampNothingToSpread);
    EXPECT_EQ(items[2]->overrideTempoValue(), 102);

    // Repetitions need repeat mode at both ends.
    items[4]->useOverriddenTimerWithValue(30);
    EXPECT_EQ(SetlistSong::rampOrRandomize(SetlistSong::kRampRepetitions, items, SetlistSong::kRampEvenly),
              SetlistSong::kRampWrongMode);

    // A timer ramp down to 0 s ends with timer mode switched off.
    const std::vector<std::shared_ptr<SetlistSong>> timed{items[1], items[2], items[3]};
    items[1]->useOverriddenTimerWithValue(30);
    items[3]->useOverriddenTimerWithValue(1);
    // 30 down to 1 over three items gives 30, then 15.5 cut to 15, then 1.
    EXPECT_EQ(SetlistSong::rampOrRandomize(SetlistSong::kRampTimer, timed, SetlistSong::kRampEvenly),
              SetlistSong::kRampWritten);
    EXPECT_EQ(items[2]->overrideTimerValue(), 15);
    EXPECT_EQ(items[3]->overrideTimerValue(), 1);
    auto zero = item(s, "Zero");
    zero->setOverrideTimerEnabledValue(true);
    // setOverrideTimerValue raises values below 1 to 1, so the key is written directly to hold 0.
    zero->setValueForKey("overrideTimer", Value(0));  // as an old store may hold it
    EXPECT_EQ(SetlistSong::rampOrRandomize(SetlistSong::kRampTimer, {items[1], items[2], zero},
                                           SetlistSong::kRampEvenly),
              SetlistSong::kRampWritten);
    // A ramp ending on this 0 s item turns timer mode off for it.
    EXPECT_FALSE(zero->overrideTimerEnabledValue());

    // An unknown kind still reports that values were written.
    EXPECT_EQ(SetlistSong::rampOrRandomize(9, items, SetlistSong::kRampEvenly), SetlistSong::kRampWritten);
    EXPECT_EQ(SetlistSong::rampOrRandomize(SetlistSong::kRampTempo, {}, SetlistSong::kRampEvenly),
              SetlistSong::kRampNothingToSpread);
}

TEST_F(SetlistSongTempoRampTest, NudgesStayWithinTheStoredRange) {
    auto s = playlist();
    auto slow = item(s, "Slow");
    auto fast = item(s, "Fast");
    slow->setOverrideTempoValue(3);
    fast->setOverrideTempoValue(65530);
    // Tempo clamps at 0 and 65535, the limits of an unsigned 16-bit value, rather than wrapping.
    SetlistSong::changeTempoBy(-5, {slow});
    SetlistSong::changeTempoBy(10, {fast});
    EXPECT_EQ(slow->overrideTempoValue(), 0);
    EXPECT_EQ(fast->overrideTempoValue(), 65535);
    SetlistSong::changeTempoBy(4, {slow, fast});
    EXPECT_EQ(slow->overrideTempoValue(), 4);
}

}  // namespace
}  // namespace tickora::testing
