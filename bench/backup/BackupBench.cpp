// A full backup of a large library: 10,000 presets, 1,000 playlists of 20
// items each and 200,000 practice events over ten years, in a real store file,
// written by the exporter and copied into a backup folder. Reported: the time,
// the growth of the peak resident memory during the backup against the bytes
// of the backup file ("rss_per_backup_byte", meant to stay at or under 2.5),
// and the longest turn of the main queue while the backup ran
// ("main_stall_ms", meant to stay under 50).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "backup/ZEFExporter.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/objectstore/PersistentContainer.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora::bench {
namespace {

// Sizes of the generated library. kDays covers the ten years the events span, and kDay is one day
// in seconds, used as the step for time intervals.
constexpr int kPresets = 10000;
constexpr int kPlaylists = 1000;
constexpr int kItemsPerPlaylist = 20;
constexpr int kEvents = 200000;
constexpr int kDays = 3650;
constexpr double kDay = 86400;

// Resident peak in kB since the last reset (VmHWM).
long peakKilobytes() {
    // Reads the kernel's status file line by line and parses the number after the six-character
    // "VmHWM:" prefix as decimal kB; strtol skips the leading spaces. If the file or line is
    // absent it returns 0, and the growth computed from it then comes out negative.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}
// Same scan as peakKilobytes, but for VmRSS, the current resident size. It is the baseline the
// peak is compared against.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}
// Writing 5 to clear_refs makes the kernel reset VmHWM to the current resident size. The peak read
// after the backup then shows only what the backup added on top of that.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Each preset gets two empty metronome lines, and only the first is given 4/4 defaults. `created`
// is seconds since 1970, and the callers pass a different value each time so every preset has its
// own creation date.
Preset::Ptr playablePreset(ManagedObjectContext& context, const std::string& name, double created) {
    auto preset = Preset::newInstanceInManagedObjectContext(context);
    preset->setName(name);
    preset->setDateCreated(Date::fromTimeIntervalSince1970(created));
    for (int line = 0; line < 2; ++line)
        preset->addMetronomesObject(Metronome::createEmptyMetronomeinManagedObjectContext(context));
    preset->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
    return preset;
}

// Built once, as a static in the benchmark, and reused by every iteration. It holds the temporary
// root the store lives under, the manual main queue the benchmark turns by hand, and a pinned
// current date that lasts as long as the object.
struct LargeLibrary {
    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> mainQueue;
    std::unique_ptr<ScopedCurrentDate> now;

    LargeLibrary() {
        // The manual main queue is installed first, so anything the store posts to the main queue
        // waits until runPending is called. The benchmark relies on this to time each main-queue
        // turn.
        mainQueue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        // The exporter gets a fixed identifier from this provider for every backup in the run.
        ZEFExporter::setDeviceIdentifierProvider([] { return std::string("Bench-0000"); });
        const Date today = Date::fromTimeIntervalSince1970(1733961600);  // 2024-12-12 00:00 UTC
        // Now is pinned to 20:00 on the last day. That is after every event of that day: the
        // latest starts at 12:20 and ends five minutes later.
        now = std::make_unique<ScopedCurrentDate>(today.addingTimeInterval(20 * 3600));
        // firstDay is kDays - 1 days back, so day indices 0..3649 end on today: day 3649 is today
        // itself.
        const Date firstDay = today.addingTimeInterval(-(kDays - 1) * kDay);
        // The whole library is built on one background context and saved once. A failed save
        // aborts, because timing a partial library would be meaningless.
        auto context = CoreDataManager::sharedManager().persistentContainer()->newBackgroundContext();
        context->performAndWait([&] {
            std::vector<Preset::Ptr> presets;
            for (int p = 0; p < kPresets; ++p)
                presets.push_back(playablePreset(*context, "Exercise " + std::to_string(p), 1000000 + p));
            // Every playlist item gets its own preset, marked as created by a playlist, so the
            // store holds 10,000 + 20,000 presets. Their creation values start at 2,000,000 and
            // never collide with the exercise presets' 1,000,000..1,009,999.
            for (int l = 0; l < kPlaylists; ++l) {
                auto list = Setlist::createSetlistInManagedObjectContext(*context);
                list->setName("Playlist " + std::to_string(l));
                for (int i = 0; i < kItemsPerPlaylist; ++i) {
                    auto preset = playablePreset(*context, "Song " + std::to_string(i),
                                                 2000000 + l * kItemsPerPlaylist + i);
                    preset->setCreatedBySetlistValue(true);
                    auto item = SetlistSong::newInstanceInManagedObjectContext(*context);
                    item->setPreset(preset);
                    list->addSetlistSongsObject(item);
                }
            }
            for (int i = 0; i < kEvents; ++i) {
                // Spreads the events evenly over the days, about 55 per day: i = 100000 gives
                // 100000 * 3650 / 200000 = day 1825.
                const int day = static_cast<int>(static_cast<long long>(i) * kDays / kEvents);
                // Events start at 08:00 plus 10 minutes times i % 27, so start times within a day
                // range from 08:00 to 12:20.
                const Date start = firstDay.addingTimeInterval(day * kDay + 8 * 3600 + (i % 27) * 600);
                auto e = PracticeEvent::newInstanceInManagedObjectContext(*context);
                e->setTimeStamp(start);
                e->setTimeStampEnd(start.addingTimeInterval(300));
                e->setSecondsValue(300);
                // Tempo cycles through 40..239. Presets cycle by i % 10000, so each exercise
                // preset gets exactly 20 events.
                e->setBpmValue(static_cast<std::int16_t>(40 + i % 200));
                e->setPreset(presets[static_cast<std::size_t>(i % kPresets)]);
            }
            if (!context->save()) std::abort();
        });
        context.reset();
        // The view context takes in the setup's save on the main queue: done
        // before the backup, so its turn is not counted as the backup's.
        while (mainQueue->runPending() > 0) {
        }
    }
};

// The library is a function-local static, so it is built on the first call, outside the timed
// loop.
void BM_FullBackupOfALargeLibrary(benchmark::State& state) {
    static LargeLibrary library;
    const std::filesystem::path folder = library.dir.path() / "Backups";
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        // The folder is emptied before each iteration, so the byte sum below counts only this
        // iteration's backup file.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The resident baseline is read before the peak is reset. Growth is then the peak
        // afterwards minus this value.
        const long before = residentKilobytes();
        resetPeak();
        std::optional<Status> result;
        double longestTurn = 0;
        const auto started = std::chrono::steady_clock::now();
        // The exporter reports completion only through the callback. The loop below turns the main
        // queue until that happens and sleeps 1 ms whenever nothing was pending.
        ZEFExporter::createBackupAndSaveToFolderWithDestinationFolderURL(
            folder, [&](const Status& s) { result = s; });
        while (!result) {
            const auto turn = std::chrono::steady_clock::now();
            if (library.mainQueue->runPending() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The measured turn includes the 1 ms sleep, so an idle turn counts about 1 ms. The
            // longest turn is reported as main_stall_ms.
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - turn).count();
            longestTurn = std::max(longestTurn, ms);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // A failed backup marks the run as errored, but the counters below are still filled in.
        if (!result->ok()) state.SkipWithError(result->error().localizedDescription.c_str());
        std::uintmax_t bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) bytes += entry.file_size();
        // Converts kB to bytes. For example, 51,200 kB of growth over a 20 MB backup gives
        // 52,428,800 / 20,000,000 ≈ 2.6 bytes per backup byte.
        const double grownBytes = static_cast<double>(peakKilobytes() - before) * 1024.0;
        state.counters["backup_seconds"] = seconds;
        state.counters["backup_mb"] = static_cast<double>(bytes) / 1e6;
        // An empty folder gives zero bytes; the ratio then reports 0 instead of dividing by zero.
        state.counters["rss_per_backup_byte"] = bytes ? grownBytes / static_cast<double>(bytes) : 0;
        state.counters["main_stall_ms"] = longestTurn;
    }
}
BENCHMARK(BM_FullBackupOfALargeLibrary)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace tickora::bench
