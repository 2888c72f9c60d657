/*
 * Checks a rhythm line's stored values after each of its setup, query and conversion calls. These
 * cover default and evenly filled bars built from a time signature, voice-count sound indexes,
 * group and note counts, and articulation bitmask summaries. They also cover the sound-slot
 * layout, its upgrade from older, shorter layouts, and slot volume, marker and catalogue-label
 * changes. The remaining tests look at which letters a line uses, whether it is silent, and how
 * lines are copied and exported to and imported from dictionaries. Each line comes from the
 * fixture's newLine, and some tests install StoreServices or set compoundTimeOn first.
 */
#include "LineAndPresetFixture.h"
#include "rhythm/tools/MetronomeHelpers.h"
#include "store/TempoAdvanceSongSounds.h"

namespace tickora::testing {
namespace {

class RhythmLineTest : public LineAndPresetFixture {};

// storedTop and storedBottom are the time signature the line should keep, which differs from top
// and bottom when 0/0 is given.
struct DefaultBarCase {
    const char* name;
    std::int64_t top, bottom, division, accentMode;
    bool compound;
    Array beatStates;
    Value rates, lengths;
    int sixteenths;
    float bars;
    Value accents;
    int detached;
    int storedTop, storedBottom;
};

// The cases show how the beats are grouped: 7/8 becomes three groups of two eighths plus one of a
// single eighth (14 sixteenths), and compound 6/8 becomes two dotted-quarter groups of three with
// a detached accent line.
TEST_F(RhythmLineTest, DefaultBarsGroupBeatsByTheTimeSignature) {
    const DefaultBarCase cases[] = {
        {"4/4", 4, 4, 0, 0, false, {}, ints({1, 1, 1, 1}), ints({4, 4, 4, 4}), 16, 1.0f, Value(), 0, 4, 4},
        {"7/8 simple",
         7,
         8,
         0,
         0,
         false,
         {},
         ints({2, 2, 2, 1}),
         ints({4, 4, 4, 2}),
         14,
         1.0f,
         Value(),
         0,
         7,
         8},
        {"6/8 compound",
         6,
         8,
         0,
         0,
         true,
         {},
         ints({3, 3}),
         ints({6, 6}),
         12,
         1.0f,
         ints({1, 0, 0}),
         1,
         6,
         8},
        {"6/8 setting off",
         6,
         8,
         0,
         0,
         false,
         {},
         ints({2, 2, 2}),
         ints({4, 4, 4}),
         12,
         1.0f,
         Value(),
         0,
         6,
         8},
        {"9/8 compound, accent mode 1",
         9,
         8,
         0,
         1,
         true,
         {},
         ints({3, 3, 3}),
         ints({6, 6, 6}),
         18,
         1.0f,
         Value(Array{}),
         1,
         9,
         8},
        {"3/4 division 2, accent mode 1",
         3,
         4,
         2,
         1,
         false,
         {},
         ints({2, 2, 2}),
         ints({4, 4, 4}),
         12,
         1.0f,
         ints({1, 0, 0, 0, 0, 0}),
         0,
         3,
         4},
        {"2/2 accent mode 2",
         2,
         2,
         0,
         2,
         false,
         {},
         ints({1, 1}),
         ints({8, 8}),
         16,
         1.0f,
         ints({0, 1}),
         0,
         2,
         2},
        {"0/0 is 4/4",
         0,
         0,
         0,
         0,
         false,
         {},
         ints({1, 1, 1, 1}),
         ints({4, 4, 4, 4}),
         16,
         1.0f,
         Value(),
         0,
         4,
         4},
        {"4/32", 4, 32, 0, 0, false, {}, ints({4}), ints({16}), 16, 1.0f, Value(), 0, 4, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The compound-time setting is read while the bar is built, so it is set before the line
        // is made; the "6/8 setting off" case gets the plain grouping.
        compoundTimeOn = c.compound;
        auto line = newLine();
        // Line B is given content first, so the null check afterwards shows that building the
        // default bar clears it.
        line->setCustomRudimentB(ints({1}));
        line->setDefaultValuesForMetronomeWithTimeSigTop(c.top, c.bottom, c.division, c.beatStates,
                                                         c.accentMode);
        EXPECT_EQ(line->rateList(), c.rates);
        EXPECT_EQ(line->rateListNoteRates(), c.lengths);
        EXPECT_EQ(line->numberOf16thsInPatternValue(), c.sixteenths);
        EXPECT_FLOAT_EQ(line->numberOfBarsValue(), c.bars);
        EXPECT_EQ(line->customAccents(), c.accents);
        EXPECT_EQ(line->detachedAccentsValue(), c.detached);
        EXPECT_EQ(line->timeSignatureTopValue(), c.storedTop);
        EXPECT_EQ(line->timeSignatureBottomValue(), c.storedBottom);
        EXPECT_TRUE(line->customRudimentA().isNull());
        EXPECT_TRUE(line->customRudimentB().isNull());
        EXPECT_EQ(line->accentVolumeLevelValue(), 30);
        EXPECT_EQ(line->countMainVolumeLevelBValue(), 0);
    }
}

TEST_F(RhythmLineTest, DefaultBarTakesBeatStatesUnlessTheyAreMissing) {
    auto line = newLine();
    line->setDefaultValuesForMetronomeWithTimeSigTop(4, 4, 0, Array{2, 1, 1, 1}, 0);
    EXPECT_EQ(line->customRudimentA(), ints({2, 1, 1, 1}));
    // A beat-state list of {-1} counts as missing and leaves line A null instead of writing -1
    // into it.
    line->setDefaultValuesForMetronomeWithTimeSigTop(4, 4, 0, Array{-1}, 0);
    EXPECT_TRUE(line->customRudimentA().isNull());
}

struct EvenBarCase {
    const char* name;
    std::int64_t top, bottom, division, subdivision, voiceCount;
    Array beatStates;
    Value rates, lengths, accents, lineA, lineB;
    int accentVolume;
    std::int64_t letter7Sound;
    float bars;
};

// A voice count of 2 writes the counting to line B and 1 to line A, and letter 7's sound changes
// in both; with 0, letter 7 keeps its default.
TEST_F(RhythmLineTest, EvenlyFilledBarsAndTheirSpokenCounting) {
    const std::int64_t untouched = Metronome::defaultSoundForStickingNumber(7);
    const EvenBarCase cases[] = {
        {"4/4 five over the bar",
         4,
         4,
         5,
         1,
         0,
         {},
         ints({5}),
         ints({16}),
         Value(),
         Value(),
         Value(),
         30,
         untouched,
         1.0f},
        {"4/4 three per four, counted on B", 4, 4, 3, 4, 2, Array{1}, ints({4, 4, 4, 4}), ints({4, 4, 4, 4}),
         ints({1, 0, 0}), ints({1}), ints({7, 0, 0}), 70, 66, 1.0f},
        {"3/4 counted on A without beat states", 3, 4, 3, 1, 1, Array{-1}, ints({3}), ints({12}), Value(),
         ints({7}), Value(), 30, 68, 1.0f},
        {"bottom 0 is a quarter",
         2,
         0,
         2,
         1,
         0,
         {},
         ints({2}),
         ints({8}),
         Value(),
         Value(),
         Value(),
         30,
         untouched,
         1.0f},
        {"bottom 32 still fills a bar",
         4,
         32,
         4,
         1,
         0,
         {},
         ints({4}),
         ints({16}),
         Value(),
         Value(),
         Value(),
         30,
         untouched,
         1.0f},
    };
    // Each case sets the accent volume to 30 so that the second case can show it raised to 70.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto line = newLine();
        line->setAccentVolumeLevelValue(30);
        line->fillBarEvenlyWithTimeSigTop(c.top, c.bottom, c.division, c.subdivision, c.beatStates,
                                          c.voiceCount);
        EXPECT_EQ(line->rateList(), c.rates);
        EXPECT_EQ(line->rateListNoteRates(), c.lengths);
        EXPECT_EQ(line->customAccents(), c.accents);
        EXPECT_EQ(line->customRudimentA(), c.lineA);
        EXPECT_EQ(line->customRudimentB(), c.lineB);
        EXPECT_EQ(line->accentVolumeLevelValue(), c.accentVolume);
        EXPECT_EQ(line->soundIndexForStickingLetter(7), c.letter7Sound);
        EXPECT_FLOAT_EQ(line->numberOfBarsValue(), c.bars);
        // Every evenly filled bar ends with rudiment reset type 2.
        EXPECT_EQ(line->rudimentResetTypeValue(), 2);
    }
}

TEST_F(RhythmLineTest, VoiceCountSoundIndexes) {
    const std::pair<std::int64_t, std::int64_t> cases[] = {{1, 329},  {2, 69},  {11, 60}, {12, 0},  {13, 493},
                                                           {20, 500}, {21, 60}, {22, 0},  {24, 493}};
    for (auto [n, sound] : cases) EXPECT_EQ(Metronome::voiceCountSoundIndexForNumber(n), sound) << n;
    // The third argument sets the list's length, with zeros after the first entry; in the call
    // with 0 the list still holds one entry.
    EXPECT_EQ(Metronome::voiceCountingArrayForNumber(9, 7, 3), Array({7, 0, 0}));
    EXPECT_EQ(Metronome::voiceCountingArrayForNumber(9, 5, 0), Array{Value(5)});
}

TEST_F(RhythmLineTest, PatternValuesAndNoteCounts) {
    auto line = newLine();
    // The nested group adds three notes and -2 adds none, so the notes are 3 + 3 + 0 + 2 = 8 and
    // the lengths 4 + 8 + 4 + 4 = 20 sixteenths, one bar of 5/4.
    const Value rates(Array{3, Array{8, 0, Array{0, 3, 5}}, -2, 2});
    line->setRateList(rates);
    line->setRateListNoteRates(ints({4, 8, 4, 4}));
    line->setTimeSignatureTopValue(5);
    line->setTimeSignatureBottomValue(4);
    line->updateNumBars();
    EXPECT_EQ(line->numberOf16thsInPatternValue(), 20);
    EXPECT_FLOAT_EQ(line->numberOfBarsValue(), 1.0f);
    EXPECT_EQ(line->getNumberOfNotesInPattern(), 8);
    // Group 2 starts after the 3 + 3 notes of groups 0 and 1, at note 6; an index past the last
    // group gives the total, 8.
    EXPECT_EQ(Metronome::getStartNoteIndexOfRateIndex(2, rates), 6);
    EXPECT_EQ(Metronome::getStartNoteIndexOfRateIndex(9, rates), 8);

    // A stored length of 0 with groups is repaired; a time signature of 0 never divides by it.
    line->setNumberOf16thsInPatternValue(0);
    line->setTimeSignatureTopValue(0);
    // The length is recomputed from the groups' note lengths, 20; with a top of 0 the bar count
    // comes out 0.
    line->updateCalculatedPatternValuesIfZero();
    EXPECT_EQ(line->numberOf16thsInPatternValue(), 20);
    EXPECT_EQ(line->numberOfBarsValue(), 0.0f);
    EXPECT_TRUE(logged("Fixing Error with 0 16ths in pattern"));

    // Clearing empties the groups and resets the time signature top to 4, but leaves all 19 sound
    // slots.
    line->clearMetronome();
    EXPECT_TRUE(line->isEmpty());
    EXPECT_EQ(line->numberOf16thsInPatternValue(), 0);
    EXPECT_EQ(line->timeSignatureTopValue(), 4);
    EXPECT_EQ(line->sounds().size(), 19u);  // sounds stay
}

TEST_F(RhythmLineTest, ArticulationSummariesAndClearing) {
    // Every summary includes 64, even for an empty or missing list; a weak (1) and a strong (4096)
    // accent both give 65.
    const std::pair<Value, std::int64_t> summaries[] = {
        {ints({1, 0, 0}), 65}, {ints({4096}), 65}, {ints({2048, 16}), 81}, {ints({2, 128}), 224},
        {ints({}), 64},        {Value(), 64},      {ints({32}), 96},       {ints({8192, 1024, 256}), 9536},
    };
    for (const auto& [list, summary] : summaries)
        EXPECT_EQ(Metronome::accentLineBitwiseContainsValueForInputArray(list), summary)
            << list.debugDescription();

    EXPECT_EQ(Metronome::clearDiddlesFrom(ints({42})), Array{32});
    EXPECT_EQ(Metronome::clearEverythingFrom(ints({16383})), Array{96});
    EXPECT_EQ(Metronome::clearAccentsFrom(ints({4097, 2049, 3})), Array({0, 0, 2}));
    EXPECT_EQ(Metronome::clearFlamDragRuffFrom(ints({9600, 129})), Array({0, 1}));
    EXPECT_EQ(Metronome::clearTiesFrom(ints({17})), Array{1});
    // allBitmasks lists 12 masks.
    EXPECT_EQ(Metronome::allBitmasks().size(), 12u);
}

TEST_F(RhythmLineTest, LineQueriesUseTheStoredSummaryOrComputeIt) {
    auto line = newLine();
    line->setDefaultValuesForMetronome();
    line->setCustomAccents(ints({0, 0, 0}));
    EXPECT_FALSE(line->containsSomethingOnTheAccentsArray());
    EXPECT_EQ(line->containsAccentsDiddlesTiesEtcValue(), 64);

    // A stored summary of 0 is taken as it stands: the latency stays 0 until containsAccents
    // recomputes the summary and saves it.
    line->setContainsAccentsDiddlesTiesEtcValue(0);  // stale
    line->setCustomAccents(ints({128, 1}));
    EXPECT_EQ(line->longestLatencyRequired(), 0);
    EXPECT_TRUE(line->containsAccents());  // computes and stores
    EXPECT_EQ(line->longestLatencyRequired(), 1);
    line->setCustomAccents(ints({8192}));
    line->updateWhatMetContains();
    // After updateWhatMetContains stores the new summary for {8192}, the latency rises to 4 and
    // the line reports flams or drags.
    EXPECT_EQ(line->longestLatencyRequired(), 4);
    EXPECT_TRUE(line->containsFlamsOrDrags());

    // Neither rudiment line holds stickings after the default setup; giving line B one entry is
    // enough.
    EXPECT_FALSE(line->containsStickings());
    line->setCustomRudimentB(ints({1}));
    EXPECT_TRUE(line->containsStickings());
}

TEST_F(RhythmLineTest, NewLineHasTheCurrentSoundLayout) {
    auto line = newLine();
    // Slots 11 to 15 start at volume 0, and slot 16 alone has two extra values, which
    // setMarkerPositionToMarkerType later replaces.
    const Array expected{
        Array{0, 0, 50},         Array{10, 100, 50}, Array{1, 100, 50},   Array{430, 100, 50},
        Array{7, 100, 50},       Array{4, 100, 50},  Array{6, 100, 50},   Array{38, 100, 50},
        Array{59, 100, 50},      Array{41, 100, 50}, Array{429, 100, 50}, Array{39, 0, 50},
        Array{39, 0, 50},        Array{39, 0, 50},   Array{39, 0, 50},    Array{39, 0, 50},
        Array{47, 0, 50, 1, 16}, Array{0, 100, 50},  Array{0, 100, 50}};
    EXPECT_EQ(line->sounds(), Value(expected));
    EXPECT_TRUE(line->rateList().isNull());
    EXPECT_GT(line->countMainVolumeLevelValue(), 1);  // a new line is not muted
}

// Builds count slots whose sounds run up from firstSound, each at volume 90 with third value 40,
// so every moved slot can be told apart.
Array slots(std::size_t count, std::int64_t firstSound) {
    Array list;
    for (std::size_t i = 0; i < count; ++i)
        list.emplace_back(Array{firstSound + static_cast<std::int64_t>(i), 90, 40});
    return list;
}

// Old lists of 17 or more are kept; shorter ones keep slots 0 to 4, get four fixed letter slots at
// 5 to 8, and move old slot i - 4 to slot i.
TEST_F(RhythmLineTest, OldSoundLayoutsMoveToTheCurrentOne) {
    const Array& overlay = Metronome::defaultOverlaySounds();
    const Array fixedLetters{Array{4, 100, 50}, Array{6, 100, 50}, Array{38, 100, 50}, Array{59, 100, 50}};
    struct Case {
        std::size_t oldCount, newCount;
    } cases[] = {{13, 17}, {9, 19}, {17, 17}, {0, 19}, {10, 17}, {12, 17}, {16, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oldCount);
        const Array old = slots(c.oldCount, 100);
        const Array upgraded = Metronome::soundsWithOverlayShiftedAndNewDefaultRudimentAdded(Value(old));
        ASSERT_EQ(upgraded.size(), c.newCount);
        if (c.oldCount >= 17) {
            EXPECT_EQ(upgraded, old);
            continue;
        }
        for (std::size_t i = 0; i < 5 && i < c.oldCount; ++i) EXPECT_EQ(upgraded[i], old[i]);
        EXPECT_EQ(Array(upgraded.begin() + 5, upgraded.begin() + 9), fixedLetters);
        for (std::size_t i = 9; i < c.newCount; ++i) {
            const std::size_t oldSlot = i - 4;
            // Old slots move up only when the old list had at least 10 slots; otherwise the upper
            // slots take the default overlay, and the list grows to 19 instead of 17.
            if (c.oldCount >= 10 && oldSlot < c.oldCount)
                EXPECT_EQ(upgraded[i], old[oldSlot]) << i;
            else
                EXPECT_EQ(upgraded[i], overlay[i - 9]) << i;
        }
    }
    auto line = newLine();
    // A 13-slot layout on a line is brought to 17 slots, the same as the static upgrade.
    line->setSounds(Value(slots(13, 100)));
    line->checkSpaceForAllSoundHolders();
    EXPECT_EQ(line->sounds().size(), 17u);
}

TEST_F(RhythmLineTest, SlotChangesTakeFractionsAsPercentagesAndCapAt100) {
    // Values up to 1 are fractions taken as percentages, 1.5 stays 1.5, 250 is capped at 100, and
    // -1 also gives 100.
    const std::pair<double, double> volumes[] = {
        {0.5, 50.0}, {1.0, 100.0}, {1.5, 1.5}, {250, 100.0}, {-1, 100}};
    for (auto [given, stored] : volumes) {
        auto line = newLine();
        line->changeVolForStickingLetter(2, given);
        EXPECT_EQ(line->volForStickingLetter(2), stored) << given;
        EXPECT_EQ(line->soundIndexForStickingLetter(2), 1);
    }
    auto line = newLine();
    line->changeSoundForStickingLetter(4, 300);
    EXPECT_EQ(line->sounds().at(4), Value(Array{300, 100, 50}));
    // Overlay set 1 puts sound 74 into slot 11, keeping its volume of 0.
    line->useOverlaySoundSet(1);
    EXPECT_EQ(line->sounds().at(11), Value(Array{74, 0, 50}));
    // The marker position and type are appended to slot 16 after its three usual values.
    line->setMarkerPositionToMarkerType(2, 8);
    EXPECT_EQ(line->sounds().at(16), Value(Array{47, 0, 50, 2, 8}));
    line->changeVolForStickingLetter(40, 0.5);  // past the last slot: nothing happens
    EXPECT_EQ(line->sounds().size(), 19u);

    TempoAdvanceSongSounds song;
    // The list reads as sound and volume pairs for slots 2, 8 and 6 in that order, with fractions
    // scaled like changeVol: 0.8 becomes 80 and 1.0 becomes 100.
    song.secondMet = {20, 0.8, 21, 60, 22, 1.0};
    line->setSoundsFromTempoAdvanceSong(song, true);
    EXPECT_EQ(line->sounds().at(2), Value(Array{20, 80.0, 50}));
    EXPECT_EQ(line->sounds().at(8), Value(Array{21, 60.0, 50}));
    EXPECT_EQ(line->sounds().at(6), Value(Array{22, 100.0, 50}));
    EXPECT_EQ(line->volForStickingLetter(9), 0);
    EXPECT_EQ(line->volForStickingLetter(10), 0);

    line->changeVolForStickingLetter(3, 0);
    // Slot 3's volume, set to 0 just before, is raised back to 100.
    line->checkHiddenFadersAreMax();
    EXPECT_EQ(line->volForStickingLetter(3), 100);
}

TEST_F(RhythmLineTest, FaderLabelsComeFromTheSoundCatalogue) {
    auto line = newLine();
    // Slot 19 is past the last slot and gives "--"; slot 1 gives an empty label while no catalogue
    // is installed.
    EXPECT_EQ(line->letterForStickingNum(19), "--");
    EXPECT_EQ(line->letterForStickingNum(1), "");  // no catalogue installed
    StoreServices services;
    services.detailsOfSoundIndex = [](std::int64_t sound) {
        return Dictionary{{Metronome::kSoundIndexResult_faderLabel, "S" + std::to_string(sound)}};
    };
    StoreServices::install(services);
    // Slot 3 holds sound 430 in a new line, so the installed catalogue's label is "S430".
    EXPECT_EQ(line->letterForStickingNum(3), "S430");
}

TEST_F(RhythmLineTest, LetterUsageAndSilence) {
    auto line = newLine();
    line->setDefaultValuesForMetronome();
    line->setCustomRudimentA(ints({1, 2, 2, 2001}));
    // 2001 is a direct sound rather than a letter; letter 3 is listed in neither set because the
    // empty line B plays it.
    EXPECT_EQ(line->soundButtonsUsed(), (Metronome::NumberSet{1, 2}));
    EXPECT_EQ(line->soundButtonsNOTUsed(), (Metronome::NumberSet{4, 5, 6, 7, 8}));
    EXPECT_EQ(line->soundsUsedInLine(0), (Metronome::NumberSet{1, 2, 2001}));
    EXPECT_FALSE(line->isHSoundUsed());
    const auto pairs =
        Metronome::distinctNamesAndIndexesForStickingsUsedInArray(ints({2, 0, 1, 2}), line.get());
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0], (StickingLabel{"_", 0}));  // in the list's order 0, 3, 5, 7, 1, 2 ...
    EXPECT_EQ(pairs[1], (StickingLabel{"L", 1}));
    EXPECT_EQ(pairs[2], (StickingLabel{"R", 2}));

