// Tempo words and tempo steps for the tempo controls: a fixed step, tens, or
// the marks of a classical pendulum metronome; with a beat length in
// milliseconds, the custom tempo-multiplier record of a time signature, and
// the names of note values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

inline constexpr const char* kClassicalTempoErrorDomain = "ClassicalTempo";

class ClassicalTempo {
  public:
    // The 19 display names, in raw-value order.
    static std::vector<std::string> arrayOfTempoWords();
    // 123 for an index outside 0 to 18.
    static int tempoForTempoWordIndex(int index);
    static std::string tempoNameForTempo(int tempo);

    static int getNextTempoInStepFrom(int tempo, int step, bool goingUp);
    static int getNextTempoTenFrom(int tempo, bool goingUp);
    static int getNextTempoFrom(int tempo, bool goingUp);

    // The 39 marks of a pendulum metronome, 40 to 208.
    static const std::vector<int>& classicalMarks();

    // "500ms" for 120; empty for a tempo below 1, which has no beat length.
    static std::string timeInMillisecondsForTempo(double tempo);

    // [bar length in whole notes (float), top, bottom, noteType]; a top or
    // bottom below 1 is refused, since the bar length divides by the bottom.
    static Result<Array> calculatedCustomMultiplerArrayFromTopNumber(int top, int bottom, int noteType);

    // "16th", "8th", "dotted 8th", "1/4", "dotted 1/4", "1/2", "dotted 1/2",
    // "whole"; "unknown" for other lengths.
    static std::string noteTypeNameForNum16ths(int sixteenths);
};

}  // namespace tickora
