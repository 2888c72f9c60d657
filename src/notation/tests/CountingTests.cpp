/*
 * Checks beat counting: the sound number of each counting element in a pattern, spreading counting
 * elements over a number of slots, element texts, and beat numbers by position in 4/4 and 6/8. It
 * also checks the trainer options' stored texts, picker texts and the muted passes of each cycle
 * mode.
 */
#include <gtest/gtest.h>

#include "notation/CountingElement.h"
#include "notation/RhythmPattern.h"
#include "notation/TrainerOptions.h"
#include "NotationTestSupport.h"

namespace tickora::notation {
namespace {

using testing::groupsFrom;
using testing::Shape;
using CE = CountingElement;
using P16 = CountingElement::Partial16th;
using PT = CountingElement::PartialTriplet;

std::vector<int> soundsOf(const std::vector<Shape>& shapes, TimeSignature ts) {
    const auto pattern = RhythmPattern::make(groupsFrom(shapes), ts);
    EXPECT_TRUE(pattern.ok());
    std::vector<int> sounds;
    // voiceCountingSoundIndex maps each counting element to the number compared below.
    for (const auto& e : pattern->countingElements()) sounds.push_back(voiceCountingSoundIndex(e));
    return sounds;
}

TEST(Counting, SoundNumbersOfPatterns) {
    struct Case {
        const char* name;
        std::vector<Shape> groups;
        TimeSignature ts;
        std::vector<int> sounds;
    };
    // Each beat's sixteenths give 7012, 7013 and 7014, the "e", "+" and "a" sounds of the element
    // test. Only sounding notes count: "n~rn" yields beat 1 and "a". A note 48 sixteenths in under
    // 13/4 falls on beat 13, which is 7018.
    const Case cases[] = {
        {"four-four sixteenths",
         {{"nnnn", 4}, {"nnnn", 4}, {"nnnn", 4}, {"nnnn", 4}},
         TimeSignature(4, 4),
         {7000, 7012, 7013, 7014, 7001, 7012, 7013, 7014, 7002, 7012, 7013, 7014, 7003, 7012, 7013, 7014}},
        {"eighth, sixteenth rest, sixteenth", {{"n~rn", 4}}, TimeSignature(4, 4), {7000, 7014}},
        {"triplet on beat 2", {{"n", 4}, {"nnn", 4}}, TimeSignature(4, 4), {7000, 7001, 7017, 7016}},
        {"sextuplet", {{"nnnnnn", 4}}, TimeSignature(4, 4), {7000, 7013, 7017, 7013, 7016, 7013}},
        {"sextuplet on every other step", {{"nrnrnr", 4}}, TimeSignature(4, 4), {7000, 7017, 7016}},
        {"twelve notes in a beat",
         {{"nnnnnnnnnnnn", 4}},
         TimeSignature(4, 4),
         {7000, 0, 7013, 0, 7017, 0, 0, 7013, 0, 7016, 0, 7013}},
        {"triplet half a beat late", {{"n", 2}, {"nnn", 4}}, TimeSignature(4, 4), {7000, 7013, 0, 0}},
        {"six-eight eighths",
         {{"n", 2}, {"n", 2}, {"n", 2}, {"n", 2}, {"n", 2}, {"n", 2}},
         TimeSignature(6, 8),
         {7000, 7001, 7002, 7003, 7004, 7005}},
        {"six-eight sixteenths", {{"nn", 2}}, TimeSignature(6, 8), {7000, 7013}},
        {"rests only, then a note", {{"rr", 4}, {"n", 4}}, TimeSignature(4, 4), {7001}},
        {"quarters in three-two", {{"n", 4}, {"n", 4}, {"n", 8}}, TimeSignature(3, 2), {7000, 7000, 7001}},
        {"thirteen-four",
         {{"n~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~", 48}, {"n", 4}},
         TimeSignature(13, 4),
         {7000, 7018}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(soundsOf(c.groups, c.ts), c.sounds);
    }
}

TEST(Counting, SpreadOverSlots) {
    // The six counting elements of one beat of sextuplet triplets, reused in every case below.
    const std::vector<CE> triplet = {CE::beat(1),
                                     CE::partialTriplet(PT::plus),
                                     CE::partialTriplet(PT::trip),
                                     CE::partialTriplet(PT::plus),
                                     CE::partialTriplet(PT::letMark),
                                     CE::partialTriplet(PT::plus)};
    const CE none = CE::noCount();
    struct Case {
        std::vector<CE> elements;
        int count;
        std::vector<CE> slots;
    };
    // When spreading 6 to 12, the elements land at slots 0, 2, 4, 7, 9 and 11, with no count
    // between. When spreading 6 to 4, the existing rule picks 0, 1.67→2, 3.33→3 and 5.
    const Case cases[] = {
        {triplet, 3, {triplet[0], triplet[2], triplet[4]}},
        {triplet, 6, triplet},
        {triplet,
         12,
         {triplet[0], none, triplet[1], none, triplet[2], none, none, triplet[3], none, triplet[4], none,
          triplet[5]}},
        {triplet, 4, {triplet[0], triplet[2], triplet[3], triplet[5]}},  // 5 x i / 3 rounded
        {triplet, 1, {triplet[0]}},
        {triplet, 0, {}},
        {triplet, -2, {}},
        {{CE::beat(2)}, 3, {CE::beat(2), none, none}},
        {{}, 2, {none, none}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CE::spread(c.elements, c.count), c.slots) << c.elements.size() << " to " << c.count;
    }
}

TEST(Counting, ElementsTextsAndSounds) {
    struct Case {
        CE element;
        std::string text;
        int sound;
    };
    // Beat 13 jumps to 7018 rather than following 7011, and beats 0 and 21 fall outside the range
    // and give 0.
    const Case cases[] = {
        {CE::beat(1), "1", 7000},
        {CE::beat(12), "12", 7011},
        {CE::beat(13), "13", 7018},
        {CE::beat(20), "20", 7025},
        {CE::beat(21), "21", 0},
        {CE::beat(0), "0", 0},
        {CE::partial16th(P16::e), "e", 7012},
        {CE::partial16th(P16::plus), "+", 7013},
        {CE::partial16th(P16::a), "a", 7014},
        {CE::partialTriplet(PT::plus), "+", 7013},
        {CE::partialTriplet(PT::letMark), "l", 7016},
        {CE::partialTriplet(PT::trip), "t", 7017},
        {CE::noCount(), "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.element.description(), c.text);
        EXPECT_EQ(voiceCountingSoundIndex(c.element), c.sound) << c.text;
    }
    // Both kinds of "+" share the text and the 7013 sound, yet stay unequal elements.
    EXPECT_NE(CE::partial16th(P16::plus), CE::partialTriplet(PT::plus));
    EXPECT_EQ(partial16thFromRaw("+"), P16::plus);
    EXPECT_EQ(partialTripletFromRaw("l"), PT::letMark);
    // "t" names only a triplet partial, and upper-case "T" is rejected.
    EXPECT_FALSE(partial16thFromRaw("t"));
    EXPECT_FALSE(partialTripletFromRaw("T"));
}

TEST(Counting, BeatsAndPositions) {
    const auto fourFour = std::move(RhythmPattern::make({}, TimeSignature(4, 4))).value();
    EXPECT_EQ(fourFour.beatNumber(0), 1);
    EXPECT_EQ(fourFour.beatNumber(4), 2);
    // A 4/4 bar spans 16 sixteenths, so position 16 starts beat 1 again, and 20 is beat 2.
    EXPECT_EQ(fourFour.beatNumber(16), 1);
    EXPECT_FALSE(fourFour.beatNumber(2));
    // Fractional and negative positions give noCount.
    EXPECT_EQ(fourFour.countingElements({0, 1, 2, 3, 20, 2.5, -1}),
              (std::vector<CE>{CE::beat(1), CE::partial16th(P16::e), CE::partial16th(P16::plus),
                               CE::partial16th(P16::a), CE::beat(2), CE::noCount(), CE::noCount()}));
    const auto sixEight = std::move(RhythmPattern::make({}, TimeSignature(6, 8))).value();
    // In 6/8 a beat falls every 2 sixteenths, so 1 and 13 (a bar of 12 plus 1) are both "+".
    EXPECT_EQ(sixEight.beatNumber(2), 2);
    EXPECT_EQ(sixEight.countingElements({1, 13}),
              (std::vector<CE>{CE::partial16th(P16::plus), CE::partial16th(P16::plus)}));
}

TEST(TrainerOptions, StoredTextsAndPickerTexts) {
    // Every case must read back from its own stored text.
    for (auto mode : allCyclePlaybackModes()) EXPECT_EQ(cyclePlaybackModeFromRaw(rawValue(mode)), mode);
    for (auto mode : allGenerateModes()) EXPECT_EQ(generateModeFromRaw(rawValue(mode)), mode);
    for (auto mode : allTrainingModes()) EXPECT_EQ(trainingModeFromRaw(rawValue(mode)), mode);
    for (auto mode : allRepeatMutingModes()) EXPECT_EQ(repeatMutingModeFromRaw(rawValue(mode)), mode);

    EXPECT_EQ(allCyclePlaybackModes(),
              (std::vector<CyclePlaybackMode>{CyclePlaybackMode::normal, CyclePlaybackMode::readFirst,
                                              CyclePlaybackMode::listenFirst}));
    EXPECT_EQ(rawValue(RepeatMutingMode::barBased), "Bar-by-Bar");
    EXPECT_EQ(rawValue(RepeatMutingMode::patternBased), "Pattern-Based");
    // Reading stored text is case-sensitive, and the empty text gives none.
    EXPECT_FALSE(repeatMutingModeFromRaw("bar-by-bar"));
    EXPECT_FALSE(cyclePlaybackModeFromRaw("readfirst"));
    EXPECT_FALSE(generateModeFromRaw(""));
    EXPECT_EQ(title(CyclePlaybackMode::normal), "Default");
    EXPECT_EQ(explanation(CyclePlaybackMode::listenFirst), "No Description");
    EXPECT_EQ(title(RepeatMutingMode::patternBased), "Full Pattern");
    EXPECT_EQ(explanation(RepeatMutingMode::barBased),
              "Plays each bar as 'Read First' or 'Listen First', then moves on");
    EXPECT_EQ(title(GenerateMode::random), "Random");
    EXPECT_EQ(explanation(TrainingMode::shuffled),
              "Each 'Note Choice' plays for a full bar and they are selected at random.");
}

TEST(TrainerOptions, MutedPasses) {
    // Read First mutes passes 0 and 2; Listen First mutes the others.
    const std::vector<bool> readFirst = {true, false, true, false};
    for (int pass = 0; pass < 4; ++pass) {
        EXPECT_EQ(isMutedPass(CyclePlaybackMode::readFirst, pass), readFirst[pass]);
        EXPECT_EQ(isMutedPass(CyclePlaybackMode::listenFirst, pass), !readFirst[pass]);
        EXPECT_FALSE(isMutedPass(CyclePlaybackMode::normal, pass));
    }
    // A negative pass is not muted under Listen First.
    EXPECT_FALSE(isMutedPass(CyclePlaybackMode::listenFirst, -1));
}

}  // namespace
}  // namespace tickora::notation
