// Which sticking letters a line uses, and whether a sticking line or the whole
// line is silent: the questions of the mixer, the sound pickers and the mute buttons.
#include "rhythm/tools/MetronomeEntityLine.h"
#include "rhythm/tools/MetronomeHelpers.h"
#include "store/Metronome.h"

namespace tickora {

namespace {

constexpr std::int64_t kLastStickingLetter = 8;
constexpr std::int64_t kFirstDirectSound = 10;

// Only 0 to 8 count as sticking numbers, so 9, negatives and direct sounds from 10 up are
// excluded.
bool isStickingNumber(std::int64_t v) {
    return v >= 0 && v <= kLastStickingLetter;
}

// Keeps the distinct values from 0 to 8 and drops the rest; for example {0, 3, 9, 1005} gives {0,
// 3}.
Metronome::NumberSet onlyStickingNumbers(const Metronome::NumberSet& values) {
    Metronome::NumberSet letters;
    for (std::int64_t v : values)
        if (isStickingNumber(v)) letters.insert(v);
    return letters;
}

// A true flag selects sticking line B; otherwise the result is line A.
const Value& stickingLine(const Metronome& met, bool lineB) {
    return lineB ? met.customRudimentB() : met.customRudimentA();
}

}  // namespace

// Collects each distinct numeric entry of the list and skips non-numbers; a value that is not an
// array gives an empty set.
Metronome::NumberSet Metronome::soundsUsedInArray(const Value& list) {
    NumberSet used;
    if (const Array* entries = list.asArray())
        for (const Value& v : *entries)
            if (v.isNumber()) used.insert(v.toInt());
    return used;
}

Metronome::NumberSet Metronome::soundsUsedInLine(std::int64_t line) const {
    return soundsUsedInArray(stickingLine(*this, line != 0));
}

// Keeps only the line's sticking numbers 0 to 8, leaving out direct sounds.
Metronome::NumberSet Metronome::soundButtonsUsedInLine(std::int64_t line) const {
    return onlyStickingNumbers(soundsUsedInLine(line));
}

// Returns the union of the letters used on both lines. The early return yields the same union
// without the insert.
Metronome::NumberSet Metronome::soundButtonsUsed() const {
    NumberSet a = soundButtonsUsedInLine(0);
    NumberSet b = soundButtonsUsedInLine(1);
    if (a.empty() && !b.empty()) return b;
    a.insert(b.begin(), b.end());
    return a;
}

Metronome::NumberSet Metronome::soundButtonsNOTUsed() const {
    NumberSet notUsed;
    const NumberSet used = soundButtonsUsed();
    // Counting starts at 1, so slot 0 is never reported as unused.
    for (std::int64_t letter = 1; letter <= kLastStickingLetter; ++letter)
        if (!used.count(letter)) notUsed.insert(letter);
    // The default sound plays on an empty line, so it is in use there.
    if (hasAnEmptyLine()) notUsed.erase(static_cast<std::int64_t>(kDefaultSoundSlot));
    return notUsed;
}

// The distinct sticking numbers 0 to 8 that appear in an arbitrary list rather than a stored line.
Metronome::NumberSet Metronome::distinctIndexesForStickingSoundsUsedInArray(const Value& list) {
    return onlyStickingNumbers(soundsUsedInArray(list));
}

// Candidates run from 0 to 8, so 0 can appear here, unlike in soundButtonsNOTUsed. For example,
// the list [1, 1, 3] gives {0, 2, 4, 5, 6, 7, 8}.
Metronome::NumberSet Metronome::distinctIndexesForStickingButtonsNOTUsedInArray(const Value& list) {
    NumberSet notUsed;
    const NumberSet used = soundsUsedInArray(list);
    for (std::int64_t n : arrayOfStickingNumsInOrder())
        if (!used.count(n)) notUsed.insert(n);
    return notUsed;
}

// Returns nine numbers, 0 to 8, in ascending order.
std::vector<std::int64_t> Metronome::arrayOfStickingNumsInOrder() {
    std::vector<std::int64_t> numbers;
    for (std::int64_t n = 0; n <= kLastStickingLetter; ++n) numbers.push_back(n);
    return numbers;
}

// Wraps met in a MetronomeEntityLine only when met is not null, and passes its address or null to
// the helper. It keeps the helper's labels whose slot is in indexes, in the helper's order. The
// optional outlives the call, so the pointer stays valid.
std::vector<StickingLabel> Metronome::namesAndStickingIndexesForIndexes(const NumberSet& indexes,
                                                                        Metronome* met) {
    std::optional<MetronomeEntityLine> line;
    if (met) line.emplace(*met);
    std::vector<StickingLabel> kept;
    for (StickingLabel& pair :
         MetronomeHelpers::namesAndStickingIndexesForAllIndexesWithMet(line ? &*line : nullptr))
        if (indexes.count(pair.slot)) kept.push_back(std::move(pair));
    return kept;
}

std::vector<StickingLabel> Metronome::distinctNamesAndIndexesForStickingsUsedInArray(const Value& list,
                                                                                     Metronome* met) {
    return namesAndStickingIndexesForIndexes(distinctIndexesForStickingSoundsUsedInArray(list), met);
}

// Looks for the default slot's number among all raw entries of both lines, not only among the
// filtered letters.
bool Metronome::isHSoundUsed() const {
    const auto h = static_cast<std::int64_t>(kDefaultSoundSlot);
    return soundsUsedInLine(0).count(h) || soundsUsedInLine(1).count(h);
}

// List type 2 reads line A and 3 reads line B; any other type gives 0. The method walks one
// pattern's worth of notes cyclically through the line from the displacement. For example, line
// [1, 0, 2], 4 notes and displacement -1 visit indexes 2, 0, 1, 2, so letter 2 is counted twice.
std::int64_t Metronome::getNumberOfOccurencesInSinglePatternLengthOfVoice(
    std::int64_t letter, std::int64_t listType, std::int64_t startingAtDisplacement) const {
    if (listType != 2 && listType != 3) return 0;
    const Array* list = stickingLine(*this, listType == 3).asArray();
    const std::int64_t notes = getNumberOfNotesInPattern();
    if (letter > 9 || !list || list->empty() || notes <= 0) return 0;
    const auto size = static_cast<std::int64_t>(list->size());
    std::int64_t occurrences = 0;
    for (std::int64_t i = 0; i < notes; ++i) {
        std::int64_t at = (startingAtDisplacement + i) % size;
        // C++ % keeps the dividend's sign, and the remainder is always above -size, so one
        // addition brings it into range.
        if (at < 0) at += size;  // a displacement to the left
        if ((*list)[static_cast<std::size_t>(at)].toInt() == letter) ++occurrences;
    }
    return occurrences;
}

bool Metronome::isMutedForLine(std::int64_t line) const {
    return (line == 2 ? countMainVolumeLevelBValue() : countMainVolumeLevelValue()) <= 0;
}

bool Metronome::hasContentButIsMutedForLine(std::int64_t line) const {
    if (line != 1 && line != 2) return false;
    return stickingLine(*this, line == 2).size() > 0 && isMutedForLine(line);
}

bool Metronome::hasAnEmptyLine() const {
    return customRudimentA().size() == 0 || customRudimentB().size() == 0;
}

// An empty line plays the default sound, so it is silent only when that slot's volume is below 1.
// A line using only 0 is never reported silent. Letters 1 to 9 make the line silent only if all
// their volumes are below 1, and any direct sound at 10 or above makes it audible at once when the
// line volume is above 0. For example, {0, 3, 1005} with letter 3 at volume 0 and line volume 40
// is audible.
bool Metronome::isMutedForUsedSoundsOnLine(std::int64_t line) const {
    const NumberSet used = soundsUsedInLine(line == 2 ? 1 : 0);
    if (used.empty()) return static_cast<std::int64_t>(volForStickingLetter(kDefaultSoundSlot)) < 1;
    if (used.size() == 1 && used.count(0)) return false;
    const std::int64_t lineVolume = line == 2 ? countMainVolumeLevelBValue() : countMainVolumeLevelValue();
    bool silent = true;
    for (std::int64_t v : used) {
        if (v >= 1 && v <= 9) {
            silent = silent && volForStickingLetter(v) < 1;
        } else if (v >= kFirstDirectSound && lineVolume > 0) {
            return false;
        }
    }
    return silent;
}

bool Metronome::isDisabled() const {
    // This check treats both volumes at 1 or below as disabled, a wider threshold than the 0 or
    // below used by isMutedForLine.
    if (countMainVolumeLevelValue() <= 1 && countMainVolumeLevelBValue() <= 1) return true;
    return isMutedForUsedSoundsOnLine(1) && isMutedForUsedSoundsOnLine(2);
}

}  // namespace tickora
