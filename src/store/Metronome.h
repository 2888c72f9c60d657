// One rhythm line of a preset: time signature, note groups, sticking and accent lists,
// sound slots, volumes and the line's playing options.
// This file holds the stored attributes and relationships and declares the line's
// behaviour, which lives beside it one concern per file (MetronomePattern.cpp,
// MetronomeArticulations.cpp, MetronomeSoundSlots.cpp, MetronomeLetterUsage.cpp,
// MetronomeCopying.cpp, MetronomePatternBridge.cpp).
//
// Encodings of the per-note lists:
//   customRudimentA / customRudimentB (sticking lines): 0 rest, 1 to 8 a sticking
//   letter (plays sound slot 1 to 8), 10 and above a direct sound number.
//   customAccents: a bit set of articulations per note (the k...Bit constants).
//   sounds: slots [sound index, volume 0-100, pan 0-100]; slot 16 adds
//   [marker type, marker number].
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "store/TickoraManagedObject.h"

namespace tickora {

class Preset;
class RhythmPatternWrapper;
struct DisplayStrings;
struct RhythmLineValues;
enum class DisplayLineType : int;
struct StickingLabel;
struct TempoAdvanceSongSounds;

class Metronome : public TickoraEntity<Metronome> {
  public:
    static constexpr const char* kEntityName = "Metronome";

