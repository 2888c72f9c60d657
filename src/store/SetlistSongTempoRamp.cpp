// Spreading the tempo, repetitions or timer of selected items between the values of
// the first and last of them (evenly, or at random), and nudging their tempi. A
// count-in takes the tempo of its item and is not a step of its own. Nothing here saves.
#include <algorithm>

#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "ui/helpers/Shuffle.h"

namespace tickora {

namespace {

// An empty random function falls back to the system source, so the code below can always draw
// numbers without checking.
Shuffle::RandomBelow rampRandomOrSystem(const SetlistSong::RandomBelow& random) {
    return random ? Shuffle::RandomBelow(random) : Shuffle::systemRandom();
}

}  // namespace

// Each chunk is one selected item, or a count-in together with its item, so a count-in never takes
// a step of its own. The result is kRampNothingToSpread when there are no chunks or both ends hold
// the same value. It is kRampWrongMode when timer or repetitions are not switched on at both ends.
// Otherwise each chunk gets one value and the result is kRampWritten.
std::int64_t SetlistSong::rampOrRandomize(std::int64_t thing, const List& items, std::int64_t action,
                                          const RandomBelow& random) {
    const auto chunks = Setlist::chunkCountInsWithPresetsFrom(items);
    if (chunks.empty()) return kRampNothingToSpread;
    // For tempo the start is read from the first chunk's front, which is its count-in when it has
    // one. Timer and repetitions read the item itself.
    const auto& firstOfFirst = chunks.front().front();
    const auto& firstItem = chunks.front().back();
    const auto& lastItem = chunks.back().back();

    std::int64_t start = 0, end = 0;
    switch (thing) {
        case kRampTimer:
            // Spreading timers needs the timer override switched on at both end items; otherwise
            // nothing is written and kRampWrongMode is returned.
            if (!firstItem->overrideTimerEnabledValue() || !lastItem->overrideTimerEnabledValue())
                return kRampWrongMode;
            start = firstItem->overrideTimerValue();
            end = lastItem->overrideTimerValue();
            break;
        case kRampRepetitions:
            if (!firstItem->overrideRepeatsEnabledValue() || !lastItem->overrideRepeatsEnabledValue())
                return kRampWrongMode;
            start = firstItem->overrideRepeatsValue();
            end = lastItem->overrideRepeatsValue();
            break;
        case kRampTempo:
            start = firstOfFirst->overrideTempoValue();
            end = lastItem->overrideTempoValue();
            break;
        default:
            return kRampWritten;
    }
    // For timer and repetitions, a single selected item always stops here, because its first and
    // last item are the same.
    if (start == end) return kRampNothingToSpread;

    // One value is made per chunk. kRampEvenly gives evenly spaced values, while kRampRandomly
    // gives random values that are then shuffled. Any other action gives random values in the
    // order they were drawn.
    const auto values = arrayOfValuesBetweenStart(start, end, action == kRampEvenly, action == kRampRandomly,
                                                  static_cast<std::int64_t>(chunks.size()), random);
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const std::int64_t v = values[i];
        // The value goes to the chunk's item, its last entry.
        const auto& target = chunks[i].back();
        switch (thing) {
            case kRampTimer:
                target->useOverriddenTimerWithValue(v);
                break;
            case kRampRepetitions:
                target->useOverriddenRepsWithValue(v);
                break;
            default:
                target->setOverrideTempoValue(static_cast<std::uint16_t>(v));
                // A two-entry chunk is a count-in plus its item, so the count-in gets the same
                // tempo.
                if (chunks[i].size() == 2)
                    chunks[i].front()->setOverrideTempoValue(static_cast<std::uint16_t>(v));
                break;
        }
    }
    return kRampWritten;
}

// Evenly spaced values land exactly on both ends. For example, start 100, end 110 and 4 steps give
// 3 gaps and the values 300/3=100, 310/3=103, 320/3=106 and 330/3=110. Random values are the lower
// end plus source(span), whichever end is lower.
std::vector<std::int64_t> SetlistSong::arrayOfValuesBetweenStart(std::int64_t start, std::int64_t end,
                                                                 bool shouldSpaceEvenly, bool shouldShuffle,
                                                                 std::int64_t numberOfSteps,
                                                                 const RandomBelow& random) {
    std::vector<std::int64_t> values;
    // Zero or negative steps give an empty vector.
    if (numberOfSteps <= 0) return values;
    const auto source = rampRandomOrSystem(random);
    values.reserve(static_cast<std::size_t>(numberOfSteps));
    if (shouldSpaceEvenly) {
        // One step has no spacing: it takes the end value, the value of the item itself.
        if (numberOfSteps == 1) {
            values.push_back(end);
        } else {
            // Whole-number arithmetic keeps exact results whole; division truncates toward zero.
            const std::int64_t gaps = numberOfSteps - 1;
            for (std::int64_t i = 0; i < numberOfSteps; ++i)
                values.push_back((start * gaps + i * (end - start)) / gaps);
        }
    } else {
        const std::int64_t low = std::min(start, end);
        // For example, start 140 and end 100 give low 100 and span 40.
        const auto span = static_cast<std::uint64_t>(std::max(start, end) - low);
        for (std::int64_t i = 0; i < numberOfSteps; ++i)
            values.push_back(span == 0 ? low : low + static_cast<std::int64_t>(source(span)));
    }
    // The shuffle also runs on evenly spaced values if both flags are set.
    if (shouldShuffle) Shuffle::shuffle(values, source);
    return values;
}

void SetlistSong::changeTempoBy(std::int64_t step, const List& items) {
    for (const auto& item : items) {
        // The sum is taken in 64 bits, so it cannot wrap before the clamp. For example, 65530 + 10
        // becomes 65535, and 3 - 5 becomes 0.
        const std::int64_t tempo = std::clamp<std::int64_t>(item->overrideTempoValue() + step, 0, UINT16_MAX);
        item->setOverrideTempoValue(static_cast<std::uint16_t>(tempo));
    }
}

}  // namespace tickora
