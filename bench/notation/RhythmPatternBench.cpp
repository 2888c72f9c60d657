// The cost of laying a rhythm out for display, which the rhythm display does on
// every refresh: 64 mixed groups over 8 cycles, with bars, bar lines, beat
// pairing and the index tables.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchShapes.h"
#include "notation/RhythmPattern.h"
#include "platform/DevLog.h"

namespace {

using tickora::notation::NoteGroup;
using tickora::notation::RhythmPattern;
using tickora::notation::TimeSignature;

using notation_bench::Shape;
using notation_bench::subdivisionsFrom;

// Plain beats, half-beat pairs that get joined, triplets, sextuplets and rests.
const Shape kShapes[] = {
    {"nnnn", 4}, {"nn", 2},  {"nn", 2},   {"nnn", 4},  {"n~nn", 4}, {"rn", 4},   {"nnnnnn", 4}, {"n", 4},
    {"n", 2},    {"nnn", 2}, {"n~~n", 4}, {"nrnn", 4}, {"n~n", 4},  {"nnnn", 4}, {"nn", 4},     {"n", 4},
};

void BM_ProcessNoteGroups64x8(benchmark::State& state) {
    // The "processNoteGroups" log line is part of every run; keep it off stderr.
    tickora::DevLog::setSink([](const std::string&) {});
    std::vector<NoteGroup> groups;
    for (int i = 0; i < 64; ++i) {
        const Shape& shape = kShapes[i % std::size(kShapes)];
        groups.emplace_back(subdivisionsFrom(shape.states), shape.length);
    }
    RhythmPattern pattern = std::move(RhythmPattern::make(groups, TimeSignature(4, 4))).value();
    pattern.setNumberOfCycles(8);
    for (auto _ : state) {
        pattern.processNoteGroups();
        benchmark::DoNotOptimize(pattern.notesAndRestsInDisplay().data());
    }
    state.SetItemsProcessed(state.iterations() * 64 * 8);
    tickora::DevLog::setSink(nullptr);
}
BENCHMARK(BM_ProcessNoteGroups64x8)->Unit(benchmark::kMicrosecond);

}  // namespace