    const Value& timeSignatureTop() const { return valueForKey("timeSignatureTop"); }
    void setTimeSignatureTop(Value value) { setValueForKey("timeSignatureTop", std::move(value)); }
    std::int16_t timeSignatureTopValue() const {
        return static_cast<std::int16_t>(integerForKey("timeSignatureTop"));
    }
    void setTimeSignatureTopValue(std::int16_t value) { setValueForKey("timeSignatureTop", value); }
    const Value& timeSignatureBottom() const { return valueForKey("timeSignatureBottom"); }
    void setTimeSignatureBottom(Value value) { setValueForKey("timeSignatureBottom", std::move(value)); }
    std::int16_t timeSignatureBottomValue() const {
        return static_cast<std::int16_t>(integerForKey("timeSignatureBottom"));
    }
    void setTimeSignatureBottomValue(std::int16_t value) { setValueForKey("timeSignatureBottom", value); }
    const Value& rateList() const { return valueForKey("rateList"); }
    void setRateList(Value value) { setValueForKey("rateList", std::move(value)); }
    const Value& rateListNoteRates() const { return valueForKey("rateListNoteRates"); }
    // Stores the group lengths together with the pattern length and bar count they imply.
    void setRateListNoteRates(Value value);
    const Value& numberOf16thsInPattern() const { return valueForKey("numberOf16thsInPattern"); }
    void setNumberOf16thsInPattern(Value value) {
        setValueForKey("numberOf16thsInPattern", std::move(value));
    }
    std::int16_t numberOf16thsInPatternValue() const {
        return static_cast<std::int16_t>(integerForKey("numberOf16thsInPattern"));
    }
    void setNumberOf16thsInPatternValue(std::int16_t value) {
        setValueForKey("numberOf16thsInPattern", value);
    }
    const Value& numberOfBars() const { return valueForKey("numberOfBars"); }
    void setNumberOfBars(Value value) { setValueForKey("numberOfBars", std::move(value)); }
    float numberOfBarsValue() const { return static_cast<float>(doubleForKey("numberOfBars")); }
    void setNumberOfBarsValue(float value) { setValueForKey("numberOfBars", value); }
    const Value& lengthInSecondsOfPattern() const { return valueForKey("lengthInSecondsOfPattern"); }
    void setLengthInSecondsOfPattern(Value value) {
        setValueForKey("lengthInSecondsOfPattern", std::move(value));
    }
    float lengthInSecondsOfPatternValue() const {
        return static_cast<float>(doubleForKey("lengthInSecondsOfPattern"));
    }
    void setLengthInSecondsOfPatternValue(float value) { setValueForKey("lengthInSecondsOfPattern", value); }
    const Value& customRudimentA() const { return valueForKey("customRudimentA"); }
    void setCustomRudimentA(Value value) { setValueForKey("customRudimentA", std::move(value)); }
    const Value& customRudimentB() const { return valueForKey("customRudimentB"); }
    void setCustomRudimentB(Value value) { setValueForKey("customRudimentB", std::move(value)); }
    const Value& customAccents() const { return valueForKey("customAccents"); }
    void setCustomAccents(Value value) { setValueForKey("customAccents", std::move(value)); }
    const Value& sounds() const { return valueForKey("sounds"); }
    void setSounds(Value value) { setValueForKey("sounds", std::move(value)); }
    const Value& accentVolumeLevel() const { return valueForKey("accentVolumeLevel"); }
    void setAccentVolumeLevel(Value value) { setValueForKey("accentVolumeLevel", std::move(value)); }
    std::int16_t accentVolumeLevelValue() const {
        return static_cast<std::int16_t>(integerForKey("accentVolumeLevel"));
    }
    void setAccentVolumeLevelValue(std::int16_t value) { setValueForKey("accentVolumeLevel", value); }
    const Value& countMainVolumeLevel() const { return valueForKey("countMainVolumeLevel"); }
    void setCountMainVolumeLevel(Value value) { setValueForKey("countMainVolumeLevel", std::move(value)); }
    std::int16_t countMainVolumeLevelValue() const {
        return static_cast<std::int16_t>(integerForKey("countMainVolumeLevel"));
    }
    void setCountMainVolumeLevelValue(std::int16_t value) { setValueForKey("countMainVolumeLevel", value); }
    const Value& countMainVolumeLevelB() const { return valueForKey("countMainVolumeLevelB"); }
    void setCountMainVolumeLevelB(Value value) { setValueForKey("countMainVolumeLevelB", std::move(value)); }
    std::int16_t countMainVolumeLevelBValue() const {
        return static_cast<std::int16_t>(integerForKey("countMainVolumeLevelB"));
    }
    void setCountMainVolumeLevelBValue(std::int16_t value) { setValueForKey("countMainVolumeLevelB", value); }
    const Value& countMainPanA() const { return valueForKey("countMainPanA"); }
    void setCountMainPanA(Value value) { setValueForKey("countMainPanA", std::move(value)); }
    std::int16_t countMainPanAValue() const {
        return static_cast<std::int16_t>(integerForKey("countMainPanA"));
    }
    void setCountMainPanAValue(std::int16_t value) { setValueForKey("countMainPanA", value); }
    const Value& countMainPanB() const { return valueForKey("countMainPanB"); }
    void setCountMainPanB(Value value) { setValueForKey("countMainPanB", std::move(value)); }
    std::int16_t countMainPanBValue() const {
        return static_cast<std::int16_t>(integerForKey("countMainPanB"));
    }
    void setCountMainPanBValue(std::int16_t value) { setValueForKey("countMainPanB", value); }
    const Value& accentResetType() const { return valueForKey("accentResetType"); }
    void setAccentResetType(Value value) { setValueForKey("accentResetType", std::move(value)); }
    std::int16_t accentResetTypeValue() const {
        return static_cast<std::int16_t>(integerForKey("accentResetType"));
    }
    void setAccentResetTypeValue(std::int16_t value) { setValueForKey("accentResetType", value); }
    const Value& rudimentResetType() const { return valueForKey("rudimentResetType"); }
    void setRudimentResetType(Value value) { setValueForKey("rudimentResetType", std::move(value)); }
    std::int16_t rudimentResetTypeValue() const {
        return static_cast<std::int16_t>(integerForKey("rudimentResetType"));
    }
    void setRudimentResetTypeValue(std::int16_t value) { setValueForKey("rudimentResetType", value); }
    const Value& detachedAccents() const { return valueForKey("detachedAccents"); }
    void setDetachedAccents(Value value) { setValueForKey("detachedAccents", std::move(value)); }
    std::int16_t detachedAccentsValue() const {
        return static_cast<std::int16_t>(integerForKey("detachedAccents"));
    }
    void setDetachedAccentsValue(std::int16_t value) { setValueForKey("detachedAccents", value); }
    const Value& autoCountingOnLine() const { return valueForKey("autoCountingOnLine"); }
    void setAutoCountingOnLine(Value value) { setValueForKey("autoCountingOnLine", std::move(value)); }
    std::int16_t autoCountingOnLineValue() const {
        return static_cast<std::int16_t>(integerForKey("autoCountingOnLine"));
    }
    void setAutoCountingOnLineValue(std::int16_t value) { setValueForKey("autoCountingOnLine", value); }
    const Value& containsAccentsDiddlesTiesEtc() const {
        return valueForKey("containsAccentsDiddlesTiesEtc");
    }
    void setContainsAccentsDiddlesTiesEtc(Value value) {
        setValueForKey("containsAccentsDiddlesTiesEtc", std::move(value));
    }
    std::int16_t containsAccentsDiddlesTiesEtcValue() const {
        return static_cast<std::int16_t>(integerForKey("containsAccentsDiddlesTiesEtc"));
    }
    void setContainsAccentsDiddlesTiesEtcValue(std::int16_t value) {
        setValueForKey("containsAccentsDiddlesTiesEtc", value);
    }
    const Value& useKonnakolDrum() const { return valueForKey("useKonnakolDrum"); }
    void setUseKonnakolDrum(Value value) { setValueForKey("useKonnakolDrum", std::move(value)); }
    std::int16_t useKonnakolDrumValue() const {
        return static_cast<std::int16_t>(integerForKey("useKonnakolDrum"));
    }
    void setUseKonnakolDrumValue(std::int16_t value) { setValueForKey("useKonnakolDrum", value); }
    const Value& swingType() const { return valueForKey("swingType"); }
    void setSwingType(Value value) { setValueForKey("swingType", std::move(value)); }
    std::int16_t swingTypeValue() const { return static_cast<std::int16_t>(integerForKey("swingType")); }
    void setSwingTypeValue(std::int16_t value) { setValueForKey("swingType", value); }
    const Value& swingValue() const { return valueForKey("swingValue"); }
    void setSwingValue(Value value) { setValueForKey("swingValue", std::move(value)); }
    float swingValueValue() const { return static_cast<float>(doubleForKey("swingValue")); }
    void setSwingValueValue(float value) { setValueForKey("swingValue", value); }
    const Value& muteProbability() const { return valueForKey("muteProbability"); }
    void setMuteProbability(Value value) { setValueForKey("muteProbability", std::move(value)); }
    std::int16_t muteProbabilityValue() const {
        return static_cast<std::int16_t>(integerForKey("muteProbability"));
    }
    void setMuteProbabilityValue(std::int16_t value) { setValueForKey("muteProbability", value); }
    const Value& randomType() const { return valueForKey("randomType"); }
    void setRandomType(Value value) { setValueForKey("randomType", std::move(value)); }
    std::int16_t randomTypeValue() const { return static_cast<std::int16_t>(integerForKey("randomType")); }
    void setRandomTypeValue(std::int16_t value) { setValueForKey("randomType", value); }
    std::shared_ptr<Preset> preset() const;
    void setPreset(const std::shared_ptr<Preset>& value);

