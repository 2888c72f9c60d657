/*
 * Checks Shuffle's in-place list operations, on plain integer vectors and on stored Value arrays:
 * rotating by one place, inverting a rhythm, stripping a value, removing one level of nesting, and
 * a Fisher–Yates shuffle whose random source can be injected. Every operation changes its argument
 * rather than returning a copy. In the Value forms, only numbers take part as rhythm entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ui/helpers/Shuffle.h"

using namespace tickora;

using Ints = std::vector<std::int64_t>;

TEST(Shuffle, DisplaceInvertAndStrip) {
    Ints right{1, 0, 0, 2}, left{1, 0, 0, 2}, inverted{1, 0, 0, 2};
    // displaceRight moves the last item to the front and displaceLeft moves the first to the back.
    // invertRhythm turns any non-zero into 0 and each 0 into 1, so the 2 becomes 0.
    Shuffle::displaceRight(right);
    Shuffle::displaceLeft(left);
    Shuffle::invertRhythm(inverted);
    EXPECT_EQ(right, (Ints{2, 1, 0, 0}));
    EXPECT_EQ(left, (Ints{0, 0, 2, 1}));
    EXPECT_EQ(inverted, (Ints{0, 1, 1, 0}));

    Ints around{1, 0, 0, 2};
    for (int i = 0; i < 4; ++i) Shuffle::displaceRight(around);
    EXPECT_EQ(around, (Ints{1, 0, 0, 2}));

    Ints empty;
    // Empty lists are left as they are by every operation.
    Shuffle::displaceLeft(empty);
    Shuffle::displaceRight(empty);
    Shuffle::stripItemsWithValue(empty, 0);
    EXPECT_TRUE(empty.empty());

    Ints strip{0, 3, 0, 5};
    Shuffle::stripItemsWithValue(strip, 0);
    EXPECT_EQ(strip, (Ints{3, 5}));

    // Stored lists hold Values; a non-number is never a rest or the stripped value.
    Array stored{Value(0), Value(3), Value(0.0), Value("0"), Value(2)};
    // After the rotation the list is [2, 0, 3, 0.0, "0"]. Inverting turns both numeric zeros into
    // 1, while the text "0" and the non-zero 2 and 3 become 0. Stripping 1 then leaves three
    // zeros.
    Shuffle::displaceRight(stored);
    EXPECT_EQ(stored, (Array{Value(2), Value(0), Value(3), Value(0.0), Value("0")}));
    Shuffle::invertRhythm(stored);
    EXPECT_EQ(stored, (Array{Value(0), Value(1), Value(0), Value(1), Value(0)}));
    Shuffle::stripItemsWithValue(stored, 1);
    EXPECT_EQ(stored, (Array{Value(0), Value(0), Value(0)}));
}

TEST(Shuffle, UnchunkRemovesOneLevel) {
    const std::vector<std::vector<std::string>> groups{{"a", "b"}, {}, {"c"}};
    EXPECT_EQ(Shuffle::unchunk(groups), (std::vector<std::string>{"a", "b", "c"}));

    Array stored{Value(Array{Value("a"), Value("b")}), Value(Array{}), Value(Array{Value(Array{Value("c")})}),
                 Value("loose")};
    // Only arrays are flattened, and only one level: the inner ["c"] stays an array, and the
    // non-array "loose" stays in place.
    Shuffle::unchunk(stored);
    EXPECT_EQ(stored, (Array{Value("a"), Value("b"), Value(Array{Value("c")}), Value("loose")}));
}

TEST(Shuffle, FisherYatesDrawsFromTheRemainingPositions) {
    // A source that always picks the last remaining position, and one that records the bounds.
    std::vector<std::uint64_t> bounds;
    // The draw is added to the current index. Bound 5 picks index 4, giving [5,2,3,4,1]; bound 4
    // swaps 1 with 4, and so on down to [5,1,2,3,4]. No draw is made for the final position, so
    // only four bounds are recorded.
    Shuffle::RandomBelow last = [&](std::uint64_t bound) {
        bounds.push_back(bound);
        return bound - 1;
    };
    Ints list{1, 2, 3, 4, 5};
    Shuffle::shuffle(list, last);
    EXPECT_EQ(list, (Ints{5, 1, 2, 3, 4}));
    EXPECT_EQ(bounds, (std::vector<std::uint64_t>{5, 4, 3, 2}));

    Ints same{1, 2, 3};
    // A source that always returns 0 swaps each position with itself, so the order stays as it is.
    Shuffle::shuffle(same, [](std::uint64_t) -> std::uint64_t { return 0; });
    EXPECT_EQ(same, (Ints{1, 2, 3}));

    Ints one{7}, none;
    Shuffle::shuffle(one);
    Shuffle::shuffle(none);
    EXPECT_EQ(one, (Ints{7}));

    // With the system source every order of three turns up, and the elements stay the same.
    std::map<Ints, int> seen;
    // Each of the six orders has a probability of about 1/6 per run. Over 600 runs, missing any of
    // them is vanishingly unlikely, so the test is stable.
    for (int i = 0; i < 600; ++i) {
        Ints l{1, 2, 3};
        Shuffle::shuffle(l);
        Ints sorted = l;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (Ints{1, 2, 3}));
        ++seen[l];
    }
    EXPECT_EQ(seen.size(), 6u);
}
