/*
 * Tests how a sound index maps to its SoundDetails record: a spoken-count family whose highest
 * number depends on the index, a fixed table of stroke and subdivision entries, a default for
 * every other index, and the dictionary form of a record. The helpers `record`, `plain` and
 * `strokeOf` build expected values field by field, so each case compares a whole record with
 * EXPECT_EQ. The count symbols list is the common source: each spoken count's replacementArray is
 * the first n of its entries.
 */
#include <gtest/gtest.h>

#include "sounds/SoundDetailsWrapper.h"

namespace tickora::sounds {
namespace {

using Texts = std::vector<std::string>;

// Takes the fields in declaration order (converted index, name, highest count, voice flag, stroke
// flag, replacements, fader label) and moves the strings and the vector into the record.
SoundDetails record(int converted, std::string name, int maxCount, bool voice, bool stroke,
                    Texts replacements, std::string label) {
    SoundDetails d;
    d.convertedSoundIndex = converted;
    d.soundName = std::move(name);
    d.maxCountNumber = maxCount;
    d.isVoiceCount = voice;
    d.isStrokeType = stroke;
    d.replacementArray = std::move(replacements);
    d.faderLabel = std::move(label);
    return d;
}

// The expected default: the index is passed through unchanged, the count is 1, both flags are off,
// the only replacement is "!!!", and name and label are empty.
SoundDetails plain(int index) {
    return record(index, "", 1, false, false, {"!!!"}, "");
}
// The index is kept, the count is 1 and only the stroke flag is set; the name defaults to empty
// because most stroke entries in the table have none.
SoundDetails strokeOf(int index, Texts symbol, std::string label, std::string name = "") {
    return record(index, std::move(name), 1, false, true, std::move(symbol), std::move(label));
}

TEST(SoundDetailsWrapper, SpokenCountsSpeakUpToTheirHighestNumber) {
    // countSymbols must return exactly these twenty entries in this order; every spoken count
    // below is a prefix of this list.
    const Texts twenty = {"1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "8 ", "9 ", "ϼ ",
                          "Ͻ ", "Ͼ ", "Ͽ ", "Ѐ ", "Ё ", "Ђ ", "Ѓ ", "Є ", "Ѕ ", "І "};
    EXPECT_EQ(SoundDetailsWrapper::countSymbols(), twenty);
    // Index 500 gives the longest count, with converted index -1 and name and label built from n =
    // 20.
    EXPECT_EQ(SoundDetailsWrapper::soundDetailsOfSoundIndex(500),
              record(-1, "Voice 1-20", 20, true, false, twenty, "1-20"));
    EXPECT_EQ(SoundDetailsWrapper::soundDetailsOfSoundIndex(500).replacementArray.back(), "\u0406 ");

    // Pairs of (index, highest number). For example {69, 2} expects replacements {"1 ", "2 "},
    // name "Voice 1-2" and label "1-2"; indexes 69 down to 60 cover n = 2 to 11, index 0 gives 12,
    // and 493 to 500 give 13 to 20.
    const std::pair<int, int> highest[] = {{69, 2},   {68, 3},   {67, 4},   {66, 5},   {65, 6},
                                           {64, 7},   {63, 8},   {62, 9},   {61, 10},  {60, 11},
                                           {0, 12},   {493, 13}, {494, 14}, {495, 15}, {496, 16},
                                           {497, 17}, {498, 18}, {499, 19}, {500, 20}};
    for (const auto& [index, n] : highest) {
        // The loop shares one assertion, so the trace labels a failure with its index.
        SCOPED_TRACE(index);
        const auto d = SoundDetailsWrapper::soundDetailsOfSoundIndex(index);
        EXPECT_EQ(d, record(-1, "Voice 1-" + std::to_string(n), n, true, false,
                            Texts(twenty.begin(), twenty.begin() + n), "1-" + std::to_string(n)));
    }
}

TEST(SoundDetailsWrapper, TheFixedTable) {
    struct Case {
        int index;
        SoundDetails details;
    };
    // Covers default indexes, including -3 and 512 past the highest count index. It also covers
    // subdivision entries 70 to 75, which have negative converted indexes and the voice flag.
    // Stroke entries keep their own index, and 260 and 285 fall back to the default beside stroke
    // runs. Stroke entries 286, 328 and 370 keep "!!!" with an empty label.
    const Case cases[] = {
        {1, plain(1)},
        {59, plain(59)},
        {-3, plain(-3)},
        {512, plain(512)},
        {70, record(-2, "e+a", 3, true, false, {"e ", "+ ", "a "}, "e+a")},
        {71, record(-3, "+a", 2, true, false, {"+ ", "a "}, "+a")},
        {72, record(-3, "+", 1, true, false, {"+ "}, "+")},
        {74, record(-4, "Auto", 1, true, false, {"Auto "}, "")},
        {75, record(-5, "triplet", 2, true, false, {"t ", "l "}, "t/l")},
        {73, strokeOf(73, {"® "}, "® ")},
        {400, strokeOf(400, {"® "}, "® ")},
        {88, strokeOf(88, {"© "}, "© ")},
        {289, strokeOf(289, {"© "}, "© ")},
        {78, strokeOf(78, {"D "}, "D")},
        {81, strokeOf(81, {"F "}, "F")},
        {84, strokeOf(84, {"e "}, "e", "e")},
        {85, strokeOf(85, {"a "}, "a", "a")},
        {236, strokeOf(236, {"C "}, "Ⓑ C")},
        {237, strokeOf(237, {"C#"}, "Ⓑ C#")},
        {259, strokeOf(259, {"B "}, "Ⓑ B")},
        {260, plain(260)},
        {267, strokeOf(267, {"F#"}, "Ⓚ F#")},
        {284, strokeOf(284, {"B "}, "Ⓚ B")},
        {285, plain(285)},
        {291, strokeOf(291, {"A "}, "A", "A")},
        {316, strokeOf(316, {"Z "}, "Z", "Z")},
        {329, strokeOf(329, {"1 "}, "")},
        {337, strokeOf(337, {"9 "}, "")},
        {340, strokeOf(340, {"12"}, "")},
        {344, strokeOf(344, {"¬ "}, "¬", "¬")},
        {345, strokeOf(345, {"ª "}, "ª", "ª")},
        {371, strokeOf(371, {"i "}, "i")},
        {483, strokeOf(483, {"↓ "}, "↓")},
        {484, strokeOf(484, {"↑ "}, "↑")},
        {510, strokeOf(510, {"o "}, "o")},
        {511, strokeOf(511, {"c "}, "c")},
        {286, strokeOf(286, {"!!!"}, "")},
        {328, strokeOf(328, {"!!!"}, "")},
        {370, strokeOf(370, {"!!!"}, "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(SoundDetailsWrapper::soundDetailsOfSoundIndex(c.index), c.details);
    }
}

TEST(SoundDetailsWrapper, DictionaryForm) {
    // The expected dictionary is the n = 12 record for index 0. Each key is a field name, except
    // the fader label, which is stored under "kSoundIndexResult_faderLabel".
    const Dictionary expected = {
        {"convertedSoundIndex", Value(-1)},
        {"soundName", Value("Voice 1-12")},
        {"maxCountNumber", Value(12)},
        {"isVoiceCount", Value(true)},
        {"isStrokeType", Value(false)},
        {"replacementArray",
         Value(Array{Value("1 "), Value("2 "), Value("3 "), Value("4 "), Value("5 "), Value("6 "),
                     Value("7 "), Value("8 "), Value("9 "), Value("ϼ "), Value("Ͻ "), Value("Ͼ ")})},
        {"kSoundIndexResult_faderLabel", Value("1-12")},
    };
    // Both sides are wrapped in Value, so the comparison also covers the nested Array of
    // replacements.
    EXPECT_EQ(Value(SoundDetailsWrapper::getDetailsOfSoundIndex(0)), Value(expected));
    // A default index still carries its replacementArray as an Array holding the single "!!!".
    EXPECT_EQ(SoundDetailsWrapper::getDetailsOfSoundIndex(1)["replacementArray"], Value(Array{Value("!!!")}));
}

}  // namespace
}  // namespace tickora::sounds
