/*
 * Checks the classical tempo tables: the word named for each tempo, the typical tempo for each
 * word index, the up and down steps by classical mark and by ten, the beat length text, the custom
 * multiplier array and note names by sixteenths. Every test calls static functions with a table of
 * cases, so no state carries between tests. The TempoWords lookups are checked against
 * ClassicalTempo in both directions, so the two tables must agree.
 */
#include <gtest/gtest.h>

#include "rhythm/tools/ClassicalTempo.h"
#include "rhythm/tools/TempoWords.h"

namespace tickora {
namespace {

// Tempos at or below 0 and above 2000 are expected to fall back to "Moderato", while 2000 itself
// is still "Prestissimo"; the other cases sit on the edges between neighbouring words, such as 24
// and 25 or 174 and 175.
TEST(ClassicalTempo, TempoNamesCoverEveryTempo) {
    const std::pair<int, const char*> cases[] = {
        {0, "Moderato"},
        {-5, "Moderato"},
        {2001, "Moderato"},
        {200, "Prestissimo"},
        {2000, "Prestissimo"},
        {24, "Larghissimo"},
        {1, "Larghissimo"},
        {25, "Grave"},
        {39, "Grave"},
        {40, "Largo"},
        {59, "Lento"},
        {66, "Larghetto"},
        {107, "Andante moderato"},
        {108, "Moderato"},
        {119, "Allegro moderato"},
        {120, "Allegro"},
        {174, "Vivacissimo"},
        {175, "Allegrissimo"},
        {176, "Allegrissimo"},
        {199, "Presto"},
    };
    for (const auto& [tempo, name] : cases)
        EXPECT_EQ(ClassicalTempo::tempoNameForTempo(tempo), name) << tempo;

    // Every tempo of the range has a word, and each word's typical tempo lies in its own range.
    for (int raw = 0; raw < kTempoWordCount; ++raw) {
        // The cast assumes word indices run without gaps from 0 up to kTempoWordCount.
        const auto word = static_cast<TempoWords>(raw);
        EXPECT_EQ(tempoWordForTempo(ClassicalTempo::tempoForTempoWordIndex(raw)), word) << raw;
    }
}

TEST(ClassicalTempo, WordsAndTheirTempos) {
    const auto words = ClassicalTempo::arrayOfTempoWords();
    ASSERT_EQ(words.size(), 19u);
    EXPECT_EQ(words.front(), "Larghissimo");
    EXPECT_EQ(words[9], "Andante moderato");
    EXPECT_EQ(words[12], "Allegro moderato");
    EXPECT_EQ(words.back(), "Prestissimo");

    // Index 19, one past the 19 words, and index -1 are both expected to give 123.
    const std::pair<int, int> tempos[] = {{0, 12},   {1, 32},   {9, 100}, {13, 138},
                                          {18, 200}, {19, 123}, {-1, 123}};
    for (const auto& [index, tempo] : tempos) EXPECT_EQ(ClassicalTempo::tempoForTempoWordIndex(index), tempo);
    EXPECT_EQ(tempoWordFromRawValue(18), TempoWords::Prestissimo);
    EXPECT_FALSE(tempoWordFromRawValue(19).has_value());
}

// An exact multiple of ten moves a whole ten (120 up gives 130, down 110); other tempos go to the
// nearest ten that way (61 up gives 70, down 60). From 208 on the classical step is expected to be
// eight: 208 to 216, 300 to 308, 209 down to 201.
TEST(ClassicalTempo, Steps) {
    struct Case {
        int tempo;
        bool up;
        int classical, ten;
    };
    const Case cases[] = {
        {61, true, 63, 70},     {61, false, 60, 60},   {63, true, 66, 70},     {208, true, 216, 210},
        {216, false, 208, 210}, {39, true, 40, 40},    {38, true, 40, 40},     {40, false, 38, 30},
        {37, true, 39, 40},     {30, false, 28, 20},   {300, true, 308, 310},  {123, true, 126, 130},
        {123, false, 120, 120}, {120, true, 126, 130}, {120, false, 116, 110}, {209, false, 201, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tempo) + (c.up ? " up" : " down"));
        EXPECT_EQ(ClassicalTempo::getNextTempoFrom(c.tempo, c.up), c.classical);
        EXPECT_EQ(ClassicalTempo::getNextTempoTenFrom(c.tempo, c.up), c.ten);
    }
    EXPECT_EQ(ClassicalTempo::getNextTempoInStepFrom(120, 5, true), 125);
    EXPECT_EQ(ClassicalTempo::getNextTempoInStepFrom(120, 5, false), 115);
    EXPECT_EQ(ClassicalTempo::classicalMarks().size(), 39u);
}

TEST(ClassicalTempo, BeatLengthMultiplierAndNoteNames) {
    // The text is 60000 divided by the tempo, in whole milliseconds: 7 gives 8571.4, shown as
    // "8571ms". Tempos below 1, 0.5 included, give an empty string.
    const std::pair<double, const char*> beats[] = {
        {120, "500ms"}, {60, "1000ms"}, {7, "8571ms"}, {1, "60000ms"}, {0, ""}, {-4, ""}, {0.5, ""}};
    for (const auto& [tempo, text] : beats)
        EXPECT_EQ(ClassicalTempo::timeInMillisecondsForTempo(tempo), text);

    // The first element is top over bottom, 6/8 = 0.75, followed by the three inputs unchanged.
    const auto sixEight = ClassicalTempo::calculatedCustomMultiplerArrayFromTopNumber(6, 8, 2);
    ASSERT_TRUE(sixEight.ok());
    EXPECT_EQ(Value(*sixEight), Value(Array{Value(0.75), Value(6), Value(8), Value(2)}));
    const auto fourFour = ClassicalTempo::calculatedCustomMultiplerArrayFromTopNumber(4, 4, 4);
    ASSERT_TRUE(fourFour.ok());
    EXPECT_EQ(fourFour->front(), Value(1.0));
    // A zero top, a zero bottom or a negative bottom is refused with an error in the classical
    // tempo domain.
    for (const auto& [top, bottom] : {std::pair{6, 0}, std::pair{0, 4}, std::pair{3, -8}}) {
        const auto refused = ClassicalTempo::calculatedCustomMultiplerArrayFromTopNumber(top, bottom, 4);
        ASSERT_FALSE(refused.ok()) << top << "/" << bottom;
        EXPECT_EQ(refused.error().domain, kClassicalTempoErrorDomain);
    }

    // Only the listed sixteenth counts have names; 5, 0 and 32 read "unknown".
    const std::pair<int, const char*> names[] = {
        {1, "16th"},        {2, "8th"},    {3, "dotted 8th"}, {4, "1/4"},     {6, "dotted 1/4"}, {8, "1/2"},
        {12, "dotted 1/2"}, {16, "whole"}, {5, "unknown"},    {0, "unknown"}, {32, "unknown"}};
    for (const auto& [sixteenths, name] : names)
        EXPECT_EQ(ClassicalTempo::noteTypeNameForNum16ths(sixteenths), name);
}

}  // namespace
}  // namespace tickora
