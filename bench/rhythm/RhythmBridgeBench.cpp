// What a refresh of one rhythm line costs the display: the line's lists made
// into a pattern over the shown cycles with its group renderings, and the three
// rows of display strings. A busy 128-note line over 8 cycles, and a very long
// line of 4,032 sixteenths.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/DevLog.h"
#include "rhythm/tools/DisplayStringGenerator.h"
#include "rhythm/tools/RhythmPatternWrapper.h"

namespace {

using tickora::Array;
using tickora::DisplayLineType;
using tickora::DisplayStringGenerator;
using tickora::RhythmLineValues;
using tickora::RhythmPatternWrapper;
using tickora::Value;

// Groups of sixteenths, triplets and eighths until `notes` notes, with a
// sticking and an accent for every note.
RhythmLineValues lineOf(int notes) {
    RhythmLineValues line;
    Array rates, lengths, stickings, accents;
    const int groupNotes[] = {4, 3, 2, 4};
    int total = 0;
    for (int i = 0; total < notes; ++i) {
        const int n = std::min(groupNotes[i % 4], notes - total);
        rates.emplace_back(n);
        lengths.emplace_back(4);
        total += n;
    }
    for (int i = 0; i < notes; ++i) {
        stickings.emplace_back(1 + i % 2);
        accents.emplace_back(i % 4 == 0 ? 1 : (i % 7 == 0 ? 16 | 128 : 0));
    }
    line.rateList = Value(rates);
    line.rateListNoteRates = Value(lengths);
    line.customRudimentA = Value(stickings);
    line.customRudimentB = Value(stickings);
    line.customAccents = Value(accents);
    Array slots;
    for (int k = 0; k < 18; ++k) slots.emplace_back(Array{10, 100, 50});
    line.sounds = Value(slots);
    return line;
}

void refresh(benchmark::State& state, int notes, int cycles) {
    tickora::DevLog::setSink([](const std::string&) {});
    const RhythmLineValues line = lineOf(notes);
    const std::vector<std::int64_t> nine(9, 0);
    int positions = 0;
    for (auto _ : state) {
        RhythmPatternWrapper wrapper(line.rateList, line.rateListNoteRates, 4, 4);
        wrapper.setNumberOfCycles(cycles);
        benchmark::DoNotOptimize(wrapper.noteGroupDisplayRenderings());
        positions = wrapper.numberOfVisibleElementsInDisplay();
        const auto cycle = DisplayStringGenerator::positionsOfLine(wrapper);
        for (auto type : {DisplayLineType::accents, DisplayLineType::stickingA, DisplayLineType::stickingB}) {
            benchmark::DoNotOptimize(DisplayStringGenerator::getDisplayStringWithInitialDisplacement(
                0, nine, type, cycles, line, 0, cycle));
        }
    }
    state.counters["positions"] = positions;
}

void BM_Bridge128NotesOver8Cycles(benchmark::State& state) {
    refresh(state, 128, 8);
}
BENCHMARK(BM_Bridge128NotesOver8Cycles)->Unit(benchmark::kMillisecond);

void BM_Bridge4032Steps(benchmark::State& state) {
    refresh(state, 4032, 1);
}
BENCHMARK(BM_Bridge4032Steps)->Unit(benchmark::kMillisecond);

}  // namespace
