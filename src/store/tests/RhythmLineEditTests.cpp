// Edits of one rhythm line: the stroke guide, spoken counting, displacing and
// shuffling, melodic notes and left-hand mirroring.
#include "LineAndPresetFixture.h"
#include "preferences/Preferences.h"
#include "store/Preset.h"

namespace tickora::testing {
namespace {

class RhythmLineEditTest : public LineAndPresetFixture {
  protected:
    // A bar of `notes` quarter-note groups (one note each) in 4/4 terms.
    Metronome::Ptr lineOfNotes(std::int64_t notes) {
        auto line = newLine();
        Array rates, lengths;
        for (std::int64_t i = 0; i < notes; ++i) {
            rates.emplace_back(1);
            lengths.emplace_back(4);
        }
        line->setTimeSignatureTopValue(4);
        line->setTimeSignatureBottomValue(4);
        line->setRateList(Value(rates));
        line->setRateListNoteRates(Value(lengths));
        return line;
    }
};

// Always picks the last choice: a forward shuffle of two entries swaps them.
std::uint64_t lastChoice(std::uint64_t bound) {
    return bound - 1;
}

std::vector<std::string> texts(std::initializer_list<const char*> list) {
    return std::vector<std::string>(list.begin(), list.end());
}

// Each case builds the guide on a fresh line whose count and accent volumes start nonzero, so the
// checks after the call show that building a guide always zeroes both, whatever status it returns.
TEST_F(RhythmLineEditTest, StrokeGuideTurnsHandsAndAccentsIntoStrokeTypes) {
    // Fifty-eight spaces make a sticking entry with no hand letter in it, which the "no sticking
    // on rhythm 1" case uses to reach kStrokeGuideNoSticking.
    const std::string blank58(58, ' ');
    // sticking, accents and graces are per-note display strings fed to the builder; lineA and
    // lineB are the custom rudiment lists it should write, and result is its status code.
    struct Case {
        const char* what;
        std::vector<std::string> sticking, accents, graces;
        Value lineA, lineB;
        std::int64_t result;
    } cases[] = {
        {"alternating, first accented",
         texts({"R ", "L ", "R ", "L "}),
         texts({"> ", "  ", "  ", "  "}),
         {},
         ints({2, 0, 4, 0}),
         ints({0, 3, 0, 3}),
         Metronome::kStrokeGuideBuilt},
        {"a left flam mark: grace on the right",
         texts({"\u00A9 "}),
         texts({"> "}),
         {},
         ints({3}),
         ints({1}),
         Metronome::kStrokeGuideBuilt},
        {"a rest leaves both hands",
         texts({"R ", "  ", "L "}),
         texts({"> ", "  ", "  "}),
         {},
         ints({1, 0}),
         ints({0, 3}),
         Metronome::kStrokeGuideBuilt},
        {"a flam on a right stroke plays the left grace note", texts({"R ", "R "}), texts({"> ", "  "}),
         texts({"\u00E6"}), ints({2, 4}), ints({3, 0}), Metronome::kStrokeGuideBuilt},
        {"accents that do not line up count as none",
         texts({"R ", "L "}),
         texts({"> "}),
         {},
         ints({3, 0}),
         ints({0, 3}),
         Metronome::kStrokeGuideNoAccents},
        {"a letter that is no stroke",
         texts({"R ", "H "}),
         texts({"> ", "  "}),
         {},
         ints({1, 0}),
         ints({}),
         Metronome::kStrokeGuideOtherLetters},
        {"no sticking on rhythm 1",
         {blank58},
         texts({"  "}),
         {},
         ints({}),
         ints({}),
         Metronome::kStrokeGuideNoSticking},
        {"an empty line", {}, {}, {}, ints({}), ints({}), Metronome::kStrokeGuideNoStrokes},
    };
    // In the first case, R entries land on line A at positions 0 and 2 and L entries on line B at
    // 1 and 3, with the accented R taking a different value (2) from the plain one (4).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto guide = newLine();
        guide->setCountMainVolumeLevelValue(90);
        guide->setAccentVolumeLevelValue(30);
        EXPECT_EQ(guide->buildStrokeTypeDisplayFromSticking(c.sticking, c.accents, c.graces), c.result);
        EXPECT_EQ(guide->customRudimentA(), c.lineA);
        EXPECT_EQ(guide->customRudimentB(), c.lineB);
        EXPECT_EQ(guide->countMainVolumeLevelValue(), 0);
        EXPECT_EQ(guide->accentVolumeLevelValue(), 0);
        // The stroke sounds on letters 1 to 4, the letters' own kept in 10 to 13.
        EXPECT_EQ(guide->sounds().at(1), Value(Array{81, 100, 50}));
        EXPECT_EQ(guide->sounds().at(4), Value(Array{80, 80, 50}));
        // Letter 2's own default sound reads back from slot 11, so while the guide is on a letter
        // n keeps its own sound at slot n + 9.
        EXPECT_EQ(guide->soundIndexForStickingLetter(11), Metronome::defaultSoundForStickingNumber(2));
    }
    // Turning stroke sounds on and then off must give letter 2 its default sound back on its own
    // slot.
    auto guide = newLine();
    guide->useStrokeSounds(true);
    guide->useStrokeSounds(false);
    EXPECT_EQ(guide->soundIndexForStickingLetter(2), Metronome::defaultSoundForStickingNumber(2));
}

TEST_F(RhythmLineEditTest, SpokenCountsFollowPositionsAndTheMultiplier) {
    auto line = newLine();
    // Positions are sixteenths from the bar start; counts are the expected sound indexes, where 0
    // means nothing is spoken.
    struct Case {
        int top, bottom, multiplier;
        std::vector<std::int64_t> positions, counts;
    } cases[] = {
        {4, 4, 0, {0, 1, 2, 3, 4, 15}, {7000, 7012, 7013, 7014, 7001, 7014}},
        {6, 8, 1, {0, 2, 4, 6, 1}, {7000, 7013, 7014, 7001, 0}},
        {6, 8, 0, {1, 2}, {7013, 7001}},
        {13, 16, 0, {12, 13}, {7018, 7000}},
        {4, 32, 0, {0, 1}, {0, 0}},  // no whole beat in sixteenths: nothing spoken
        {0, 4, 0, {0}, {0}},
    };
    // One line is reused for every case, so both parts of the time signature are set before each
    // case is read.
    for (const auto& c : cases) {
        line->setTimeSignatureTopValue(static_cast<std::int16_t>(c.top));
        line->setTimeSignatureBottomValue(static_cast<std::int16_t>(c.bottom));
        for (std::size_t i = 0; i < c.positions.size(); ++i)
            EXPECT_EQ(
                line->staticVoiceCountSoundIndexForPositionAtNumberOf16ths(c.positions[i], c.multiplier),
                c.counts[i])
                << c.top << "/" << c.bottom << " x" << c.multiplier << " at " << c.positions[i];
    }
    // Number 13 gives 7018, the same index the 13/16 case expects at position 12, the thirteenth
    // sixteenth of that bar.
    EXPECT_EQ(Metronome::staticVoiceCountSoundIndexForNumber(13), 7018);
    EXPECT_EQ(Metronome::staticVoiceCountSoundIndexForNumber(20), 6999);
    line->setTimeSignatureTopValue(3);
    line->setTimeSignatureBottomValue(4);
    // In 3/4 a beat lasts four sixteenths: position 8 is beat 3, position 12 is the bar length and
    // wraps to 1, and position 6 falls between beats, giving 0.
    EXPECT_EQ(line->actualCountingNumberForNoteAtPositionWithNum16ths(8, 0), 3);
    EXPECT_EQ(line->actualCountingNumberForNoteAtPositionWithNum16ths(12, 0), 1);
    EXPECT_EQ(line->actualCountingNumberForNoteAtPositionWithNum16ths(6, 0), 0);
    EXPECT_TRUE(Metronome::closeEnoughToBeAnActual16thNote(3.0f));
    EXPECT_FALSE(Metronome::closeEnoughToBeAnActual16thNote(3.5f));

    // The counting list goes on the asked line, or nowhere.
    auto counted = lineOfNotes(4);
    counted->setCustomRudimentA(ints({1, 2}));
    EXPECT_TRUE(counted->applyAutoVoiceCountingToLine(0).empty());
    EXPECT_EQ(counted->autoCountingOnLineValue(), 0);
    EXPECT_EQ(counted->customRudimentA(), ints({1, 2}));
    const auto list = counted->applyAutoVoiceCountingToLine(2);
    EXPECT_EQ(list, (std::vector<std::int64_t>{7000, 7001, 7002, 7003}));
    EXPECT_EQ(counted->customRudimentB(), ints({7000, 7001, 7002, 7003}));
    EXPECT_EQ(counted->autoCountingOnLineValue(), 2);
    EXPECT_TRUE(newLine()->applyAutoVoiceCountingToLine(1).empty());

    // Line B is empty and holds no counting, so its volume is dropped from 70 to 0.
    auto quiet = newLine();
    quiet->setCountMainVolumeLevelBValue(70);
    quiet->muteLine2IfUnusedAndNoVoiceCountingPresent();
    EXPECT_EQ(quiet->countMainVolumeLevelBValue(), 0);
}

TEST_F(RhythmLineEditTest, SingleListsDisplaceShuffleAndInvert) {
    auto line = lineOfNotes(4);
    line->setCustomRudimentA(ints({1, 2, 3, 4}));
    // A negative step moves entries earlier with wrap-around, a positive one later: {1,2,3,4} by
    // -2 gives {3,4,1,2}, and that by 3 gives {4,1,2,3}.
    line->displaceLine(0, -2);
    EXPECT_EQ(line->customRudimentA(), ints({3, 4, 1, 2}));
    line->displaceLine(0, 3);
    EXPECT_EQ(line->customRudimentA(), ints({4, 1, 2, 3}));
    // Line B was never set, so displacing it yields an empty list rather than leaving it missing.
    line->displaceLine(1, 1);
    EXPECT_EQ(line->customRudimentB(), ints({}));
    line->setCustomAccents(ints({1, 0, 4097, 2}));
    // Inverting flips only the lowest bit of each entry: 1 and 0 swap, 4097 becomes 4096 and 2
    // becomes 3.
    line->invertAccents();
    EXPECT_EQ(line->customAccents(), ints({0, 1, 4096, 3}));
    line->displaceAccentsBy(1);
    EXPECT_EQ(line->customAccents(), ints({3, 0, 1, 4096}));

    // Counting moves with its line when the lines change places.
    line->setCustomRudimentB(ints({7000}));
    line->setAutoCountingOnLineValue(2);
    line->switchLines();
    EXPECT_EQ(line->customRudimentA(), ints({7000}));
    EXPECT_EQ(line->customRudimentB(), ints({4, 1, 2, 3}));
    EXPECT_EQ(line->autoCountingOnLineValue(), 1);

    // An order that fits is used; one that loses or repeats an entry is replaced.
    const Metronome::Order reverse{3, 2, 1, 0};
    // Entry i of the new list is entry order[i] of the old one: {4,1,2,3} by {3,2,1,0} gives
    // {3,2,1,4}.
    EXPECT_EQ(line->shuffleSoundsForLine(1, reverse), reverse);
    EXPECT_EQ(line->customRudimentB(), ints({3, 2, 1, 4}));
    // {0,0,1,2} repeats 0 and drops 3, so a new order {3,0,1,2} is drawn with the chooser; applied
    // to {3,2,1,4} it gives {4,3,2,1}.
    const auto used = line->shuffleSoundsForLine(1, Metronome::Order{0, 0, 1, 2}, lastChoice);
    EXPECT_EQ(used, (Metronome::Order{3, 0, 1, 2}));
    EXPECT_EQ(line->customRudimentB(), ints({4, 3, 2, 1}));
    // The counting line keeps its order; an empty line hands the order back.
    EXPECT_EQ(line->shuffleSoundsForLine(0, Metronome::Order{0}), Metronome::Order{0});
    EXPECT_EQ(line->customRudimentA(), ints({7000}));
    EXPECT_EQ(newLine()->shuffleSoundsForLine(0, reverse), reverse);
    // The accents {3,0,1,4096} follow the same rule, giving {4096,1,0,3}.
    EXPECT_EQ(line->shuffleAccentsUsingOrderIfPossible(reverse), reverse);
    EXPECT_EQ(line->customAccents(), ints({4096, 1, 0, 3}));
}

// A chunk begins at each weak accent (1) and runs to the next; the chunks are reordered as whole
// units across the accents and both sound lines.
TEST_F(RhythmLineEditTest, SoundsShuffleInChunksThatStartAtAccents) {
    struct Case {
        const char* what;
        Value accents, lineA, lineB;
        Value accentsAfter, lineAAfter, lineBAfter;
    } cases[] = {
        {"two chunks swap", ints({1, 0, 0, 1, 0}), ints({1, 2, 1, 2, 1}), ints({5, 6}), ints({1, 0, 1, 0, 0}),
         ints({2, 1, 1, 2, 1}), ints({5, 6})},
        {"the first chunk starts before any accent", ints({0, 1, 0}), ints({1, 2, 3}), ints({4, 5, 6}),
         ints({1, 0, 0}), ints({2, 3, 1}), ints({5, 6, 4})},
        {"strong accents start no chunk", ints({4096, 0, 4096, 0}), ints({1, 2, 3, 4}), Value(),
         ints({4096, 0, 4096, 0}), ints({1, 2, 3, 4}), Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto line = lineOfNotes(5);
        line->setCustomAccents(c.accents);
        line->setCustomRudimentA(c.lineA);
        line->setCustomRudimentB(c.lineB);
        line->shuffleSoundsGroupedByAccents(lastChoice);
        EXPECT_EQ(line->customAccents(), c.accentsAfter);
        EXPECT_EQ(line->customRudimentA(), c.lineAAfter);
        EXPECT_EQ(line->customRudimentB(), c.lineBAfter);
    }
    // With no accents there is no chunk boundary: the call only logs and leaves line A as it was.
    auto plain = lineOfNotes(2);
    plain->setCustomRudimentA(ints({1, 2}));
    plain->shuffleSoundsGroupedByAccents(lastChoice);
    EXPECT_TRUE(logged("No Accents!"));
    EXPECT_EQ(plain->customRudimentA(), ints({1, 2}));
}

// Line A holds one letter per note: the first group has one note and the second two, three notes
// in all.
TEST_F(RhythmLineEditTest, WholeRhythmMovesWithItsLinkedLists) {
    auto line = newLine();
    line->setTimeSignatureTopValue(3);
    line->setTimeSignatureBottomValue(4);
    line->setRateList(ints({1, 2}));
    line->setRateListNoteRates(ints({4, 8}));
    line->setCustomRudimentA(ints({2, 1, 3}));
    line->setCustomAccents(ints({1, 0, 0}));
    // Moving by one group rotates the groups and their lengths, and line A moves by that group's
    // single note, {2,1,3} to {1,3,2}; the accents are left where they were.
    EXPECT_TRUE(line->displaceRhythmBy(1, false, std::nullopt, true, false).empty());
    EXPECT_EQ(line->rateList(), ints({2, 1}));
    EXPECT_EQ(line->rateListNoteRates(), ints({8, 4}));
    EXPECT_EQ(line->customRudimentA(), ints({1, 3, 2}));
    EXPECT_EQ(line->customAccents(), ints({1, 0, 0}));  // not linked
    // The moved groups still fill one 3/4 bar of 12 sixteenths.
    EXPECT_EQ(line->numberOf16thsInPatternValue(), 12);

    // Given the order {1,0}, the call returns it and swaps the groups back; the accents move group
    // by group, {1,0} and {0} becoming {0} then {1,0}.
    const auto order = line->displaceRhythmBy(0, true, Metronome::Order{1, 0}, false, true);
    EXPECT_EQ(order, (Metronome::Order{1, 0}));
    EXPECT_EQ(line->rateList(), ints({1, 2}));
    EXPECT_EQ(line->customAccents(), ints({0, 1, 0}));
    EXPECT_TRUE(line->canBeDisplacedOrShuffled());
    // A fresh line has no groups, so it can be neither displaced nor shuffled, nor swung.
    EXPECT_FALSE(newLine()->canBeDisplacedOrShuffled());
    EXPECT_FALSE(newLine()->isSwingable());
}

// A pattern shifts when a list's length does not divide the number of notes: on 8 notes lists of 4
// and 2 line up, a list of 3 does not.
TEST_F(RhythmLineEditTest, ShiftAndFirstNoteLengthReadTheGroups) {
    struct ShiftCase {
        std::int64_t notes;
        Value lineA, accents;
        std::int16_t rudimentReset, accentReset;
        bool shifts;
    } shifts[] = {
        {8, ints({1, 2, 3}), Value(), 0, 0, true},
        {8, ints({1, 2, 1, 2}), ints({1, 0}), 0, 0, false},
        {8, ints({1, 2, 1, 2}), ints({1, 0, 0}), 0, 0, true},
        {8, ints({1, 2, 1, 2}), ints({1, 0, 0}), 0, 2, false},
        {2, ints({1, 2, 1}), Value(), 0, 0, true},
        {8, ints({1, 2, 3}), ints({1, 0, 0}), 1, 1, false},
    };
    for (const auto& c : shifts) {
        auto line = lineOfNotes(c.notes);
        line->setCustomRudimentA(c.lineA);
        line->setCustomAccents(c.accents);
        line->setRudimentResetTypeValue(c.rudimentReset);
        line->setAccentResetTypeValue(c.accentReset);
        EXPECT_EQ(line->patternWillShift(), c.shifts) << c.lineA.debugDescription();
    }

    // One full quarter group comes out as 16, so a group of three gives 16/3, and a rest group
    // after a single note adds its own 16, making 32.
    struct LengthCase {
        Value rates, lengths;
        float length;
    } lengths[] = {
        {ints({1, 1, 1, 1}), ints({4, 4, 4, 4}), 16},
        {ints({1, 0, 2}), ints({4, 4, 8}), 32},
        {ints({0, 3}), ints({4, 4}), 4 * 4.0f / 3},
        {Value(Array{Value(Array{Value(4), Value(0), ints({1, 3})})}), ints({4}), 8},
        // A single onset sounds to the end of its group, then into the rest that follows.
        {Value(Array{Value(Array{Value(4), Value(0), ints({1})}), Value(0)}), ints({4, 4}), 4 * (3 + 4)},
        {Value(), Value(), 0},
    };
    for (const auto& c : lengths) {
        auto line = newLine();
        line->setRateList(c.rates);
        line->setRateListNoteRates(c.lengths);
        EXPECT_FLOAT_EQ(line->relativeLengthOfFirstNoteAsMultipleOfQuarterNote(), c.length)
            << c.rates.debugDescription();
    }
}

TEST_F(RhythmLineEditTest, MelodicNotesTransposeAndSwapInstruments) {
    // Both note counts are 24, so transposed notes wrap within 24: 2023 up 2 gives 2001, and 2001
    // down 3 gives 2022.
    StoreServices services;
    services.melodicKeysCount = [] { return 24; };
    services.melodicBassCount = [] { return 24; };
    StoreServices::install(services);
    struct Case {
        Value list;
        bool swap;
        std::int64_t semitones;
        Value result;
    } cases[] = {
        {ints({2003, 0, 1005}), false, 2, ints({2005, 0, 1007})},
        {ints({2003, 0, 1005}), true, 0, ints({1003, 0, 2005})},
        {ints({2023}), false, 2, ints({2001})},
        {ints({2001}), false, -3, ints({2022})},
        // Spoken counts and konnakol syllables are no notes and stay as they are.
        {ints({9001, 7000, 3, 999}), false, 5, ints({9001, 7000, 3, 999})},
        {Value(), false, 1, ints({})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Value(Metronome::sourceArray(c.list, c.swap, c.semitones)), c.result)
            << c.list.debugDescription() << " by " << c.semitones;

    // Old fixed sounds on letter slots move within their list of 24.
    auto line = lineOfNotes(2);
    // Only letter 2 is played, so its sound 265 is what makes the line hold old keys sounds.
    line->setCustomRudimentA(ints({2, 0}));
    line->changeSoundForStickingLetter(2, 265);
    line->changeSoundForStickingLetter(5, 261);
    line->changeSoundForStickingLetter(6, 236);
    EXPECT_TRUE(line->containsOldKeysSounds());
    EXPECT_FALSE(line->containsOldBassSounds());  // letter 6 is not played
    EXPECT_TRUE(line->containsKeysSounds());
    EXPECT_TRUE(line->containsChromaticSounds());
    // Each letter's sound steps within its own list of 24: 261 down one wraps to 284, and 236 down
    // one wraps to 259.
    line->transposeChromaticBy(-1, 2);
    EXPECT_EQ(line->soundIndexForStickingLetter(5), 284);
    EXPECT_EQ(line->soundIndexForStickingLetter(6), 259);
    // Swapping keeps the note's place in its list: bass 259 is the last note, so it becomes keys
    // 284.
    line->swapBassAndKeysForLines(2);
    EXPECT_EQ(line->soundIndexForStickingLetter(2), 239);  // 264 is keys note 3, bass note 3 is 239
    EXPECT_EQ(line->soundIndexForStickingLetter(6), 284);
    // Swapping with 0 takes letter 2 back from bass 239 to keys 264.
    line->swapBassAndKeysForLines(0);
    EXPECT_EQ(line->soundIndexForStickingLetter(2), 264);

    // Letter 2's slot sound becomes a direct entry in line A, and slot 2 returns to the default
    // sound.
    line->migrateOldMelodicSoundsToKeyboard();
    EXPECT_EQ(line->customRudimentA(), ints({2015, 0}));
    EXPECT_EQ(line->soundIndexForStickingLetter(2), Metronome::defaultSoundForStickingNumber(2));
    EXPECT_FALSE(line->containsOldChromaticSounds());
    EXPECT_TRUE(line->customRudimentB().isNull());  // a missing line stays missing

    auto konnakol = lineOfNotes(2);
    // 9069 counts as a konnakol sound and 9070 does not.
    konnakol->setCustomRudimentB(ints({9069}));
    EXPECT_TRUE(konnakol->containsKonnakolSounds());
    konnakol->setCustomRudimentB(ints({9070}));
    EXPECT_FALSE(konnakol->containsKonnakolSounds());
    EXPECT_FALSE(newLine()->containsChromaticSounds());

    // Without the catalogue's note counts, notes stay where they are.
    StoreServices::resetForTesting();
    EXPECT_EQ(Value(Metronome::sourceArray(ints({2003}), true, 2)), ints({2003}));
}

TEST_F(RhythmLineEditTest, MirroringSwapsHandsAndHandedSounds) {
    // slot3 and slot4 are the sounds given to letters 3 and 4 before mirroring, and slot3After and
    // slot4After the sounds expected afterwards.
    struct Case {
        const char* what;
        Value lineA, lineB;
        std::int64_t slot3, slot4;
        bool switchSounds, mirrorable;
        Value lineAAfter, lineBAfter;
        std::int64_t slot3After, slot4After;
    } cases[] = {
        {"letters only", ints({2, 6, 3, 0}), Value(), 7, 4, false, true, ints({1, 5, 3, 0}), ints({}), 7, 4},
        {"handed sound variants", ints({3}), Value(), 290, 287, false, true, ints({4}), ints({}), 288, 289},
        {"one handed sound", ints({3}), ints({4, 3}), 73, 4, false, true, ints({4}), ints({3, 4}), 73, 4},
        {"nothing to mirror", ints({3, 4, 0}), Value(), 7, 4, false, false, ints({3, 4, 0}), Value(), 7, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto line = lineOfNotes(4);
        line->setCustomRudimentA(c.lineA);
        line->setCustomRudimentB(c.lineB);
        line->changeSoundForStickingLetter(3, c.slot3);
        line->changeSoundForStickingLetter(4, c.slot4);
        EXPECT_EQ(line->canBeMadeLeftie(), c.mirrorable);
        // Cases that cannot be mirrored stop after the check and are never mirrored.
        if (!c.mirrorable) continue;
        line->makeLeftie();
        EXPECT_EQ(line->customRudimentA(), c.lineAAfter);
        EXPECT_EQ(line->customRudimentB(), c.lineBAfter);
        EXPECT_EQ(line->soundIndexForStickingLetter(3), c.slot3After);
        EXPECT_EQ(line->soundIndexForStickingLetter(4), c.slot4After);
    }

    // With the setting on, the paired letters' slots change places once. The
    // settings object is made afresh over this test's user defaults.
    Preferences::resetSharedForTesting();
    Preferences::shared().makeLeftyOption.set(MakeLeftySettings::lettersAndSounds);
    auto line = lineOfNotes(4);
    line->setCustomRudimentA(ints({2, 6, 3, 0}));
    const Value slots = line->sounds();
    line->makeLeftie();
    // The option is put back and the shared settings rebuilt, so later tests do not run with sound
    // mirroring on.
    Preferences::shared().makeLeftyOption.set(MakeLeftySettings::letters);
    Preferences::resetSharedForTesting();
    EXPECT_EQ(line->customRudimentA(), ints({1, 5, 3, 0}));
    // Each of the pairs 1 and 2, 5 and 6, 7 and 8 swaps its whole slot entry.
    for (auto [a, b] : {std::pair{1, 2}, std::pair{5, 6}, std::pair{7, 8}}) {
        EXPECT_EQ(line->sounds().at(a), slots.at(b));
        EXPECT_EQ(line->sounds().at(b), slots.at(a));
    }

    // With false both numbers swap; with true only 1 becomes 2, and existing 2s stay.
    EXPECT_EQ(Value(Metronome::switchArray(ints({1, 2, 1}), 1, 2, false)), ints({2, 1, 2}));
    EXPECT_EQ(Value(Metronome::switchArray(ints({1, 2, 1}), 1, 2, true)), ints({2, 2, 2}));
    // A missing list gives an empty one.
    EXPECT_EQ(Value(Metronome::switchArray(Value(), 1, 2, true)), ints({}));
    // Letter 0 never takes another slot's sound, but letters still swap.
    auto rests = lineOfNotes(2);
    rests->setCustomRudimentA(ints({0, 4}));
    const Value before = rests->sounds();
    rests->swapStickingsForLine(0, 0, 4, true, true, false);
    EXPECT_EQ(rests->sounds(), before);
    EXPECT_EQ(rests->customRudimentA(), ints({4, 0}));
    // Letter 7 mirrors to 8, while 9 has no partner and maps to itself.
    EXPECT_EQ(Metronome::leftieEquivalentOf(7), 8);
    EXPECT_EQ(Metronome::leftieEquivalentOf(9), 9);
}

}  // namespace
}  // namespace tickora::testing
