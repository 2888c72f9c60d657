// A line's note groups and the values derived from them (pattern length in
// sixteenths and in bars), the default bar, the evenly filled bar with its
// spoken counting, and clearing.
#include <algorithm>
#include <cmath>

#include "platform/DevLog.h"
#include "rhythm/tools/MetronomeHelpers.h"
#include "rhythm/tools/TimeSignatureHelper.h"
#include "store/Metronome.h"

namespace tickora {

namespace {

// The letter whose slot receives the spoken counting sound when an evenly filled bar is given
// voice counting.
constexpr std::int64_t kVoiceCountingLetter = 7;

// Tops and bottoms below 1 stand for 4/4; divisions below 2 for one note per beat.
void correctBarArguments(std::int64_t& top, std::int64_t& bottom, std::int64_t& division) {
    if (top < 1) top = 4;
    if (bottom < 1) bottom = 4;
    if (division < 2) division = 1;
}

// Sixteenths in one beat of an evenly filled bar. A bottom above 16 would give
// beats of no sixteenths (and bars of no length); it takes the beat the rest of
// the line uses for such bottoms instead.
std::int64_t evenBeatLengthIn16ths(std::int64_t bottom) {
    if (bottom > 16)
        return TimeSignatureHelper::noteTypeToUseGivenTimeSigBottomNumber(static_cast<int>(bottom));
    // Integer division: bottom 4 gives 4 sixteenths, 8 gives 2, 16 gives 1, and 3 gives 5.
    return 16 / bottom;
}

// Narrows values for the 16-bit time signature setters.
std::int16_t as16(std::int64_t v) {
    return static_cast<std::int16_t>(v);
}

}  // namespace

// Stores the note lengths and then recomputes the cached sixteenth total and bar count in that
// order, since the bars divide the new total. Lengths must be set through here to keep those
// caches in step.
void Metronome::setRateListNoteRates(Value value) {
    setValueForKey("rateListNoteRates", std::move(value));
    setNumberOf16thsInPatternValue(calcNumberOf16thNotesInPattern());
    setNumberOfBarsValue(calculateNumberOfBars());
}

// Sums the group lengths in sixteenths, for example [4, 4, 4, 4] gives 16. A non-array gives 0,
// and the total is narrowed to 16 bits.
std::int16_t Metronome::calcNumberOf16thNotesInPattern() const {
    std::int32_t total = 0;
    if (const Array* lengths = rateListNoteRates().asArray())
        for (const Value& length : *lengths) total += static_cast<std::int32_t>(length.toInt());
    return static_cast<std::int16_t>(total);
}

std::int64_t Metronome::numberOf16thNotesInABeat() const {
    return TimeSignatureHelper::noteTypeToUseGivenTimeSigBottomNumber(timeSignatureBottomValue());
}

std::int64_t Metronome::numberof16thNotesInBar() const {
    return timeSignatureTopValue() * numberOf16thNotesInABeat();
}

// Divides the cached total, not a fresh sum, by sixteenths per bar; for example 24 sixteenths with
// 16 per bar gives 1.5.
float Metronome::calculateNumberOfBars() const {
    // A line without a time signature (top 0) has no bar to count in.
    const std::int64_t perBar = numberof16thNotesInBar();
    if (perBar <= 0) return 0.0f;
    return static_cast<float>(numberOf16thsInPatternValue()) / static_cast<float>(perBar);
}

// One note group per entry of rateList.
std::size_t Metronome::numberOfNoteGroups() const {
    return rateList().size();
}

std::int64_t Metronome::getNumberOfNotesInPattern() const {
    return getNumberOfNotesInRatesList(rateList());
}

std::int64_t Metronome::getNumberOfNotesInRatesList(const Value& rateList) {
    return MetronomeHelpers::getNumberOfNotesInRatesList(rateList);
}

// Sums the notes of the groups before rateIndex, with rateIndex clamped to the list size. A
// negative index gives 0, and one past the end gives the pattern's total.
std::int64_t Metronome::getStartNoteIndexOfRateIndex(std::int64_t rateIndex, const Value& rateList) {
    std::int64_t notes = 0;
    const Array* groups = rateList.asArray();
    if (!groups) return 0;
    const auto end = static_cast<std::size_t>(std::clamp<std::int64_t>(rateIndex, 0, groups->size()));
    for (std::size_t i = 0; i < end; ++i) notes += MetronomeHelpers::getNumberOfNotesInElement((*groups)[i]);
    return notes;
}

// Uses the cached sixteenth total, so call it only after that total is current.
void Metronome::updateNumBars() {
    setNumberOfBarsValue(calculateNumberOfBars());
}

void Metronome::updateCalculatedPatternValuesIfZero() {
    // Repairs only a zero total on a line that has content; an empty line legitimately holds zero.
    if (numberOf16thsInPatternValue() != 0 || isEmpty()) return;
    setNumberOf16thsInPatternValue(calcNumberOf16thNotesInPattern());
    setNumberOfBarsValue(calculateNumberOfBars());
    DevLog::write("Fixing Error with 0 16ths in pattern");
}

void Metronome::setDefaultValuesForMetronome() {
    setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
}

void Metronome::setDefaultValuesForMetronomeWithTimeSigTop(std::int64_t top, std::int64_t bottom) {
    // Division 0 is corrected to one note per beat, there are no beat states, and accent mode 0
    // adds no accent pattern.
    setDefaultValuesForMetronomeWithTimeSigTop(top, bottom, 0, Array{}, 0);
}

void Metronome::setDefaultValuesForMetronomeWithTimeSigTop(std::int64_t top, std::int64_t bottom,
                                                           std::int64_t division, const Array& beatStates,
                                                           std::int64_t accentMode) {
    correctBarArguments(top, bottom, division);
    const std::int64_t beat =
        TimeSignatureHelper::noteTypeToUseGivenTimeSigBottomNumber(static_cast<int>(bottom));
    const bool compound =
        TimeSignatureHelper::useCompoundTimeSig(static_cast<int>(top), static_cast<int>(bottom));

    Array rates, lengths;
    std::int64_t noteTotal = 0;
    // For bottoms up to 7 there is one group per beat, each with division notes of the beat's
    // length. For example, 3/4 with division 2 gives rates [2, 2, 2] and noteTotal 6.
    if (bottom <= 7) {
        for (std::int64_t i = 0; i < top; ++i) {
            rates.emplace_back(division);
            lengths.emplace_back(beat);
        }
        noteTotal = top * division;
    } else {
        // Eighths and shorter are grouped into beats: threes in compound time,
        // otherwise groups of a quarter note's worth, the last one taking what is left.
        const std::int64_t groupSize = compound ? 3 : bottom / 4;
        // For example, a non-compound 7/8 has group size 2 and 4 groups, giving rates [2, 2, 2, 1]
        // with lengths of 2, 2, 2 and 1 beats; a compound top of 6 gives [3, 3]. On this path
        // noteTotal stays 0.
        const auto groups = static_cast<std::int64_t>(std::ceil(static_cast<float>(top) / groupSize));
        std::int64_t beatsLeft = top;
        for (std::int64_t g = 0; g < groups; ++g) {
            const std::int64_t taken = std::min(groupSize, beatsLeft);
            rates.emplace_back(taken);
            lengths.emplace_back(taken * beat);
            beatsLeft -= taken;
        }
    }

    setRateList(Value(std::move(rates)));
    // The bar count computed inside this setter still sees the old time signature, which is set
    // just after; the closing updateNumBars recomputes it.
    setRateListNoteRates(Value(std::move(lengths)));
    setTimeSignatureTopValue(as16(top));
    setTimeSignatureBottomValue(as16(bottom));

    for (const char* key :
         {"detachedAccents", "autoCountingOnLine", "swingType", "containsAccentsDiddlesTiesEtc",
          "useKonnakolDrum", "accentResetType", "rudimentResetType"})
        setValueForKey(key, 0);
    setSwingValueValue(0.0f);
    // Accents are cleared first, so a compound bar gets the three-note pattern and an accent mode
    // below replaces whatever was there.
    setCustomAccents(Value());

    if (compound) {
        setCustomAccents(Value(Array{1, 0, 0}));
        setDetachedAccentsValue(1);
    }
    // Mode 1 accents only the first note, and mode 2 accents every note but the first; for
    // example, noteTotal 4 in mode 2 gives [0, 1, 1, 1].
    if (accentMode == 1 || accentMode == 2) {
        Array accents;
        for (std::int64_t i = 0; i < noteTotal; ++i)
            accents.emplace_back((i == 0) == (accentMode == 1) ? 1 : 0);
        setCustomAccents(Value(std::move(accents)));
    }

    // Empty beat states, or a first entry of -1, leave line A cleared.
    if (!beatStates.empty() && beatStates.front().toInt() != -1)
        setCustomRudimentA(Value(beatStates));
    else
        setCustomRudimentA(Value());
    setCustomRudimentB(Value());

    setAccentVolumeLevelValue(30);
    setCountMainVolumeLevelBValue(0);
    updateNumBars();
}

void Metronome::fillBarEvenlyWithTimeSigTop(std::int64_t top, std::int64_t bottom, std::int64_t division,
                                            const Array& beatStates) {
    // Subdivision 1 gives one group for the whole bar and no voice counting.
    fillBarEvenlyWithTimeSigTop(top, bottom, division, 1, beatStates, 0);
}

void Metronome::fillBarEvenlyWithTimeSigTop(std::int64_t top, std::int64_t bottom, std::int64_t division,
                                            std::int64_t subdivision, const Array& beatStates,
                                            std::int64_t voiceCountOnLine) {
    correctBarArguments(top, bottom, division);
    const std::int64_t beatLength = evenBeatLengthIn16ths(bottom);

    Array rates, lengths;
    // Subdivision 1 makes one group of division notes spanning the bar, for example top 3 and
    // bottom 4 give lengths [12]. Otherwise there is one group per beat with subdivision notes
    // each.
    if (subdivision == 1) {
        rates.emplace_back(division);
        lengths.emplace_back(top * beatLength);
    } else {
        for (std::int64_t i = 0; i < top; ++i) {
            rates.emplace_back(subdivision);
            lengths.emplace_back(beatLength);
        }
    }
    setRateList(Value(std::move(rates)));
    setRateListNoteRates(Value(std::move(lengths)));
    setTimeSignatureTopValue(as16(top));
    setTimeSignatureBottomValue(as16(bottom));

    for (const char* key : {"detachedAccents", "autoCountingOnLine", "swingType",
                            "containsAccentsDiddlesTiesEtc", "useKonnakolDrum"})
        setValueForKey(key, 0);
    setAccentResetTypeValue(2);
    setRudimentResetTypeValue(2);
    setSwingValueValue(0.0f);
    setCustomAccents(Value());

    // Voice counting is added only when beat states are given; a first entry of -1 keeps line A as
    // it stands rather than clearing it.
    if (!beatStates.empty()) {
        if (beatStates.front().toInt() != -1) setCustomRudimentA(Value(beatStates));
        if (voiceCountOnLine >= 1) {
            std::int64_t countUpTo = division;
            std::int64_t spacing = 0;
            // Division is at least 1 after the correction, so the count division cannot divide by
            // zero. For example, top 4, subdivision 3 and division 3 count up to 4 with spacing 3,
            // giving the counting line [7, 0, 0]. Without subdivision the line is [7] counting up
            // to division.
            if (subdivision >= 2) {
                accentEveryXthNote(division);
                setAccentVolumeLevelValue(70);
                countUpTo = (top * subdivision) / division;
                spacing = division;
            }
            Value counting(voiceCountingArrayForNumber(subdivision, kVoiceCountingLetter, spacing));
            // A value of 1 writes line A; 2 and above write line B.
            if (voiceCountOnLine == 1)
                setCustomRudimentA(std::move(counting));
            else
                setCustomRudimentB(std::move(counting));
            changeSoundForStickingLetter(kVoiceCountingLetter, voiceCountSoundIndexForNumber(countUpTo));
        }
    }
    updateNumBars();
}

// Builds an accent pattern of length x that accents only its first note, for example x 3 gives [1,
// 0, 0]; x of 1 or less gives [1].
void Metronome::accentEveryXthNote(std::int64_t x) {
    Array accents{1};
    for (std::int64_t i = 1; i < x; ++i) accents.emplace_back(0);
    setCustomAccents(Value(std::move(accents)));
    setAccentResetTypeValue(0);
}

// The first parameter is unused. The result has max(spacing, 1) entries, with the letter first and
// zeros after.
Array Metronome::voiceCountingArrayForNumber(std::int64_t, std::int64_t stickingLetter,
                                             std::int64_t initialSpacing) {
    Array list(static_cast<std::size_t>(std::max<std::int64_t>(initialSpacing, 1)), Value(0));
    list.front() = Value(stickingLetter);
    return list;
}

// Counts above 20 are halved plus one, so 24 maps to 13 and then to 493. A mapped value of 12 or
// of 21 and above gives 0, 1 gives 329, and others give 71 minus the value, so 4 gives 67.
std::int64_t Metronome::voiceCountSoundIndexForNumber(std::int64_t n) {
    const std::int64_t m = n <= 20 ? n : n / 2 + 1;
    if (m == 12 || m >= 21) return 0;
    if (m == 1) return 329;
    if (m >= 13 && m <= 20) return m + 480;
    return 71 - m;
}

void Metronome::clearPatternAccentsAndRudiments() {
    setRateList(Value());
    // Clearing the lengths through this setter also resets the cached sixteenth total to 0 and the
    // bar count to 0.
    setRateListNoteRates(Value());
    for (const char* key : {"detachedAccents", "autoCountingOnLine", "containsAccentsDiddlesTiesEtc",
                            "accentResetType", "rudimentResetType"})
        setValueForKey(key, 0);
    setCustomAccents(Value());
    setCustomRudimentA(Value());
    setCustomRudimentB(Value());
}

// Everything clearPatternAccentsAndRudiments leaves behind is also reset here, except the sound
// slots and the main volume.
void Metronome::clearMetronome() {
    clearPatternAccentsAndRudiments();
    setTimeSignatureTopValue(4);
    setTimeSignatureBottomValue(4);
    setSwingTypeValue(0);
    setUseKonnakolDrumValue(0);
    setSwingValueValue(0.0f);
    setCountMainVolumeLevelBValue(0);
    setAccentVolumeLevelValue(30);
}

}  // namespace tickora
