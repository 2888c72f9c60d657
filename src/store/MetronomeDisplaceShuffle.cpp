// Displacing and shuffling a line: the whole rhythm through the notation model,
// or a single sticking line or the accents on their own; sounds reshuffled in
// chunks that each start at an accent; accents inverted. Also the queries that
// tell the tools what a line allows. Every edit writes the line; none saves.
#include <algorithm>

#include "platform/DevLog.h"
#include "rhythm/tools/RhythmPatternWrapper.h"
#include "store/Metronome.h"
#include "ui/helpers/Shuffle.h"

namespace tickora {

namespace {

// An empty callback falls back to Shuffle::systemRandom. Passing one in makes the shuffle
// repeatable.
Shuffle::RandomBelow randomOrSystem(const Metronome::RandomBelow& random) {
    return random ? Shuffle::RandomBelow(random) : Shuffle::systemRandom();
}

// Starts from 0..size-1 and shuffles it; a size of 0 gives an empty order.
Metronome::Order randomOrder(std::size_t size, const Metronome::RandomBelow& random) {
    Metronome::Order order = Metronome::arrayOfInOrderIndexesForSize(size);
    Shuffle::shuffle(order, randomOrSystem(random));
    return order;
}

// An order fits a list when it takes every position of it exactly once: any
// other would lose or repeat entries, or reach past the end.
bool fits(const std::optional<Metronome::Order>& order, std::size_t size) {
    // With size 3, the order [2,0,1] fits. The order [0,0,2] fails on the repeat, and [0,1,3]
    // fails because 3 reaches past the end.
    if (!order || order->size() != size) return false;
    std::vector<bool> taken(size, false);
    for (std::int64_t i : *order) {
        if (i < 0 || static_cast<std::size_t>(i) >= size || taken[static_cast<std::size_t>(i)]) return false;
        taken[static_cast<std::size_t>(i)] = true;
    }
    return true;
}

// Anything that is not an array reads as an empty list, so the callers below never need a null
// check.
Array listOf(const Value& value) {
    return value.asArray() ? *value.asArray() : Array{};
}

Array valuesOf(const std::vector<std::int64_t>& numbers) {
    return Array(numbers.begin(), numbers.end());
}

// Positive steps move the last entry to the front, negative ones the first to the end.
Array displaced(Array list, std::int64_t steps) {
    if (list.empty()) return list;
    const auto n = static_cast<std::int64_t>(list.size());
    // Normalises any step count into [0,n). With n=4, steps=-1 gives ((-1%4)+4)%4 = 3: the last
    // three entries move to the front, which moves the first entry to the end. steps=5 gives 1.
    const std::int64_t shift = ((steps % n) + n) % n;
    std::rotate(list.begin(), list.end() - shift, list.end());
    return list;
}

// The cycle does not come round to the same notes when the list is longer than
// a cycle or does not divide it.
bool listWillShift(const Value& list, std::int64_t notes) {
    // With notes=8: count 3 shifts (8%3=2), count 4 does not, count 10 shifts because it is longer
    // than the cycle, and count 0 never shifts.
    const auto count = static_cast<std::int64_t>(list.size());
    return count > notes || (count > 0 && notes % count != 0);
}

}  // namespace

bool Metronome::rhythmIsShuffleable() const {
    return rhythmPattern().isShuffleable();
}

// An empty line is never swingable, whatever its rhythm pattern reports.
bool Metronome::isSwingable() const {
    return !isEmpty() && rhythmPattern().isSwingable();
}

// containsAccents may compute and store the accent summary on the way.
bool Metronome::canBeDisplacedOrShuffled() {
    if (isEmpty()) return false;
    return containsStickings() || containsAccents() || rhythmIsShuffleable();
}

bool Metronome::patternWillShift() const {
    // When both reset types are set, nothing shifts. Otherwise each list is tested only when its
    // own reset type is 0. Line B is never tested.
    if (rudimentResetTypeValue() >= 1 && accentResetTypeValue() > 0) return false;
    const std::int64_t notes = getNumberOfNotesInPattern();
    if (rudimentResetTypeValue() == 0 && listWillShift(customRudimentA(), notes)) return true;
    if (accentResetTypeValue() == 0 && listWillShift(customAccents(), notes)) return true;
    return false;
}

// The length of the line's first sounding note, in sixteenths times four (a
// quarter note is 16); only ratios between presets are used.
float Metronome::relativeLengthOfFirstNoteAsMultipleOfQuarterNote() const {
    // Walks the groups and their lengths in step, stopping at the shorter list. insideFirstNote
    // marks that the first onset has been found and its note is still sounding into later groups.
    const Value& groups = rateList();
    const Value& lengths = rateListNoteRates();
    float length = 0;
    bool insideFirstNote = false;
    for (std::size_t i = 0; i < groups.size() && i < lengths.size(); ++i) {
        const auto d = static_cast<float>(lengths.at(i).toDouble());
        const Value& group = groups.at(i);
        // An uneven group holds its unit count at index 0 and its onset positions, in those units,
        // at index 2. With units 4, onsets [0,3] and d=1, the note lasts 3/4, so the method
        // returns 3.
        if (const Array* uneven = group.asArray()) {
            const float units = uneven->size() > 0 ? static_cast<float>(uneven->at(0).toDouble()) : 0;
            const Value onsets = uneven->size() > 2 ? uneven->at(2) : Value();
            if (units <= 0) continue;
            const auto onset = [&](std::size_t k) { return static_cast<float>(onsets.at(k).toDouble()); };
            // Once inside the note, a group without onsets is all sustain and adds its whole
            // length. Otherwise the note ends at that group's first onset.
            if (insideFirstNote) {
                if (onsets.size() == 0) {
                    length += d;
                    continue;
                }
                length += onset(0) / units * d;
                break;
            }
            if (onsets.size() == 0) continue;
            if (onsets.size() == 1) {
                // A single onset sounds to the end of its group.
                length += (units - onset(0)) / units * d;
                insideFirstNote = true;
                continue;
            }
            length += (onset(1) - onset(0)) / units * d;
            break;
        }
        // A plain group is a note count spread evenly over d. Groups {1, 0, 2} with d=1 each add 1
        // for the single note, then 1 for the empty group, then stop at the next notes, returning
        // 8. A first group {2} with d=0.25 returns 4 * 0.125 = 0.5.
        const std::int64_t notes = group.toInt();
        if (insideFirstNote) {
            if (notes > 0) break;
            length += d;
        } else if (notes == 1) {
            length += d;
            insideFirstNote = true;
        } else if (notes >= 2) {
            length += d / static_cast<float>(notes);
            break;
        }
    }
    return 4 * length;
}

// Displacing wins over shuffling, and shuffling happens only when steps is 0. The returned order
// is empty unless a shuffle ran. The rate list and note rates are always rewritten, but stickings
// and accents are rewritten only when linked.
Metronome::Order Metronome::displaceRhythmBy(std::int64_t steps, bool shouldShuffle,
                                             const std::optional<Order>& newIndexes, bool linkSounds,
                                             bool linkAccents) {
    RhythmPatternWrapper pattern = rhythmPatternIncludingAttachments();
    Order used;
    if (steps != 0) {
        // Clamped so a huge 64-bit step count cannot wrap when narrowed to int.
        pattern.displaceBy(static_cast<int>(std::clamp<std::int64_t>(steps, INT32_MIN, INT32_MAX)));
    } else if (shouldShuffle) {
        std::optional<std::vector<int>> indexes;
        if (newIndexes) indexes.emplace(newIndexes->begin(), newIndexes->end());
        const std::vector<int> order = pattern.shuffleUsingShuffledIndices(indexes);
        used.assign(order.begin(), order.end());
    }
    const RhythmPatternAttachmentsResult attachments = pattern.customRudimentsAndAccents();
    if (linkSounds) {
        setCustomRudimentA(Value(valuesOf(attachments.customRudimentsA)));
        setCustomRudimentB(Value(valuesOf(attachments.customRudimentsB)));
        DevLog::write("attachments.a = " + customRudimentA().debugDescription());
    }
    if (linkAccents) setCustomAccents(Value(valuesOf(attachments.customAccents)));
    RhythmPatternNoteGroupResult groups = pattern.rateListAndNoteRates();
    setRateList(Value(std::move(groups.rateList)));
    setRateListNoteRates(Value(valuesOf(groups.rateListNoteRates)));
    return used;
}

void Metronome::displaceLine(std::int64_t line, std::int64_t steps) {
    if (line == 0)
        setCustomRudimentA(Value(displaced(listOf(customRudimentA()), steps)));
    else
        setCustomRudimentB(Value(displaced(listOf(customRudimentB()), steps)));
}

void Metronome::displaceAccentsBy(std::int64_t steps) {
    setCustomAccents(Value(displaced(listOf(customAccents()), steps)));
}

// autoCountingOnLineValue 0 stays as it is, 1 becomes 2, and any other value becomes 1.
void Metronome::switchLines() {
    const Value a = customRudimentA();
    setCustomRudimentA(customRudimentB());
    setCustomRudimentB(a);
    // Counting moves with the line that holds it.
    if (autoCountingOnLineValue() != 0) setAutoCountingOnLineValue(autoCountingOnLineValue() == 1 ? 2 : 1);
}

Metronome::Order Metronome::shuffleSoundsForLine(std::int64_t line, const std::optional<Order>& order,
                                                 const RandomBelow& random) {
    const Array list = listOf(line == 1 ? customRudimentB() : customRudimentA());
    // For an empty list, a supplied order is handed back unchecked.
    if (list.empty()) return order.value_or(Order{});
    // A fitting order is reused as is, which lets several lists be shuffled the same way.
    const Order used = fits(order, list.size()) ? *order : randomOrder(list.size(), random);
    if (line != 0 && line != 1) return used;
    // A line that speaks the counting keeps it in step with the beats.
    if (autoCountingOnLineValue() == line + 1) return used;
    if (line == 0)
        setCustomRudimentA(Value(getArray(list, used)));
    else
        setCustomRudimentB(Value(getArray(list, used)));
    return used;
}

Metronome::Order Metronome::shuffleAccentsUsingOrderIfPossible(const std::optional<Order>& order,
                                                               const RandomBelow& random) {
    // An empty accent list is still written back as an empty list.
    const Array list = listOf(customAccents());
    const Order used = list.empty()               ? order.value_or(Order{})
                       : fits(order, list.size()) ? *order
                                                  : randomOrder(list.size(), random);
    setCustomAccents(Value(list.empty() ? Array{} : getArray(list, used)));
    return used;
}

// A sticking line follows the accents only when its length matches the accent list; otherwise it
// is left as it is.
void Metronome::shuffleSoundsGroupedByAccents(const RandomBelow& random) {
    if (!containsAccents()) {
        DevLog::write("No Accents!");
        return;
    }
    const Array accents = listOf(customAccents());
    const Array lineA = listOf(customRudimentA());
    const Array lineB = listOf(customRudimentB());
    const bool withA = lineA.size() == accents.size();
    const bool withB = lineB.size() == accents.size();

    // Only the plain accent starts a chunk; strong and tenuto accents do not.
    std::vector<Array> accentChunks, chunksA, chunksB;
    for (std::size_t i = 0; i < accents.size(); ++i) {
        // A new chunk starts only when the current one already has entries. With accents
        // [0,A,0,A], where A is a plain accent, the chunks are [0], [A,0] and [A]: any notes
        // before the first accent form a chunk of their own.
        if (itemHasArticulation(accents[i].toInt(), kAccentBit) && !accentChunks.empty() &&
            !accentChunks.back().empty()) {
            accentChunks.emplace_back();
            chunksA.emplace_back();
            chunksB.emplace_back();
        }
        if (accentChunks.empty()) {
            accentChunks.emplace_back();
            chunksA.emplace_back();
            chunksB.emplace_back();
        }
        accentChunks.back().push_back(accents[i]);
        if (withA) chunksA.back().push_back(lineA[i]);
        if (withB) chunksB.back().push_back(lineB[i]);
    }
    // One order for all three lists keeps each accent aligned with its sticking entries.
    const Order order = randomOrder(accentChunks.size(), random);
    auto reordered = [&](const std::vector<Array>& chunks) {
        std::vector<Array> out;
        for (std::int64_t i : order) out.push_back(chunks[static_cast<std::size_t>(i)]);
        return singleArrayFromChunkedArray(out);
    };
    setCustomAccents(Value(reordered(accentChunks)));
    if (withA) setCustomRudimentA(Value(reordered(chunksA)));
    if (withB) setCustomRudimentB(Value(reordered(chunksB)));
}

void Metronome::invertAccents() {
    Array accents = listOf(customAccents());
    // Only the plain accent bit is toggled; strong and tenuto bits stay. Non-number entries are
    // replaced by whatever toInt gives.
    for (Value& entry : accents) entry = Value(entry.toInt() ^ kAccentBit);
    setCustomAccents(Value(std::move(accents)));
}

Metronome::Order Metronome::arrayOfInOrderIndexesForSize(std::size_t size) {
    Order order(size);
    for (std::size_t i = 0; i < size; ++i) order[i] = static_cast<std::int64_t>(i);
    return order;
}

// Out-of-range indexes are skipped, so the result can be shorter than the order. A repeated index
// repeats its entry.
Array Metronome::getArray(const Array& list, const Order& order) {
    Array out;
    out.reserve(order.size());
    for (std::int64_t i : order)
        if (i >= 0 && static_cast<std::size_t>(i) < list.size())
            out.push_back(list[static_cast<std::size_t>(i)]);
    return out;
}

Array Metronome::singleArrayFromChunkedArray(const std::vector<Array>& chunks) {
    return Shuffle::unchunk(chunks);
}

}  // namespace tickora
