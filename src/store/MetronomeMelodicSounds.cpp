// Pitched notes on a line: bass (1001 to 1199) and keyboard (2001 to 2199) notes
// written into the sticking lines, and in lines of earlier versions the old
// fixed bass and keyboard sounds assigned to letter slots. The tests that the
// editors and the transpose menu ask, the bass/keys swap, transposition by
// semitones, and the one-time move of old fixed sounds onto keyboard notes.
//
// How many notes each instrument has is the sound catalogue's business; it
// tells the store through StoreServices. Without it, notes are left alone.
#include <algorithm>

#include "platform/DevLog.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/StoreServices.h"

namespace tickora {

namespace {

// The bass and keyboard bands. Numbers above them in a sticking line are other
// direct sounds (spoken counts at 7000 to 7025 among them): moving those by
// semitones would turn a line's counting into keyboard notes.
constexpr std::int64_t kFirstMelodic = 1000;
constexpr std::int64_t kLastMelodic = 2999;

std::vector<std::int64_t> rising(std::int64_t first, std::int64_t last) {
    std::vector<std::int64_t> numbers;
    for (std::int64_t n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
}

bool isBassNumber(std::int64_t n) {
    return n >= kFirstMelodic && n <= 1099;
}

// The note of a melodic number counts within the keyboard's notes, for bass
// numbers too, as the catalogue lays both out alike.
std::int64_t noteIndexOf(std::int64_t n, std::int64_t keysCount) {
    const std::int64_t note = n % 100;
    return keysCount > 0 ? note % keysCount : note;
}

std::int64_t wrapped(std::int64_t index, std::int64_t count) {
    return ((index % count) + count) % count;
}

bool holdsAny(const Value& list, std::int64_t low, std::int64_t high) {
    if (!list.asArray()) return false;
    return std::any_of(list.asArray()->begin(), list.asArray()->end(), [&](const Value& v) {
        const std::int64_t n = v.toInt();
        return n >= low && n <= high;
    });
}

std::ptrdiff_t positionIn(const std::vector<std::int64_t>& list, std::int64_t sound) {
    const auto it = std::find(list.begin(), list.end(), sound);
    return it == list.end() ? -1 : it - list.begin();
}

}  // namespace

const std::vector<std::int64_t>& Metronome::oldBassNoteIndexes() {
    static const std::vector<std::int64_t> notes = rising(236, 259);
    return notes;
}

const std::vector<std::int64_t>& Metronome::oldKeysNoteIndexes() {
    static const std::vector<std::int64_t> notes = rising(261, 284);
    return notes;
}

std::vector<Array> Metronome::arrayOfPopulatedStickingsLines() const {
    std::vector<Array> lines;
    for (const Value* line : {&customRudimentA(), &customRudimentB()})
        if (line->asArray()) lines.push_back(*line->asArray());
    return lines;
}

bool Metronome::containsBassSounds() const {
    return holdsAny(customRudimentA(), 1001, 1199) || holdsAny(customRudimentB(), 1001, 1199) ||
           containsOldBassSounds();
}

bool Metronome::containsKeysSounds() const {
    return holdsAny(customRudimentA(), 2001, 2199) || holdsAny(customRudimentB(), 2001, 2199) ||
           containsOldKeysSounds();
}

bool Metronome::containsChromaticSounds() {
    if (isEmpty()) return false;
    checkSpaceForAllSoundHolders();
    return containsKeysSounds() || containsBassSounds();
}

bool Metronome::containsKonnakolSounds() const {
    if (isEmpty()) return false;
    return holdsAny(customRudimentA(), 9001, 9069) || holdsAny(customRudimentB(), 9001, 9069);
}

bool Metronome::containsOldKeysSounds() const {
    if (isEmpty()) return false;
    for (std::int64_t letter = 1; letter <= 8; ++letter)
        if (staticIndexOfSoundForStickingLetter(letter, true) != 0 &&
            (holdsAny(customRudimentA(), letter, letter) || holdsAny(customRudimentB(), letter, letter)))
            return true;
    return false;
}

bool Metronome::containsOldBassSounds() const {
    if (isEmpty()) return false;
    for (std::int64_t letter = 1; letter <= 8; ++letter)
        if (staticIndexOfSoundForStickingLetter(letter, false) != 0 &&
            (holdsAny(customRudimentA(), letter, letter) || holdsAny(customRudimentB(), letter, letter)))
            return true;
    return false;
}

std::int64_t Metronome::staticIndexOfSoundForStickingLetter(std::int64_t letter, bool isKeys) const {
    const std::int64_t sound = soundIndexForStickingLetter(letter);
    const auto& old = isKeys ? oldKeysNoteIndexes() : oldBassNoteIndexes();
    return positionIn(old, sound) >= 0 ? sound : 0;
}

Array Metronome::sourceArray(const Value& list, bool withBassKeysSwap, std::int64_t transposedBy) {
    Array out = list.asArray() ? *list.asArray() : Array{};
    const std::int64_t keysCount = StoreServices::keysNoteCount();
    const std::int64_t bassCount = StoreServices::bassNoteCount();
    for (Value& entry : out) {
        const std::int64_t n = entry.toInt();
        if (!entry.isNumber() || n < kFirstMelodic || n > kLastMelodic) continue;
        const bool bass = isBassNumber(n);
        const std::int64_t count = bass ? bassCount : keysCount;
        // Without the catalogue's notes there is nothing to wrap within.
        if (count <= 0) continue;
        const std::int64_t base = bass != withBassKeysSwap ? 1000 : 2000;
        entry = Value(base + wrapped(noteIndexOf(n, keysCount) + transposedBy, count));
    }
    return out;
}

void Metronome::keyboardModSwapBassAndKeys(bool swap, std::int64_t transposeBy, std::int64_t line) {
    if ((line == 0 ? customRudimentA() : customRudimentB()).isNull()) return;
    if (line == 0)
        setCustomRudimentA(Value(sourceArray(customRudimentA(), swap, transposeBy)));
    else
        setCustomRudimentB(Value(sourceArray(customRudimentB(), swap, transposeBy)));
}

void Metronome::swapBassAndKeysForLines(std::int64_t lines) {
    if (lines == 0 || lines == 2) keyboardModSwapBassAndKeys(true, 0, 0);
    if (lines == 1 || lines == 2) keyboardModSwapBassAndKeys(true, 0, 1);
    const auto& bass = oldBassNoteIndexes();
    const auto& keys = oldKeysNoteIndexes();
    if (bass.size() != keys.size()) {
        DevLog::write("Different numbers of bass and keys notes. Can't swap them");
        return;
    }
    for (std::int64_t letter = 1; letter <= 8; ++letter) {
        const std::int64_t sound = soundIndexForStickingLetter(letter);
        if (auto at = positionIn(bass, sound); at >= 0)
            changeSoundForStickingLetter(letter, keys[static_cast<std::size_t>(at)]);
        else if (auto k = positionIn(keys, sound); k >= 0)
            changeSoundForStickingLetter(letter, bass[static_cast<std::size_t>(k)]);
    }
}

void Metronome::transposeChromaticBy(std::int64_t semitones, std::int64_t lines) {
    if (lines == 0 || lines == 2) keyboardModSwapBassAndKeys(false, semitones, 0);
    if (lines == 1 || lines == 2) keyboardModSwapBassAndKeys(false, semitones, 1);
    for (std::int64_t letter = 1; letter <= 8; ++letter) {
        const std::int64_t sound = soundIndexForStickingLetter(letter);
        for (const auto* old : {&oldBassNoteIndexes(), &oldKeysNoteIndexes()}) {
            const auto at = positionIn(*old, sound);
            if (at < 0) continue;
            const auto count = static_cast<std::int64_t>(old->size());
            changeSoundForStickingLetter(letter,
                                         (*old)[static_cast<std::size_t>(wrapped(at + semitones, count))]);
            break;
        }
    }
}

// Old fixed keys 261 to 284 become keyboard notes 2012 to 2035, old bass 236 to
// 259 bass notes 1012 to 1035: the same pitches, written into the lines.
void Metronome::migrateOldMelodicSoundsToKeyboard() {
    for (std::int64_t letter = 1; letter <= 8; ++letter) {
        const std::int64_t keys = staticIndexOfSoundForStickingLetter(letter, true);
        const std::int64_t bass = staticIndexOfSoundForStickingLetter(letter, false);
        if (keys == 0 && bass == 0) continue;
        const Value replacement(keys != 0 ? keys + 1751 : bass + 776);
        for (bool lineA : {true, false}) {
            const Array* stored = (lineA ? customRudimentA() : customRudimentB()).asArray();
            if (!stored) continue;
            Array line = *stored;
            for (Value& entry : line)
                if (entry.isNumber() && entry.toInt() == letter) entry = replacement;
            if (lineA)
                setCustomRudimentA(Value(std::move(line)));
            else
                setCustomRudimentB(Value(std::move(line)));
        }
        changeSoundForStickingLetter(letter, defaultSoundForStickingNumber(letter, this));
    }
    CoreDataManager::sharedManager().saveContext();
}

}  // namespace tickora