    // ---------------------------------------------------------------- articulations
    static constexpr std::int64_t kAccentBit = 1;
    static constexpr std::int64_t kDiddleBit = 2;  // one slash
    static constexpr std::int64_t kTwoSlashesBit = 4;
    static constexpr std::int64_t kThreeSlashesBit = 8;
    static constexpr std::int64_t kTieBit = 16;
    // Counts as a diddle when an entry is tested; in no mask list, so never cleared.
    static constexpr std::int64_t kDiddleMarkerBit = 32;
    // Never in an entry: marks a stored summary as computed.
    static constexpr std::int64_t kSummaryComputedBit = 64;
    static constexpr std::int64_t kFlamBit = 128;
    static constexpr std::int64_t kDragBit = 256;
    static constexpr std::int64_t kFourSlashesBit = 512;
    static constexpr std::int64_t kRuffBit = 1024;
    static constexpr std::int64_t kTenutoAccentBit = 2048;
    static constexpr std::int64_t kStrongAccentBit = 4096;
    static constexpr std::int64_t kFiveStrokeRuffBit = 8192;

    using Bitmasks = std::vector<std::int64_t>;
    static const Bitmasks& allDiddleBitmasks();
    static const Bitmasks& allFlamDragBitmasks();
    static const Bitmasks& allAccentBitmasks();
    static const Bitmasks& allTieBitmasks();
    static const Bitmasks& allBitmasks();

    static bool itemHasArticulation(std::int64_t item, std::int64_t mask) { return (item & mask) != 0; }
    static bool itemContainsAnyAccent(std::int64_t item);
    static bool itemContainsDiddles(std::int64_t item);
    static bool itemContainsFlamsDragsOrRuffs(std::int64_t item);

