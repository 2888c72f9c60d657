/*
 * Checks the display strings built for a rhythm line's sticking and accent rows. Each test makes a
 * line of quarters, sets its rudiment, accent or reset fields, and calls run, which starts from a
 * given displacement and per-slot counters for some number of cycles. Results hold the strings
 * shown, the sound numbers chosen, the displacement and counters the next call carries on from,
 * and the accent, tie, flam and diddle rows. Sounds set with installSounds stay with the generator
 * between calls, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include "rhythm/tools/DisplayStringGenerator.h"

namespace tickora {
namespace {

using Strings = std::vector<std::string>;
using Type = DisplayLineType;

Value storedInts(std::initializer_list<std::int64_t> values) {
    return Value(Array(values.begin(), values.end()));
}

// `notes` quarters (an entry 0 is a quarter rest) in the given metre, with
// nine sound slots of sound index 10 (an ordinary sound).
RhythmLineValues quarters(std::initializer_list<std::int64_t> entries, int top = 4, int bottom = 4) {
    RhythmLineValues line;
    line.rateList = storedInts(entries);
    // Each entry covers one beat of 16/bottom sixteenths, 4 in 4/4; every one of the 18 sound
    // slots holds sound index 10 with 100 and 50.
    line.rateListNoteRates = Value(Array(entries.size(), Value(16 / bottom)));
    line.timeSignatureTop = top;
    line.timeSignatureBottom = bottom;
    Array slots;
    for (int k = 0; k < 18; ++k) slots.push_back(storedInts({10, 100, 50}));
    line.sounds = Value(slots);
    return line;
}

const std::vector<std::int64_t> kNine(9, 0);

// The 0.25 passed last comes back as fractionalBarLocation when the line has notes.
DisplayStrings run(const RhythmLineValues& line, Type type, std::int64_t from = 0, std::int64_t cycles = 1,
                   const std::vector<std::int64_t>& counters = kNine) {
    return DisplayStringGenerator::getDisplayStringWithInitialDisplacement(from, counters, type, cycles, line,
                                                                           0.25f);
}

class DisplayStringGeneratorTest : public ::testing::Test {
  protected:
    void TearDown() override { DisplayStringGenerator::resetSoundsForTesting(); }
};

TEST_F(DisplayStringGeneratorTest, AStickingLineWrapsAndTheNextCycleCarriesOn) {
    auto line = quarters({1, 1, 1, 1});
    line.customRudimentA = storedInts({2, 1});
    const auto first = run(line, Type::stickingA);
    // Rudiment values map 1 to "L ", 2 to "R " and 3 to "H "; only the first pass through the
    // two-value rudiment is highlighted.
    EXPECT_EQ(first.resultsArray, (Strings{"R ", "L ", "R ", "L "}));
    EXPECT_EQ(first.highlightedArray, (Strings{"R ", "L ", "  ", "  "}));
    EXPECT_EQ(first.finalDisplacement, 4);
    EXPECT_EQ(first.soundNumbers, (std::vector<std::int64_t>{2, 1, 2, 1}));
    EXPECT_EQ(first.resultsCount, 1);
    EXPECT_FLOAT_EQ(first.fractionalBarLocation, 0.25f);
    EXPECT_TRUE(first.ties.empty());

    line.customRudimentA = storedInts({2, 1, 3});
    // Starting at displacement 4 of a three-value rudiment, 4 mod 3 = 1, the second call begins
    // with its second value (1, "L ") and ends at displacement 8.
    const auto second = run(line, Type::stickingA, 4, 1, first.finalSoundDisplacements);
    EXPECT_EQ(second.resultsArray, (Strings{"L ", "H ", "R ", "L "}));
    EXPECT_EQ(second.highlightedArray, (Strings{"  ", "  ", "  ", "  "}));
    EXPECT_EQ(second.finalDisplacement, 8);
}

TEST_F(DisplayStringGeneratorTest, ResetTypes) {
    struct Case {
        const char* name;
        RhythmLineValues line;
        int reset;
        std::int64_t cycles;
        Strings results;
    };
    auto sixNotes = quarters({1, 1, 1, 1, 1, 1}, 6, 4);
    sixNotes.customRudimentA = storedInts({2, 1, 3});
    auto twoBars = quarters({1, 1, 1, 1, 1, 1, 1, 1});
    twoBars.customRudimentA = storedInts({1, 2, 3});
    // Two groups: a triplet and two eighths.
    auto groups = quarters({3, 2});
    groups.rateListNoteRates = storedInts({4, 4});
    groups.timeSignatureTop = 2;
    groups.customRudimentA = storedInts({1, 2, 3, 4});
    auto cycles = quarters({1, 1, 1});
    cycles.customRudimentA = storedInts({1, 2});
    // Reset type 3 leaves the rest of a cycle blank once the rudiment runs out; 5 restarts each
    // four-beat bar; 0 never restarts; 1 restarts at each note group, so the triplet takes 1, 2, 3
    // and the two eighths start over at 1; 2 restarts every cycle; 3 over two cycles blanks the
    // third note of both.
    const Case cases[] = {
        {"fill cycle with rests", sixNotes, 3, 1, {"R ", "L ", "H ", "  ", "  ", "  "}},
        {"reset each bar", twoBars, 5, 1, {"L ", "R ", "H ", "L ", "L ", "R ", "H ", "L "}},
        {"reset off runs on", twoBars, 0, 1, {"L ", "R ", "H ", "L ", "R ", "H ", "L ", "R "}},
        {"reset each note group", groups, 1, 1, {"L ", "R ", "H ", "L ", "R "}},
        {"reset each cycle restarts every cycle", cycles, 2, 2, {"L ", "R ", "L ", "L ", "R ", "L "}},
        {"filled cycles are filled again", cycles, 3, 2, {"L ", "R ", "  ", "L ", "R ", "  "}},
    };
    for (auto c : cases) {
        c.line.rudimentResetType = c.reset;
        const auto result = run(c.line, Type::stickingA, 0, c.cycles);
        EXPECT_EQ(result.resultsArray, c.results) << c.name;
    }
    const auto filled = run(
        [&] {
            auto l = sixNotes;
            l.rudimentResetType = 3;
            return l;
        }(),
        Type::stickingA);
    // Only the three filled notes are highlighted, and the blank ones report sound number 0.
    EXPECT_EQ(filled.highlightedArray, (Strings{"R ", "L ", "H "}));
    EXPECT_EQ(filled.soundNumbers, (std::vector<std::int64_t>{2, 1, 3, 0, 0, 0}));
}

TEST_F(DisplayStringGeneratorTest, CountingSoundsCountEachLetterAndRestartOnANewLetter) {
    DisplayStringSounds sounds;
    sounds.detailsOfSoundIndex = [](std::int64_t index) -> std::optional<DisplayStringSounds::Details> {
        if (index != 60) return std::nullopt;
        return DisplayStringSounds::Details{true, false, {"1 ", "2 ", "3 ", "4 ", "5 "}};
    };
    DisplayStringGenerator::installSounds(sounds);
    auto line = quarters({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 10, 4);
    Array slots = *line.sounds.asArray();
    slots[1] = storedInts({60, 100, 50});  // L
    slots[2] = storedInts({60, 100, 50});  // R
    line.sounds = Value(slots);
    line.customRudimentA = storedInts({2, 1, 1, 2, 2, 2, 1, 1, 1, 1});
    line.rudimentResetType = 4;
    // Sound 60 reports counting texts and is put in the slots marked L and R. With reset type 4
    // each run of one letter counts up from "1 " and a new letter starts over: R, L L, R R R, L L
    // L L reads 1, 1 2, 1 2 3, 1 2 3 4.
    EXPECT_EQ(run(line, Type::stickingA).resultsArray,
              (Strings{"1 ", "1 ", "2 ", "1 ", "2 ", "3 ", "1 ", "2 ", "3 ", "4 "}));
}

TEST_F(DisplayStringGeneratorTest, ValuesBeyondTheLettersShowNotesSyllablesOrMarks) {
    DisplayStringSounds sounds;
    sounds.voiceCountTexts = {"1 ", "2 ", "3 ", "4 "};
    sounds.konnakolTexts = {"Ta", "Ka"};
    DisplayStringGenerator::installSounds(sounds);
    auto line = quarters({1, 1, 1, 1, 1, 1, 1}, 7, 4);
    line.customRudimentB = storedInts({1013, 2000, 9001, 7002, 7005, 9069, 5000});
    // 1013 and 2000 show text even with nothing installed; 9001 takes the second konnakol text and
    // 7002 the third voice count text; 7005, past the four texts, is expected as "2 ", and 9069
    // and 5000 show "!!".
    EXPECT_EQ(run(line, Type::stickingB).resultsArray, (Strings{"C#", "C ", "Ka", "3 ", "2 ", "!!", "!!"}));

    DisplayStringGenerator::resetSoundsForTesting();
    // With the sounds reset, every value that needed installed texts falls back to "!!".
    EXPECT_EQ(run(line, Type::stickingB).resultsArray, (Strings{"C#", "C ", "!!", "!!", "!!", "!!", "!!"}));
}

TEST_F(DisplayStringGeneratorTest, AccentLineMarks) {
    auto line = quarters({1, 1, 0, 1, 1, 1});
    line.timeSignatureTop = 6;
    line.customAccents = storedInts({4113, 2048 | 128, 4 | 256, 0, 8192 | 512});
    // Accent entries go to notes only: the rest at position 2 takes none, so the third entry lands
    // on position 3 and the fifth on position 5, while position 4 takes the 0. One entry can fill
    // the accent, tie, flam and drag, and diddle rows at once.
    const auto accents = run(line, Type::accents);
    EXPECT_EQ(accents.resultsArray, (Strings{">", "_", "\u00AF", "\u00AF", "\u00AF", "\u00AF"}));
    EXPECT_EQ(accents.ties, (Strings{"-", " ", " ", " ", " ", " "}));
    EXPECT_EQ(accents.flamDrags, (Strings{" ", "\u00E6", " ", "\u00E7", " ", "\u00E9"}));
    EXPECT_EQ(accents.diddles, (Strings{" ", " ", " ", "6", " ", "8"}));
    EXPECT_FALSE(accents.resultsEmptyAccents);

    line.customAccents = storedInts({0, 0});
    const auto none = run(line, Type::accents);
    // An all-zero accent list sets resultsEmptyAccents and shows the plain mark on every note.
    EXPECT_TRUE(none.resultsEmptyAccents);
    EXPECT_EQ(none.resultsArray, Strings(6, "\u00AF"));
}

TEST_F(DisplayStringGeneratorTest, AccentsFollowTheStickingsCycleResetUnlessDetached) {
    auto line = quarters({1, 1, 1});
    line.customAccents = storedInts({1, 0});
    line.rudimentResetType = 2;
    // From displacement 3 with reset type 2 the accents restart with the cycle and read 1, 0, 1;
    // once detached they keep the displacement, 3 mod 2 = 1, and read 0, 1, 0.
    EXPECT_EQ(run(line, Type::accents, 3).resultsArray, (Strings{">", "\u00AF", ">"}));
    line.detachedAccents = 1;
    EXPECT_EQ(run(line, Type::accents, 3).resultsArray, (Strings{"\u00AF", ">", "\u00AF"}));
}

TEST_F(DisplayStringGeneratorTest, EmptyInputs) {
    auto empty = quarters({});
    empty.customRudimentA = storedInts({1});
    // With no notes the result is one row of 44 spaces and a displacement of 0 rather than the 5
    // passed in, while the counters come back unchanged.
    const auto nothing = run(empty, Type::stickingA, 5);
    EXPECT_EQ(nothing.resultsArray, Strings{std::string(44, ' ')});
    EXPECT_EQ(nothing.finalDisplacement, 0);
    EXPECT_EQ(nothing.finalSoundDisplacements, kNine);
    EXPECT_EQ(nothing.resultsCount, 0);
    EXPECT_TRUE(nothing.highlightedArray.empty());
    EXPECT_FLOAT_EQ(nothing.fractionalBarLocation, 0);

    auto line = quarters({1, 1});
    EXPECT_EQ(run(line, Type::stickingB).resultsCount, 0);  // no values on line B

    line.customRudimentA = storedInts({1, 2});
    const std::vector<std::int64_t> counters{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Zero cycles build nothing and return the displacement and counters passed in, unchanged.
    const auto zeroCycles = run(line, Type::stickingA, 7, 0, counters);
    EXPECT_TRUE(zeroCycles.resultsArray.empty());
    EXPECT_TRUE(zeroCycles.soundNumbers.empty());
    EXPECT_EQ(zeroCycles.finalDisplacement, 7);
    EXPECT_EQ(zeroCycles.finalSoundDisplacements, counters);
    EXPECT_TRUE(zeroCycles.resultsEmptyAccents);
}

TEST_F(DisplayStringGeneratorTest, DictionaryFormUsesTheKeys) {
    auto line = quarters({1});
    line.timeSignatureTop = 1;
    line.customRudimentA = storedInts({3});
    // The dictionary holds eleven keys, some plain and some prefixed with kLineReturn_, with the
    // same values as the fields.
    const Dictionary d = run(line, Type::stickingA).dictionary();
    EXPECT_EQ(d.at("finalDisplacement"), Value(1));
    EXPECT_EQ(d.at("resultsArray"), Value(Array{Value("H ")}));
    EXPECT_EQ(d.at("kLineReturn_arrayOfCalculatedSoundNumbers"), Value(Array{Value(3)}));
    EXPECT_EQ(d.at("kLineReturn_resultsEmptyAccents"), Value(false));
    EXPECT_EQ(d.size(), 11u);
}

}  // namespace
}  // namespace tickora
