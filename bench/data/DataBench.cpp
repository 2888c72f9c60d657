// Keyed-archive throughput over a library-sized archive, and what settings
// writes cost: one assignment, and the file writes a burst of assignments causes.
#include <benchmark/benchmark.h>

#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/KeyedArchiver.h"
#include "platform/data/KeyedUnarchiver.h"
#include "platform/data/UserDefaults.h"

namespace tickora {
namespace {

// Builds one rhythm line: sixteen entries each of note groups, sticking and articulation, plus
// eight sound slots, all varying with seed. For example, seed 0 gives groups 1, 2, 3, 4, 1, …
Value rhythmLine(int seed) {
    Array groups, sticking, articulation, sounds;
    for (int i = 0; i < 16; ++i) {
        groups.push_back(Value((seed + i) % 4 + 1));
        sticking.push_back(Value((seed * 7 + i) % 3));
        articulation.push_back(Value((seed + i * 13) % 256));
    }
    for (int i = 0; i < 8; ++i) sounds.push_back(Value(seed % 40 + i));
    return Value(Dictionary{
        {"kArchiveTimeSigTop", Value(7)},
        {"kArchiveTimeSigBottom", Value(8)},
        {"kArchiveNoteGroups", Value(groups)},
        {"kArchiveSticking", Value(sticking)},
        {"kArchiveArticulations", Value(articulation)},
        {"kArchiveSoundSlots", Value(sounds)},
        {"kArchiveVolume", Value(0.8f)},
        {"kArchivePan", Value(-0.25)},
        {"kArchiveSwing", Value(0.0)},
        {"kArchiveResetType", Value(1)},
        {"kArchiveRandomMute", Value(false)},
        {"kArchiveKonnakolDrum", Value("ta ka di mi")},
    });
}

// Mixes every value kind the archive carries: text with a non-ASCII character, dates, doubles,
// ints, booleans, notes of 40..99 characters, two nested lines, a label array and 64 bytes of
// data.
Value presetLike(int i) {
    return Value(Dictionary{
        {"kArchivePresetName", Value("Preset number " + std::to_string(i) + " ♩")},
        {"kArchiveDateCreated", Value(Date(6.0e8 + i * 37.123456789))},
        {"kArchiveLastUsed", Value(Date(7.0e8 + i))},
        {"kArchiveTempo", Value(60.0 + (i % 180) + 0.5)},
        {"kArchiveSubdivision", Value(i % 6)},
        {"kArchiveCountIn", Value(i % 2 == 0)},
        {"kArchiveFavourite", Value(i % 5 == 0)},
        {"kArchiveNotes", Value(std::string(40 + i % 60, 'n'))},
        {"onlineDescription",
         Value("{\"presetKey_delay\":0,\"preset_colour\":" + std::to_string(i % 12) + "}")},
        {"kArchiveLines", Value(Array{rhythmLine(i), rhythmLine(i + 1)})},
        {"kArchiveLabels", Value(Array{Value("practice"), Value("groove"), Value(".s_hidden")})},
        {"kArchiveThumbnail", Value(Data(64, static_cast<std::uint8_t>(i)))},
    });
}

const Value& libraryArchive() {
    // Built once, on first use, by a static initializer and shared by both archive benchmarks, so
    // building the 5000 presets is never timed.
    static const Value archive = [] {
        Array presets;
        for (int i = 0; i < 5000; ++i) presets.push_back(presetLike(i));
        return Value(Dictionary{{"kArchiveTypeKey", Value("ArchivePresets")},
                                {"kArchiveGroupTag", Value("bench")},
                                {"ArchivePresets", Value(std::move(presets))}});
    }();
    return archive;
}

void BM_KeyedArchiveEncode5000Presets(benchmark::State& state) {
    const Value& root = libraryArchive();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto data = KeyedArchiver::archivedDataWithRootObject(root);
        bytes = data->size();
        benchmark::DoNotOptimize(data);
    }
    // Multiplies the size from the last iteration by the iteration count, taking every encode of
    // the same root to give the same size.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
    state.counters["archive_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_KeyedArchiveEncode5000Presets)->Unit(benchmark::kMillisecond);

void BM_KeyedArchiveDecode5000Presets(benchmark::State& state) {
    // Encoded once before the loop, so only decoding is timed. A failed decode marks the run as
    // errored.
    const Data data = *KeyedArchiver::archivedDataWithRootObject(libraryArchive());
    for (auto _ : state) {
        auto value = KeyedUnarchiver::unarchivedObjectFromData(data);
        if (!value) state.SkipWithError(value.error().localizedDescription.c_str());
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(data.size() * state.iterations()));
}
BENCHMARK(BM_KeyedArchiveDecode5000Presets)->Unit(benchmark::kMillisecond);

// One assignment as the settings object makes it: store, announce, schedule the write.
void BM_UserDefaultsSetFloat(benchmark::State& state) {
    TemporaryDirectory temp;
    // Passes no queue and a 0.5 delay. The 200 filler keys mean every assignment lands in a domain
    // that already holds entries.
    UserDefaults defaults("bench", PersistentDomain::Options{temp.path() / "bench.plist", nullptr, 0.5});
    for (int i = 0; i < 200; ++i) defaults.setInteger(i, "filler" + std::to_string(i));
    // v grows on every iteration, so each setFloat stores a value different from the one before.
    float v = 0;
    for (auto _ : state) {
        v += 0.001f;
        defaults.setFloat(v, "fader");
    }
}
BENCHMARK(BM_UserDefaultsSetFloat);

// 1,000 assignments spread over one second of (virtual) time: how many files they write.
void BM_UserDefaultsThousandSetsInASecond(benchmark::State& state) {
    // With the manual main queue, advance moves virtual time forward instead of waiting in real
    // time.
    auto queue = ManualMainQueue::install();
    TemporaryDirectory temp;
    // A non-owning shared_ptr: the empty deleter lets the domain hold the main queue without ever
    // deleting it.
    std::shared_ptr<DispatchQueue> main(&DispatchQueue::main(), [](DispatchQueue*) {});
    std::size_t writes = 0;
    for (auto _ : state) {
        // A fresh settings object for each iteration. Writes are counted as the difference from
        // its own starting count.
        UserDefaults defaults("burst", PersistentDomain::Options{temp.path() / "burst.plist", main, 0.5});
        const auto before = defaults.persistentDomain().fileWriteCount();
        // 1000 assignments 1 ms apart span one second. The final advance(1.0) goes past the 0.5
        // delay, so a write still pending is counted.
        for (int i = 0; i < 1000; ++i) {
            defaults.setFloat(static_cast<float>(i), "fader");
            queue->advance(0.001);
        }
        queue->advance(1.0);
        writes = defaults.persistentDomain().fileWriteCount() - before;
    }
    // Reports the count from the last iteration only.
    state.counters["file_writes_per_1000_sets"] = static_cast<double>(writes);
}
BENCHMARK(BM_UserDefaultsThousandSetsInASecond)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tickora