    // New lists of the same length with the masks cleared from every entry.
    static Array clearItemsFrom(const Value& items, const Bitmasks& masks);
    static Array clearAccentsFrom(const Value& items);
    static Array clearTiesFrom(const Value& items);
    static Array clearFlamDragRuffFrom(const Value& items);
    static Array clearDiddlesFrom(const Value& items);
    static Array clearEverythingFrom(const Value& items);

    // The summary bits of a list (always with kSummaryComputedBit).
    static std::int64_t accentLineBitwiseContainsValueForInputArray(const Value& items);
    // Computes, stores and returns the summary of customAccents.
    std::int64_t updateWhatMetContains();
    bool containsSomethingOnTheAccentsArray();
    bool containsAccents();
    bool containsFlams() const;
    bool containsDrags() const;
    bool containsRuffs() const;
    bool contains5Ruffs() const;
    bool containsFlamsOrDrags();
    // Grace-note lead the engine allows for, from the stored summary as it stands.
    std::int64_t longestLatencyRequired() const;
    bool containsStickings() const;

    // ---------------------------------------------------------------- pattern
    std::int16_t calcNumberOf16thNotesInPattern() const;
    std::int64_t numberOf16thNotesInABeat() const;
    std::int64_t numberof16thNotesInBar() const;
    float calculateNumberOfBars() const;
    std::size_t numberOfNoteGroups() const;
    bool isEmpty() const { return numberOfNoteGroups() == 0; }
    std::int64_t getNumberOfNotesInPattern() const;
    static std::int64_t getNumberOfNotesInRatesList(const Value& rateList);
    // Index of the first note of group `rateIndex`: the notes of the groups before it.
    static std::int64_t getStartNoteIndexOfRateIndex(std::int64_t rateIndex, const Value& rateList);
    void updateNumBars();
    void updateCalculatedPatternValuesIfZero();

    // A default bar: one group per beat (or beat groups for eighths and shorter).
    void setDefaultValuesForMetronome();
    void setDefaultValuesForMetronomeWithTimeSigTop(std::int64_t top, std::int64_t bottom);
    // accentMode: 0 none, 1 accent the first note, 2 accent all but the first.
    void setDefaultValuesForMetronomeWithTimeSigTop(std::int64_t top, std::int64_t bottom,
                                                    std::int64_t division, const Array& beatStates,
                                                    std::int64_t accentMode);
    void fillBarEvenlyWithTimeSigTop(std::int64_t top, std::int64_t bottom, std::int64_t division,
                                     const Array& beatStates);
    // voiceCountOnLine: 0 none, 1 count on sticking line A, 2 or more on line B.
    void fillBarEvenlyWithTimeSigTop(std::int64_t top, std::int64_t bottom, std::int64_t division,
                                     std::int64_t subdivision, const Array& beatStates,
                                     std::int64_t voiceCountOnLine);
    void accentEveryXthNote(std::int64_t x);
    static Array voiceCountingArrayForNumber(std::int64_t number, std::int64_t stickingLetter,
                                             std::int64_t initialSpacing);
    // The spoken-counting sound that counts up to n (0 when there is none).
    static std::int64_t voiceCountSoundIndexForNumber(std::int64_t n);

    void clearPatternAccentsAndRudiments();
    void clearMetronome();

    // ---------------------------------------------------------------- pattern bridge
    // (MetronomePatternBridge.cpp) The line as the notation model; the sticking and accent lists go onto the
    // notes only when attachments are asked for.
    static RhythmPatternWrapper rhythmPatternForMetronome(const Metronome& met, bool includeAttachments);
    RhythmPatternWrapper rhythmPattern() const;
    RhythmPatternWrapper rhythmPatternIncludingAttachments() const;
    // The stored fields the display rows are made from, as plain values.
    RhythmLineValues rhythmLineValues() const;
    // The texts under each position of one row over a run of cycles, carrying
    // on from a running position and per-letter counters.
    DisplayStrings getDisplayStringWithInitialDisplacement(
        std::int64_t initialDisplacement, const std::vector<std::int64_t>& soundDisplacements,
        DisplayLineType type, std::int64_t numberOfCycles, float startingBarLocation) const;
    static DisplayStrings getDisplayStringWithInitialDisplacement(
        std::int64_t initialDisplacement, const std::vector<std::int64_t>& soundDisplacements,
        DisplayLineType type, std::int64_t numberOfCycles, const Metronome& met, float startingBarLocation);

