// A library file opened as the user opens one: the file on disk, read, checked
// and imported by ImportQueue::handleOpenFileURL into a real store. Each import
// runs in a child process of this program, so its peak memory is its own (the
// parent builds the files). The child reports its own peak ("VmHWM"): the
// ru_maxrss of its exit would carry over the parent's peak at the spawn, which
// the building of the files sets. Two files: 10,000 presets, and 2,000 presets
// with a practice log of 200,000 events. Reported: records per second, the file's
// size, the import's peak resident memory and the bound it must keep to,
// three times the file plus 100 MB.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../ImportBenchStore.h"
#include "exchange/import/ImportQueue.h"
#include "exchange/import/ImportServices.h"
#include "exchange/import/ZEFImporter.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/data/KeyedArchiver.h"
#include "store/CoreDataManager.h"
#include "store/LibraryArchiveKeys.h"
#include "store/Metronome.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"

extern char** environ;

namespace tickora {
namespace {

constexpr const char* kChildVariable = "TICKORA_IMPORT_FILE_BENCH_CHILD";
constexpr const char* kPeakFileVariable = "TICKORA_IMPORT_FILE_BENCH_PEAK";
// A folder to keep each file in, to profile one import on its own by running
// this program with kChildVariable naming the kept file.
constexpr const char* kKeepFolderVariable = "TICKORA_IMPORT_FILE_BENCH_KEEP";

// This process's peak resident memory in kB ("VmHWM"), or -1.
long peakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

Value presetRecord(Store& store, int i) {
    return Value(*store.preset("Preset " + std::to_string(i), 100000 + i)->getArchiveDictForExport());
}

Data archiveOf(const char* kind, Array records) {
    return *KeyedArchiver::archivedDataWithRootObject(
        Value(Dictionary{{kArchiveTypeKey, Value(kind)}, {kind, Value(std::move(records))}}));
}

// The library file, written once per run into `folder`.
std::filesystem::path writeLibraryFile(const std::filesystem::path& folder, int presets, int events) {
    Store store;
    Array presetRecords;
    for (int i = 0; i < presets; ++i) presetRecords.push_back(presetRecord(store, i));
    store.view().reset();
    Data bytes;
    if (events == 0) {
        bytes = archiveOf(kArchivePresets, std::move(presetRecords));
    } else {
        Array eventRecords;
        eventRecords.reserve(static_cast<std::size_t>(events));
        for (int i = 0; i < events; ++i)
            eventRecords.emplace_back(Dictionary{
                {kArchivePracticeEventPresetDate,
                 Value(Date::fromTimeIntervalSince1970(100000 + i % presets))},
                {kArchivePracticeEvent,
                 Value(Dictionary{{"timeStamp", Value(Date::fromTimeIntervalSince1970(1.6e9 + i * 60.0))},
                                  {"seconds", Value(std::int64_t{120})}})}});
        const char* mix = "ArchiveMixOfPresetsPlaylistsPracticeEvents";
        bytes = *KeyedArchiver::archivedDataWithRootObject(Value(Dictionary{
            {kArchiveTypeKey, Value(mix)},
            {mix, Value(Array{Value(archiveOf(kArchivePresets, std::move(presetRecords))),
                              Value(archiveOf(kArchivePracticeEvents, std::move(eventRecords)))})}}));
    }
    const auto file = folder / "bench.zef";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

// In the child (this program started again with the variable set): the
// import of the file it names, to its end; the exit code says whether it ended.
[[noreturn]] void runChildImport(const char* file) {
    int code = 2;
    {
        Store store;
        bool done = false;
        auto observer = observe(kNC_importDidFinish, [&](const Notification&) { done = true; });
        ImportQueue::shared().handleOpenFileURL(std::string("file://") + file, true);
        auto& global = static_cast<WorkerQueue&>(DispatchQueue::global());
        for (long i = 0; i < 100'000'000 && !done; ++i) {
            global.drain();
            store.queue->runPending();
        }
        if (done) code = 0;
    }
    if (const char* peakFile = std::getenv(kPeakFileVariable))
        std::ofstream(peakFile) << peakResidentKilobytes();
    std::fflush(nullptr);
    std::_Exit(code);
}

// Runs the import in a child; its peak resident memory in MB, or -1.
double importInChild(const std::filesystem::path& file) {
    const std::string assignment = std::string(kChildVariable) + "=" + file.string();
    const auto peakFile = file.parent_path() / "peak.txt";
    const std::string peakAssignment = std::string(kPeakFileVariable) + "=" + peakFile.string();
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(const_cast<char*>(assignment.c_str()));
    env.push_back(const_cast<char*>(peakAssignment.c_str()));
    env.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, env.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    long kilobytes = -1;
    std::ifstream(peakFile) >> kilobytes;
    return kilobytes < 0 ? -1 : static_cast<double>(kilobytes) / 1024.0;
}

void runImportBench(benchmark::State& state, int presets, int events) {
    if (const char* file = std::getenv(kChildVariable)) runChildImport(file);
    TemporaryDirectory folder;
    const auto file = writeLibraryFile(folder.path(), presets, events);
    const double fileMB = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
    if (const char* keep = std::getenv(kKeepFolderVariable))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / (events == 0 ? "presets.zef" : "events.zef"),
                                   std::filesystem::copy_options::overwrite_existing);
    double peak = 0;
    for (auto _ : state) {
        peak = importInChild(file);
        if (peak < 0) state.SkipWithError("the import did not finish");
    }
    state.counters["file MB"] = fileMB;
    state.counters["peak RSS MB"] = peak;
    state.counters["bound MB"] = 3 * fileMB + 100;
    state.counters["presets/s"] = benchmark::Counter(presets, benchmark::Counter::kIsIterationInvariantRate);
    if (events > 0)
        state.counters["events/s"] =
            benchmark::Counter(events, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ImportFileOfTenThousandPresets(benchmark::State& state) {
    runImportBench(state, 10000, 0);
}
BENCHMARK(BM_ImportFileOfTenThousandPresets)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_ImportFileOfTwoHundredThousandEvents(benchmark::State& state) {
    runImportBench(state, 2000, 200000);
}
BENCHMARK(BM_ImportFileOfTwoHundredThousandEvents)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace tickora
