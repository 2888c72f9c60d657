// The cost of building note groups, as the rhythm display does for every line
// it shows and again after every edit: 64 groups of mixed tuplets per run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchShapes.h"
#include "notation/NoteGroup.h"
#include "rhythm/tools/DefaultNoteGroupDataHandler.h"

namespace {

using tickora::notation::NoteGroup;
using tickora::notation::Subdivision;

using notation_bench::Shape;
using notation_bench::subdivisionsFrom;

// Triplets, quintuplets, sextuplets and septuplets with held steps and rests,
// mixed with plain groups and a long dotted one.
const Shape kShapes[] = {
    {"nnn", 4},       {"n~n", 4},     {"nnnnn", 4},        {"nr~nn", 3},   {"nnnnnn", 4}, {"nnn~nr", 4},
    {"nnnnnnn", 4},   {"n~n~nrn", 8}, {"nnnn", 4},         {"n~nn", 4},    {"rnrn", 4},   {"n~~~~", 5},
    {"nnnnnnnnn", 8}, {"n~~n~~", 4},  {"nnnnnnnnnnnn", 4}, {"n~~~~~n", 6},
};

void BM_Build64MixedTupletGroups(benchmark::State& state) {
    std::vector<std::vector<Subdivision>> inputs;
    std::vector<int> lengths;
    for (int i = 0; i < 64; ++i) {
        const Shape& shape = kShapes[i % std::size(kShapes)];
        inputs.push_back(subdivisionsFrom(shape.states));
        lengths.push_back(shape.length);
    }
    for (auto _ : state) {
        std::vector<NoteGroup> groups;
        groups.reserve(64);
        for (int i = 0; i < 64; ++i) groups.emplace_back(inputs[i], lengths[i]);
        benchmark::DoNotOptimize(groups.data());
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_Build64MixedTupletGroups);

// The same rhythm read from stored rate-list entries, as a line is loaded.
void BM_Build64MixedTupletGroupsFromStoredEntries(benchmark::State& state) {
    const tickora::DefaultNoteGroupDataHandler handler;
    std::vector<tickora::NoteGroupInput> entries;
    for (int i = 0; i < 64; ++i) {
        const Shape& shape = kShapes[i % std::size(kShapes)];
        entries.push_back(
            handler.makeNoteGroupInput(NoteGroup(subdivisionsFrom(shape.states), shape.length)));
    }
    const tickora::OptionalIntList accents(std::vector<std::optional<std::int64_t>>(16, 1));
    for (auto _ : state) {
        std::vector<NoteGroup> groups;
        groups.reserve(64);
        for (const auto& entry : entries) {
            auto group = handler.makeNoteGroup(entry.input, entry.noteGroupLengthIn16ths, accents);
            groups.push_back(std::move(group).value());
        }
        benchmark::DoNotOptimize(groups.data());
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_Build64MixedTupletGroupsFromStoredEntries);

}  // namespace