    // ---------------------------------------------------------------- copying and records
    // A new line with the default sound slots and no rhythm.
    static Ptr createEmptyMetronomeinManagedObjectContext(ManagedObjectContext& context);
    // A copy in the same context, belonging to no preset.
    Ptr aCopyOf();
    static void copyMetronomeAttributesFromMetronome(const Metronome& from, Metronome& to,
                                                     const std::vector<std::string>& excludingKeys);
    // Slots 0 to 8 (rest and letters) only.
    static void copyMetronomeSoundsFromMetronome(Metronome& from, Metronome& to);
    // Overlay slots 9 to 16.
    static void copyOverlayThingsFromMetronome(Metronome& from, Metronome& to, bool includeSounds,
                                               bool andVolumes, bool andMarker);
    // The line's record in a library file: every attribute, null where it has no value.
    Dictionary getNSDictionaryOfValues() const;
    // Writes the known attributes with a value; other keys and nulls are skipped.
    void setValuesFromImportedDictionary(const Dictionary& record);
    // Writes every attribute the record names, nulls included.
    void setValuesFromDictionary(const Dictionary& record);

    // ---------------------------------------------------------------- sound slots
    static constexpr std::size_t kRestSlot = 0;
    static constexpr std::size_t kDefaultSoundSlot = 3;  // letter "H", heard on a line without stickings
    static constexpr std::size_t kFirstOverlaySlot = 9;
    static constexpr std::size_t kMarkerSlot = 16;
    static constexpr const char* kSoundIndexResult_faderLabel = "kSoundIndexResult_faderLabel";

    static std::int64_t defaultSoundForStickingNumber(std::int64_t stickingNumber,
                                                      const Metronome* met = nullptr);
    // Slots 9 to 18 of a new line.
    static const Array& defaultOverlaySounds();
    // Moves an array of the old 13-slot layout (or a shorter one) to the current layout.
    static Array soundsWithOverlayShiftedAndNewDefaultRudimentAdded(const Value& sounds);
    void checkSpaceForAllSoundHolders();

    // soundIndex: none keeps the sound; volume above -1 replaces it (1 or less is a fraction).
    void changeSoundForStickingLetter(std::int64_t slot, std::optional<std::int64_t> soundIndex,
                                      double volume);
    void changeSoundForStickingLetter(std::int64_t slot, std::int64_t soundIndex);
    void changeVolForStickingLetter(std::int64_t slot, double volume);
    void changeVolForStickingLetters(const std::vector<std::int64_t>& slots, double volume);
    void setDefaultSoundToIndex(std::int64_t soundIndex);
    void useOverlaySoundSet(std::int64_t set);
    void setMarkerPositionToMarkerType(std::int64_t markerType, std::int64_t markerNumber);
    void setSoundsFromTempoAdvanceSong(const TempoAdvanceSongSounds& song, bool isSecondMet);
    void checkHiddenFadersAreMax();

    double volForStickingLetter(std::int64_t slot) const;
    std::int64_t soundIndexForStickingLetter(std::int64_t slot) const;
    // The fader label of the slot's sound; "--" past the last slot.
    std::string letterForStickingNum(std::int64_t slot) const;
    static Dictionary getDetailsOfSoundIndex(std::int64_t soundIndex);

    // ---------------------------------------------------------------- letter usage and silence
    using NumberSet = std::set<std::int64_t>;
    static NumberSet soundsUsedInArray(const Value& list);
    // line 0: sticking line A, any other value: line B.
    NumberSet soundsUsedInLine(std::int64_t line) const;
    NumberSet soundButtonsUsedInLine(std::int64_t line) const;
    NumberSet soundButtonsUsed() const;
    NumberSet soundButtonsNOTUsed() const;
    static NumberSet distinctIndexesForStickingSoundsUsedInArray(const Value& list);
    static NumberSet distinctIndexesForStickingButtonsNOTUsedInArray(const Value& list);
    static std::vector<std::int64_t> arrayOfStickingNumsInOrder();
    static std::vector<StickingLabel> namesAndStickingIndexesForIndexes(const NumberSet& indexes,
                                                                        Metronome* met);
    static std::vector<StickingLabel> distinctNamesAndIndexesForStickingsUsedInArray(const Value& list,
                                                                                     Metronome* met);
    bool isHSoundUsed() const;
    // listType 2: sticking line A, 3: line B.
    std::int64_t getNumberOfOccurencesInSinglePatternLengthOfVoice(std::int64_t letter, std::int64_t listType,
                                                                   std::int64_t startingAtDisplacement) const;