    line->setCustomRudimentA(ints({1, 2, 2}));
    EXPECT_EQ(line->getNumberOfOccurencesInSinglePatternLengthOfVoice(1, 2, 1), 1);  // 4 notes: 2, 2, 1, 2
    EXPECT_EQ(line->getNumberOfOccurencesInSinglePatternLengthOfVoice(2, 2, 0), 2);  // 1, 2, 2, 1
    // Letters 3 and 4 are not in line A, so they occur 0 times.
    EXPECT_EQ(line->getNumberOfOccurencesInSinglePatternLengthOfVoice(1, 3, 0), 0);
    EXPECT_EQ(line->getNumberOfOccurencesInSinglePatternLengthOfVoice(1, 4, 0), 0);

    struct Case {
        const char* name;
        Value lineA;
        double slot1Volume;
        int lineVolume;
        bool muted;
    } cases[] = {
        {"rests only", ints({0, 0}), 100, 80, false},
        {"letter at volume 0", ints({1, 0}), 0, 80, true},
        {"letter heard", ints({1, 0}), 100, 80, false},
        {"direct sound heard", ints({2001}), 0, 80, false},
        {"direct sound, line silent", ints({2001}), 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        line->setCustomRudimentA(c.lineA);
        line->changeVolForStickingLetter(1, c.slot1Volume);
        line->setCountMainVolumeLevelValue(static_cast<std::int16_t>(c.lineVolume));
        EXPECT_EQ(line->isMutedForUsedSoundsOnLine(1), c.muted);
    }
    // An empty line B plays the default sound of slot 3.
    line->changeVolForStickingLetter(3, 0);
    EXPECT_TRUE(line->isMutedForUsedSoundsOnLine(2));
    EXPECT_TRUE(line->hasContentButIsMutedForLine(1));

    // A line volume of 1 already counts as disabled, while a new line starts above 1.
    auto quiet = newLine();
    quiet->setCountMainVolumeLevelValue(1);
    EXPECT_TRUE(quiet->isDisabled());
}

TEST_F(RhythmLineTest, CopiesAndArchiveRecords) {
    auto source = newLine();
    source->fillBarEvenlyWithTimeSigTop(3, 4, 3, 4, Array{1}, 2);
    source->changeSoundForStickingLetter(1, 111);
    source->changeSoundForStickingLetter(12, 222, 0.3);
    source->setMarkerPositionToMarkerType(5, 6);

    // The copy has every stored value but belongs to no preset.
    auto copy = source->aCopyOf();
    EXPECT_EQ(copy->getNSDictionaryOfValues(), source->getNSDictionaryOfValues());
    EXPECT_EQ(copy->preset(), nullptr);

    auto target = newLine();
    // Only letter slots are copied: overlay slot 12 keeps its default 39.
    Metronome::copyMetronomeSoundsFromMetronome(*source, *target);
    EXPECT_EQ(target->soundIndexForStickingLetter(1), 111);
    EXPECT_EQ(target->soundIndexForStickingLetter(12), 39);  // overlay untouched
    // With the second flag false, slot 12 takes sound 222 but keeps volume 0, and the marker is
    // copied; with it true, the 30 arrives too.
    Metronome::copyOverlayThingsFromMetronome(*source, *target, true, false, true);
    EXPECT_EQ(target->sounds().at(12), Value(Array{222, 0, 50}));
    EXPECT_EQ(target->sounds().at(16), Value(Array{47, 0, 50, 5, 6}));
    Metronome::copyOverlayThingsFromMetronome(*source, *target, true, true, true);
    EXPECT_EQ(target->sounds().at(12), Value(Array{222, 30.0, 50}));

    Dictionary record = source->getNSDictionaryOfValues();
    // The record holds one entry per attribute of the stored entity.
    EXPECT_EQ(record.size(),
              Metronome::newInstanceInManagedObjectContext(*view)->entity().attributes().size());
    EXPECT_TRUE(record.at("swingValue").isReal());
    record["noSuchKey"] = Value(1);
    record["timeSignatureTop"] = Value(7);
    record["swingType"] = Value();
    auto imported = newLine();
    imported->setSwingTypeValue(3);
    // Import skips keys it does not know and null values, so swingType keeps 3;
    // setValuesFromDictionary afterwards does store the null.
    imported->setValuesFromImportedDictionary(record);
    EXPECT_EQ(imported->timeSignatureTopValue(), 7);
    EXPECT_EQ(imported->swingTypeValue(), 3);  // null skipped
    EXPECT_EQ(imported->customRudimentB(), source->customRudimentB());
    imported->setValuesFromDictionary(record);
    EXPECT_TRUE(imported->swingType().isNull());
}

}  // namespace
}  // namespace tickora::testing
