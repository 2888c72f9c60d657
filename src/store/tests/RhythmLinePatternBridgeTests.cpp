// The line handed to the notation model and to the display-string generator.
#include "LineAndPresetFixture.h"
#include "rhythm/tools/DisplayStringGenerator.h"
#include "rhythm/tools/RhythmPatternWrapper.h"
#include "store/Preset.h"

namespace tickora::testing {
namespace {

class RhythmLinePatternBridgeTest : public LineAndPresetFixture {};

TEST_F(RhythmLinePatternBridgeTest, AttachmentsTravelOnlyWhenAskedFor) {
    auto line = newLine();
    line->setTimeSignatureTopValue(3);
    line->setTimeSignatureBottomValue(4);
    line->setRateList(ints({1, 2}));
    line->setRateListNoteRates(ints({4, 8}));
    line->setCustomRudimentA(ints({2, 1, 2}));
    line->setCustomAccents(ints({1, 0, 16}));

    // rhythmPattern() carries only the rhythm: the three notes of the 3/4 bar, with no rudiment
    // list attached.
    const auto plain = line->rhythmPattern();
    EXPECT_EQ(plain.numberOfNotesInOneCycle(), 3);
    EXPECT_TRUE(plain.customRudimentsAndAccents().customRudimentsA.empty());

    // With true, line A, the accents and the 3/4 time signature travel with the pattern.
    const auto attached = Metronome::rhythmPatternForMetronome(*line, true);
    EXPECT_EQ(attached.customRudimentsAndAccents().customRudimentsA, (IntList{2, 1, 2}));
    EXPECT_EQ(attached.customRudimentsAndAccents().customAccents, (IntList{1, 0, 16}));
    EXPECT_EQ(attached.rhythmPattern().timeSignature(), notation::TimeSignature(3, 4));
}

TEST_F(RhythmLinePatternBridgeTest, DisplayStringsReadTheLinesResetTypes) {
    auto line = newLine();
    line->setRateList(ints({1, 1, 1, 1, 1, 1, 1, 1}));
    line->setRateListNoteRates(ints({4, 4, 4, 4, 4, 4, 4, 4}));
    line->setCustomRudimentA(ints({2, 1, 3}));
    line->setRudimentResetTypeValue(5);  // each bar

    const std::vector<std::int64_t> nine(9, 0);
    // Letters 2, 1 and 3 show as R, L and H; because the list resets each bar, the second bar
    // starts again at R instead of continuing the three-letter cycle.
    const auto strings =
        line->getDisplayStringWithInitialDisplacement(0, nine, DisplayLineType::stickingA, 1, 0);
    EXPECT_EQ(strings.resultsArray,
              (std::vector<std::string>{"R ", "L ", "H ", "R ", "R ", "L ", "H ", "R "}));
    EXPECT_EQ(strings.finalDisplacement, 4);
    EXPECT_EQ(line->rhythmLineValues().rudimentResetType, 5);
}

}  // namespace
}  // namespace tickora::testing