    // line 2: sticking line B, any other number: line A.
    bool isMutedForLine(std::int64_t line) const;
    bool hasContentButIsMutedForLine(std::int64_t line) const;
    bool hasAnEmptyLine() const;
    bool isMutedForUsedSoundsOnLine(std::int64_t line) const;
    bool isDisabled() const;

    // ---------------------------------------------------------------- stroke guide
    // (MetronomeStrokeGuide.cpp) Result codes of the build, for the message the caller shows.
    enum StrokeGuideResult : std::int64_t {
        kStrokeGuideBuilt = 0,
        kStrokeGuideLineEmpty = 1,  // reported by the preset when rhythm 1 has no notes
        kStrokeGuideNoSticking = 2,
        kStrokeGuideNoStrokes = 3,
        kStrokeGuideNoAccents = 4,
        kStrokeGuideOtherLetters = 5,
    };
    // One entry per note of rhythm 1: its sticking and accent display texts and
    // its grace marks ("æ" flam, "ç" drag; may be shorter). Writes both sticking
    // lines (right hand on A, left on B, stroke types 1 to 4 as letters), mutes
    // the line volumes and accents and puts the stroke sounds on letters 1 to 4.
    std::int64_t buildStrokeTypeDisplayFromSticking(const std::vector<std::string>& sticking,
                                                    const std::vector<std::string>& accents,
                                                    const std::vector<std::string>& flamDrags);
    // The one display string of a line that has no sticking at all.
    static bool isNoStickingDisplayLine(const std::string& text);
    static bool isRightSticking(const std::string& text);
    static bool isLeftSticking(const std::string& text);
    static bool isReplacementLeftFlam(const std::string& text);
    static bool isReplacementRightFlam(const std::string& text);
    static bool isAccent(const std::string& text);
    // Whether the hand's next stroke after `index` (wrapping to its first) was built accented.
    static bool nextItemIsAccentedInArray(const std::vector<std::int64_t>& strokes, std::size_t index);
    // YES: letters 1 to 4 play the stroke sounds, their own kept in slots 10 to 13; NO: back.
    void useStrokeSounds(bool on);

    // ---------------------------------------------------------------- voice counting
    // (MetronomeVoiceCounting.cpp) The spoken count of every note of one cycle, from the notation model.
    std::vector<std::int64_t> voiceCountingSoundIndexes() const;
    std::vector<std::int64_t> voiceCountingSoundIndexesForTempMultiplier(std::int64_t tempoMultiplier) const;
    // 1 on sticking line A, 2 on B; any other value only clears autoCountingOnLine.
    std::vector<std::int64_t> applyAutoVoiceCountingToLine(std::int64_t line);
    // The count spoken at a position in sixteenths: 0 where none is (also for a
    // time signature whose beat is no whole number of sixteenths).
    std::int64_t staticVoiceCountSoundIndexForPositionAtNumberOf16ths(std::int64_t position,
                                                                      std::int64_t tempoMultiplier) const;
    static std::int64_t staticVoiceCountSoundIndexForNumber(std::int64_t number);
    std::int64_t actualCountingNumberForNoteAtPositionWithNum16ths(std::int64_t position,
                                                                   std::int64_t tempoMultiplier) const;
    static bool closeEnoughToBeAnActual16thNote(float sixteenths);
    static bool isTripletForNoteRate(std::int64_t noteRate, std::int64_t lengthIn16ths);
    static bool isSextupletForNoteRate(std::int64_t noteRate, std::int64_t lengthIn16ths);
    void muteLine2IfUnusedAndNoVoiceCountingPresent();

