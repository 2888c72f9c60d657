/*
 * Tests the metronome helper functions: the fixed sound-button labels and their list order, the
 * note count of one rate-list element and of a whole list, and fillOutMetronome, which fits a
 * line's accent list and two sticking lists to the note count of its rate list. PlainMetronomeLine
 * gives fillOutMetronome a line held in plain fields, so it runs with no store.
 */
#include <gtest/gtest.h>

#include <limits>

#include "rhythm/tools/MetronomeHelpers.h"

namespace tickora {
namespace {

// Builds a Value array of integer Values, used below for rate, accent and rudiment lists.
Value ints(std::initializer_list<int> values) {
    return Value(Array(values.begin(), values.end()));
}

// A four-entry note-group array whose third entry lists `notes` positions.
Value groupWithNotes(int notes) {
    Array positions;
    for (int i = 0; i < notes; ++i) positions.push_back(Value(i));
    // Only the length of the third entry sets the note count; the 4 and the all-ones second entry
    // are fixed filler.
    return Value(Array{Value(4), ints({1, 1, 1, 1}), Value(std::move(positions)), Value(Array{})});
}

TEST(MetronomeHelpers, SoundButtonLabels) {
    EXPECT_EQ(MetronomeHelpers::defaultValues(),
              (std::vector<std::string>{"_", "L", "R", "H", "K", "l", "r", "ħ", "ĸ"}));
    EXPECT_EQ(MetronomeHelpers::getSoundButtonLabelsWithMet(), MetronomeHelpers::defaultValues());
    // Slots outside 0 to 8, negative ones included, give the placeholder "?", and a null metronome
    // still yields the default labels.
    const std::pair<std::int64_t, const char*> labels[] = {{0, "_"}, {3, "H"},   {7, "ħ"}, {8, "ĸ"},
                                                           {9, "?"}, {100, "?"}, {-1, "?"}};
    for (const auto& [slot, label] : labels) {
        EXPECT_EQ(MetronomeHelpers::getSoundButtonLabelWithMet(nullptr, slot), label) << slot;
    }
    // Each pair holds a label and its slot in defaultValues, so "H" is slot 3; the list order
    // differs from the slot order.
    const std::vector<StickingLabel> inListOrder = {{"_", 0}, {"H", 3}, {"l", 5}, {"ħ", 7}, {"L", 1},
                                                    {"R", 2}, {"ĸ", 8}, {"r", 6}, {"K", 4}};
    EXPECT_EQ(MetronomeHelpers::namesAndStickingIndexesForAllIndexesWithMet(), inListOrder);
}

TEST(MetronomeHelpers, CountsNotesOfElementsAndRateLists) {
    struct Case {
        const char* name;
        Value element;
        std::int64_t notes;
    };
    // Counts are clamped below at zero and real numbers read as whole counts. Text, nothing, and
    // arrays that are too short or whose third entry is not a list all count zero.
    const Case cases[] = {
        {"a count", Value(5), 5},
        {"a rest", Value(0), 0},
        {"a negative count", Value(-2), 0},
        {"a count stored as a real number", Value(3.0), 3},
        {"an array with three note positions", groupWithNotes(3), 3},
        {"an array whose third entry is not a list",
         Value(Array{Value(4), ints({1}), Value(7), Value(Array{})}), 0},
        {"an array of two entries", Value(Array{Value(4), ints({1})}), 0},
        {"text", Value("5"), 0},
        {"nothing", Value(), 0},
    };
    // Every element goes into one list, so the list total must equal the sum of the single counts:
    // 5 + 3 + 3 = 11.
    Array all;
    std::int64_t total = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(MetronomeHelpers::getNumberOfNotesInElement(c.element), c.notes) << c.name;
        all.push_back(c.element);
        total += c.notes;
    }
    EXPECT_EQ(MetronomeHelpers::getNumberOfNotesInRatesList(Value(all)), total);
    EXPECT_EQ(MetronomeHelpers::getNumberOfNotesInRatesList(Value(Array{})), 0);
    EXPECT_EQ(MetronomeHelpers::getNumberOfNotesInRatesList(Value()), 0);
    // Two entries of max minus one would overflow a 64-bit sum; the total is expected to saturate
    // at the maximum instead of wrapping.
    const std::int64_t huge = std::numeric_limits<std::int64_t>::max() - 1;
    EXPECT_EQ(MetronomeHelpers::getNumberOfNotesInRatesList(Value(Array{Value(huge), Value(huge)})),
              std::numeric_limits<std::int64_t>::max());
}

TEST(MetronomeHelpers, FillOutFitsAccentAndStickingListsToThePattern) {
    struct Case {
        const char* name;
        Value rates;
        Value accents, rudimentA, rudimentB;
        Value wantAccents, wantA, wantB;
    };
    // Each list repeats from its start until it matches the note count, then is cut: rates 6 with
    // accents 1, 0, 0 give 1, 0, 0, 1, 0, 0. Missing or empty accents become zeros, and a non-list
    // rudiment becomes empty. A missing rate list acts as one note. A zero count, or 2^30 + 2^30
    // taken as corrupt, leaves every list unchanged.
    const Case cases[] = {
        {"repeats from the start", ints({6}), ints({1, 0, 0}), ints({1, 2}), ints({3, 4, 5, 6}),
         ints({1, 0, 0, 1, 0, 0}), ints({1, 2, 1, 2, 1, 2}), ints({3, 4, 5, 6, 3, 4})},
        {"cuts the end", ints({2}), ints({1, 0, 0}), ints({1, 2, 3}), ints({}), ints({1, 0}), ints({1, 2}),
         ints({})},
        {"no accents become one unaccented note each", ints({3, 3}), Value(), Value(), Value(),
         ints({0, 0, 0, 0, 0, 0}), ints({}), ints({})},
        {"empty accents too", ints({2}), ints({}), ints({7}), ints({}), ints({0, 0}), ints({7, 7}), ints({})},
        {"groups with rests count their note positions", Value(Array{groupWithNotes(2), Value(-1), Value(1)}),
         ints({4}), ints({5, 6}), ints({8}), ints({4, 4, 4}), ints({5, 6, 5}), ints({8, 8, 8})},
        {"a pattern without notes leaves the lists", ints({0}), ints({1, 2}), ints({3}), ints({4}),
         ints({1, 2}), ints({3}), ints({4})},
        {"a line without note groups", Value(), Value(), ints({1}), Value("x"), ints({0}), ints({1}),
         ints({})},
        {"a corrupt note count leaves the lists", ints({1 << 30, 1 << 30}), ints({1}), ints({2}), ints({3}),
         ints({1}), ints({2}), ints({3})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlainMetronomeLine line;
        line.rates = c.rates;
        line.accents = c.accents;
        line.rudimentA = c.rudimentA;
        line.rudimentB = c.rudimentB;
        MetronomeHelpers::fillOutMetronome(line);
        EXPECT_EQ(line.accents, c.wantAccents) << line.accents.debugDescription();
        EXPECT_EQ(line.rudimentA, c.wantA) << line.rudimentA.debugDescription();
        EXPECT_EQ(line.rudimentB, c.wantB) << line.rudimentB.debugDescription();
        // Filling out never changes the rate list itself.
        EXPECT_EQ(line.rates, c.rates);
    }
}

}  // namespace
}  // namespace tickora
