/*
 * Static helpers behind the tempo controls. Tempo words map to and from tempos through the
 * TempoWords helpers. Tempos step up or down by a given amount, to the next multiple of ten, or
 * along the fixed table of pendulum marks, with fixed steps of 2 below the table and 8 above it.
 * The remaining helpers turn a tempo into a beat-length string, a time signature into a bar-length
 * record, and a length in sixteenths into a note-value name.
 */
#include "rhythm/tools/ClassicalTempo.h"

#include <algorithm>

#include "rhythm/tools/TempoWords.h"

namespace tickora {

namespace {

// Below the marks tempos step by 2, above them by 8.
constexpr int kLowestMark = 40;
constexpr int kHighestMark = 208;
constexpr int kStepBelowMarks = 2;
constexpr int kStepAboveMarks = 8;

}  // namespace

std::vector<std::string> ClassicalTempo::arrayOfTempoWords() {
    std::vector<std::string> names;
    names.reserve(kTempoWordCount);
    for (int raw = 0; raw < kTempoWordCount; ++raw)
        names.push_back(displayName(static_cast<TempoWords>(raw)));
    return names;
}

int ClassicalTempo::tempoForTempoWordIndex(int index) {
    const auto word = tempoWordFromRawValue(index);
    // An index with no TempoWords value gets 123 rather than an error.
    return word ? typicalTempo(*word) : 123;
}

std::string ClassicalTempo::tempoNameForTempo(int tempo) {
    return displayName(tempoWordForTempo(tempo));
}

int ClassicalTempo::getNextTempoInStepFrom(int tempo, int step, bool goingUp) {
    return goingUp ? tempo + step : tempo - step;
}

int ClassicalTempo::getNextTempoTenFrom(int tempo, bool goingUp) {
    // The remainder is taken upwards so that negative tempos step like the rest.
    const int remainder = ((tempo % 10) + 10) % 10;
    // Example: 123 has remainder 3, so it goes up to 130 and down to 120. An exact ten such as 120
    // moves a full ten, to 130 or 110. -7 has remainder 3 and goes to 0 or -10.
    if (remainder == 0) return goingUp ? tempo + 10 : tempo - 10;
    return goingUp ? tempo + 10 - remainder : tempo - remainder;
}

const std::vector<int>& ClassicalTempo::classicalMarks() {
    static const std::vector<int> marks = {40,  42,  44,  46,  48,  50,  52,  54,  56,  58,  60,  63,  66,
                                           69,  72,  76,  80,  84,  88,  92,  96,  100, 104, 108, 112, 116,
                                           120, 126, 132, 138, 144, 152, 160, 168, 176, 184, 192, 200, 208};
    return marks;
}

int ClassicalTempo::getNextTempoFrom(int tempo, bool goingUp) {
    if (tempo < kLowestMark) {
        // Going up from below the marks stops at the lowest mark, so 39 goes to 40, not 41. Going
        // down keeps stepping by 2 with no floor.
        return goingUp ? std::min(tempo + kStepBelowMarks, kLowestMark) : tempo - kStepBelowMarks;
    }
    if (tempo > kHighestMark) return goingUp ? tempo + kStepAboveMarks : tempo - kStepAboveMarks;

    const auto& marks = classicalMarks();
    if (goingUp) {
        // upper_bound finds the first mark strictly above the tempo, so 60 and 61 both go up to
        // 63. 208 runs off the end and goes to 216, where the steps of 8 take over.
        const auto above = std::upper_bound(marks.begin(), marks.end(), tempo);
        return above == marks.end() ? kHighestMark + kStepAboveMarks : *above;
    }
    // lower_bound finds the first mark not below the tempo, and the mark before it is the answer:
    // 61 and 63 both go down to 60. 40 has no mark before it, so it drops to 38.
    const auto notBelow = std::lower_bound(marks.begin(), marks.end(), tempo);
    return notBelow == marks.begin() ? kLowestMark - kStepBelowMarks : *(notBelow - 1);
}

std::string ClassicalTempo::timeInMillisecondsForTempo(double tempo) {
    // The negated test also sends NaN to the empty result. For example, 120 gives 500 and 7 gives
    // 8571.43, which is cut to "8571ms".
    if (!(tempo >= 1.0)) return {};
    // Single precision, as the beat length has always been shown.
    const float milliseconds = 60.0f / static_cast<float>(tempo) * 1000.0f;
    return std::to_string(static_cast<int>(milliseconds)) + "ms";
}

Result<Array> ClassicalTempo::calculatedCustomMultiplerArrayFromTopNumber(int top, int bottom, int noteType) {
    if (top < 1 || bottom < 1) {
        return Error(kClassicalTempoErrorDomain, 1,
                     "A time signature of " + std::to_string(top) + "/" + std::to_string(bottom) +
                         " has no bar length.");
    }
    // The product comes to top/bottom whole notes: 7/8 gives 4/8 * 7 * 0.25 = 0.875.
    const float barInWholeNotes = 4.0f / static_cast<float>(bottom) * static_cast<float>(top) * 0.25f;
    return Array{Value(barInWholeNotes), Value(top), Value(bottom), Value(noteType)};
}

std::string ClassicalTempo::noteTypeNameForNum16ths(int sixteenths) {
    // The cases are lengths in sixteenths; lengths such as 5 or 10 have no case and give
    // "unknown".
    switch (sixteenths) {
        case 1:
            return "16th";
        case 2:
            return "8th";
        case 3:
            return "dotted 8th";
        case 4:
            return "1/4";
        case 6:
            return "dotted 1/4";
        case 8:
            return "1/2";
        case 12:
            return "dotted 1/2";
        case 16:
            return "whole";
        default:
            return "unknown";
    }
}

}  // namespace tickora