    // ---------------------------------------------------------------- displace and shuffle
    // (MetronomeDisplaceShuffle.cpp) An order lists, for each position of the result, the source position it
    // takes.
    using Order = std::vector<std::int64_t>;
    using RandomBelow = std::function<std::uint64_t(std::uint64_t bound)>;
    bool rhythmIsShuffleable() const;
    bool isSwingable() const;
    bool canBeDisplacedOrShuffled();
    // Whether sticking line A or the accents fall on other notes from cycle to cycle.
    bool patternWillShift() const;
    float relativeLengthOfFirstNoteAsMultipleOfQuarterNote() const;
    // Displaces (steps not 0) or shuffles the whole rhythm through the notation
    // model; the sticking lines and accents move with it when linked.
    Order displaceRhythmBy(std::int64_t steps, bool shouldShuffle, const std::optional<Order>& newIndexes,
                           bool linkSounds, bool linkAccents);
    // Positive steps move the last entry to the front; line 0 is A, others B.
    void displaceLine(std::int64_t line, std::int64_t steps);
    void displaceAccentsBy(std::int64_t steps);
    void switchLines();
    // An order that fits the list is used, otherwise a new random one; returns it.
    Order shuffleSoundsForLine(std::int64_t line, const std::optional<Order>& order,
                               const RandomBelow& random = {});
    Order shuffleAccentsUsingOrderIfPossible(const std::optional<Order>& order,
                                             const RandomBelow& random = {});
    Order shuffleAccents(const RandomBelow& random = {}) {
        return shuffleAccentsUsingOrderIfPossible({}, random);
    }
    // Chunks that each start at a plain accent change places, with the sticking
    // lines of the same length moving alongside.
    void shuffleSoundsGroupedByAccents(const RandomBelow& random = {});
    void invertAccents();
    static Order arrayOfInOrderIndexesForSize(std::size_t size);
    // Entry i of the result is entry order[i] of the list.
    static Array getArray(const Array& list, const Order& order);
    static Array singleArrayFromChunkedArray(const std::vector<Array>& chunks);

    // ---------------------------------------------------------------- melodic sounds
    // (MetronomeMelodicSounds.cpp) The 24 old fixed bass (236 to 259) and keyboard (261 to 284) sound
    // numbers, rising.
    static const std::vector<std::int64_t>& oldBassNoteIndexes();
    static const std::vector<std::int64_t>& oldKeysNoteIndexes();
    // Sticking lines A and B that exist (an empty one counts, a missing one not).
    std::vector<Array> arrayOfPopulatedStickingsLines() const;
    bool containsBassSounds() const;
    bool containsKeysSounds() const;
    bool containsChromaticSounds();
    bool containsKonnakolSounds() const;
    bool containsOldKeysSounds() const;
    bool containsOldBassSounds() const;
    bool containsOldChromaticSounds() const { return containsOldBassSounds() || containsOldKeysSounds(); }
    // The letter's slot sound when it is an old keyboard (or bass) note, else 0.
    std::int64_t staticIndexOfSoundForStickingLetter(std::int64_t letter, bool isKeys) const;
    // Melodic entries (1000 to 2999) moved by semitones within their instrument,
    // or to the other instrument; every other entry stays.
    static Array sourceArray(const Value& list, bool withBassKeysSwap, std::int64_t transposedBy);
    // line 0: sticking line A, any other value line B.
    void keyboardModSwapBassAndKeys(bool swap, std::int64_t transposeBy, std::int64_t line);
    // lines: 0 line A, 1 line B, 2 both.
    void swapBassAndKeysForLines(std::int64_t lines);
    void transposeChromaticBy(std::int64_t semitones, std::int64_t lines);
    void migrateOldMelodicSoundsToKeyboard();

    // ---------------------------------------------------------------- left hand (MetronomeLeftHand.cpp)
    static std::int64_t leftieEquivalentOf(std::int64_t letter);
    bool canBeMadeLeftie() const;
    void makeLeftie();
    // line 0: sticking line A, any other value line B.
    void swapStickingsForLine(std::int64_t line, std::int64_t letterA, std::int64_t letterB,
                              bool shouldSwapLetters, bool shouldSwapSounds, bool shouldReplace);
    static Array switchArray(const Value& list, std::int64_t itemA, std::int64_t itemB, bool shouldReplace);

  private:
    Array soundSlots() const;
    // Replaces one slot; a slot past the end of the array is left alone (logged).
    void storeSlot(std::int64_t slot, Array entry);
};

}  // namespace tickora
