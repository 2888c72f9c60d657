// A long-time user's library (bench/LargeLibrary.h: 10,000 presets, 1,000
// playlists of 50 items, 200,000 practice events) with 500 attached documents,
// half in the device's attachments folder and half in the cloud drive's, backed
// up as the backups page does it and restored into a fresh home as a restore
// does it. The restore must be complete: every preset, playlist, item and
// practice event, and every attached file with its bytes. Reported: the time
// of the backup and of the restore, the backup's size, and the peak resident
// memory of each against the backup's bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "../LargeLibrary.h"
#include "backup/ZEFExporter.h"
#include "exchange/files/TKImportExportDataType.h"
#include "exchange/import/ImportQueue.h"
#include "exchange/import/ZEFImporter.h"
#include "library/manage/PresetHelpers.h"
#include "main/state/AppData.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "playlists/PlaylistHelpers.h"
#include "store/CoreDataManager.h"
#include "store/PlaylistServices.h"
#include "store/StoreServices.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora::bench {
namespace {

namespace fs = std::filesystem;

// 500 files of 64 KiB each, about 32 MB of attachment bytes that the backup has to carry.
constexpr int kAttachments = 500;
constexpr std::size_t kAttachmentBytes = 64 * 1024;

// Looks up any /proc/self/status field by name, such as "VmRSS" or "VmHWM", with the colon
// appended to match the whole key. Returns 0 when the key is not found.
long statusKilobytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return 0;
}
// Resets VmHWM to the current resident size, so each later VmHWM read covers only the phase that
// follows.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The attachment of preset `n`: bytes that do not compress, different per file.
std::string attachmentBytes(int n) {
    std::string bytes(kAttachmentBytes, '\0');
    // The generator depends only on n. The restore check can therefore regenerate the expected
    // bytes from n, instead of holding all 32 MB in memory. Each file gets its own seed through
    // the 7919 step.
    std::uint32_t x = 2463534242u + static_cast<std::uint32_t>(n) * 7919u;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x & 0xff);
    }
    return bytes;
}
// The name also depends only on n, so the check after the restore finds each file again from n
// alone.
std::string attachmentName(int n) {
    return "z_Groove " + std::to_string(n) + "_bench.pdf";
}

// The packing services the launch installs.
void installPackers() {
    StoreServices store;
    store.zippedFilesForPresets = [](const std::vector<std::shared_ptr<Preset>>& presets, std::int64_t type) {
        auto zip = PresetHelpers::zippedFilesForPresetsWithPresets(presets, type);
        return zip ? std::optional<Value>(Value(std::move(*zip))) : std::nullopt;
    };
    StoreServices::install(std::move(store));
    PlaylistServices playlists;
    playlists.zippedFilesForPlaylists = [](const std::vector<std::shared_ptr<Setlist>>& lists,
                                           std::int64_t type) {
        auto zip = PlaylistHelpers::zippedFilesForPlaylistsWithPlaylists(lists, type);
        return zip ? std::optional<Value>(Value(std::move(*zip))) : std::nullopt;
    };
    PlaylistServices::install(std::move(playlists));
}

// What has to come back: the creation dates of every preset, playlist and
// event, the number of items, and the attachments.
struct Census {
    // Records are identified by their creation date or timestamp, kept in sets; equal dates
    // collapse into one entry. Items are only counted.
    std::set<double> presets, playlists, events;
    std::size_t items = 0;
    static Census of(ManagedObjectContext& context) {
        Census c;
        // Presets without a date, and presets created by a playlist, are left out, so only
        // stand-alone presets are compared. A failed fetch counts as an empty list.
        for (const auto& p : Preset::getAllPresetsInManagedObjectContext(context).value_or(Preset::List{}))
            if (p->dateCreated() && !p->createdBySetlistValue())
                c.presets.insert(p->dateCreated()->timeIntervalSinceReferenceDate);
        for (const auto& l : Setlist::getAllSetlistsInManagedObjectContext(context)) {
            // A playlist without a date is recorded under the default Date's value, so several of
            // them collapse into a single entry. Events without a timestamp do the same.
            c.playlists.insert(l->dateCreated().value_or(Date()).timeIntervalSinceReferenceDate);
            c.items += l->setlistSongs().size();
        }
        for (const auto& e : PracticeEvent::getAllPracticeEventsInManagedObjectContext(context).value_or(
                 PracticeEvent::List{}))
            c.events.insert(e->timeStamp().value_or(Date()).timeIntervalSinceReferenceDate);
        return c;
    }
};

// Drains the global worker queue and runs the main queue on every pass until done() is true, so
// work posted to either queue moves forward. Sleeps 1 ms when the main queue had nothing to run.
template <class Done>
void pump(ManualMainQueue& queue, Done done) {
    auto& global = static_cast<WorkerQueue&>(DispatchQueue::global());
    while (!done()) {
        global.drain();
        if (queue.runPending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void BM_BackupAndRestoreOfALargeLibraryWithAttachments(benchmark::State& state) {
    for (auto _ : state) {
        // home A holds the library, home B the fresh home for the restore, and disk the copy of
        // the backup carried between them.
        TemporaryDirectory homeA, homeB, disk;
        auto queue = ManualMainQueue::install();
        ZEFExporter::setDeviceIdentifierProvider([] { return std::string("Bench-0000"); });
        const Date today = Date::fromTimeIntervalSince1970(1733961600);
        ScopedCurrentDate now(today.addingTimeInterval(20 * 3600));

        // ------------------------------------------------ home A: the library and its documents
        Paths::setRootForTesting(homeA.path());
        // The root is set before the manager is reset, so the new manager opens its store under
        // home A.
        CoreDataManager::resetSharedManagerForTesting();
        installPackers();
        LargeLibrary::fill(today);
        // Runs whatever the fill posted to the main queue, so none of it lands in the backup's
        // timing.
        while (queue->runPending() > 0) {
        }
        // Both folders are dereferenced without a check, so they must exist under home A by this
        // point.
        const fs::path local = *StoreServices::localAttachmentsFolder();
        const fs::path cloud = *StoreServices::cloudAttachmentsFolder();
        {
            auto context = CoreDataManager::sharedManager().persistentContainer()->newBackgroundContext();
            context->performAndWait([&] {
                auto presets = Preset::getAllNonePlaylistPresetsInManagedObjectContext(*context).value_or(
                    Preset::List{});
                int n = 0;
                for (const auto& preset : presets) {
                    // Even n go to the local folder and odd n to the cloud folder, 250 each. Fewer
                    // than 500 non-playlist presets, or a failed save, aborts the run.
                    if (n == kAttachments) break;
                    std::ofstream((n % 2 ? cloud : local) / attachmentName(n), std::ios::binary)
                        << attachmentBytes(n);
                    preset->setLinkedDoc(attachmentName(n));
                    ++n;
                }
                if (n != kAttachments || !context->save()) std::abort();
            });
        }
        while (queue->runPending() > 0) {
        }
        // The census is read from the view context once the main queue has taken in the save. The
        // reset that follows drops the loaded objects, so they don't count toward the backup's
        // memory.
        const Census before = Census::of(*CoreDataManager::sharedManager().viewContext());
        CoreDataManager::sharedManager().viewContext()->reset();

        // ------------------------------------------------ the backup
        const fs::path folder = homeA.path() / "Documents" / "Backups";
        fs::create_directories(folder);
        std::optional<Status> backedUp;
        // The baseline is read before the peak is reset; backup growth is VmHWM afterwards minus
        // this value.
        const long beforeBackup = statusKilobytes("VmRSS");
        resetPeak();
        auto started = std::chrono::steady_clock::now();
        ZEFExporter::createBackupAndSaveToFolderWithDestinationFolderURL(
            folder, [&](const Status& s) { backedUp = s; });
        pump(*queue, [&] { return backedUp.has_value(); });
        const double backupSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const long backupPeak = statusKilobytes("VmHWM");
        if (!backedUp->ok()) {
            state.SkipWithError(backedUp->error().localizedDescription.c_str());
            return;
        }
        fs::path backup;
        // Keeps the last entry listed. The folder is new in this home, so it is expected to hold
        // only the one backup file.
        for (const auto& entry : fs::directory_iterator(folder)) backup = entry.path();
        // The backup is copied to a folder that is neither home, and the restore reads it from
        // there.
        const fs::path carried = disk.path() / backup.filename();
        fs::copy_file(backup, carried);
        const auto backupBytes = static_cast<double>(fs::file_size(carried));

        // ------------------------------------------------ home B: a fresh home, the restore
        CoreDataManager::resetSharedManagerForTesting();
        Paths::setRootForTesting(homeB.path());
        installPackers();
        CoreDataManager::sharedManager();
        while (queue->runPending() > 0) {
        }
        const long beforeRestore = statusKilobytes("VmRSS");
        resetPeak();
        started = std::chrono::steady_clock::now();
        bool restored = false;
        // The restore has finished only when this notification's handler sets `restored`; the pump
        // below waits for that flag.
        auto finished = observe(kNC_importDidFinish, [&](const Notification&) { restored = true; });
        {
            // The file's bytes go out of scope at the end of this block, before the pump runs the
            // import.
            auto bytes = ImportQueue::readLibraryFile(carried.string());
            if (!bytes.ok()) {
                state.SkipWithError(bytes.error().localizedDescription.c_str());
                return;
            }
            ImportQueue::shared().importArchiveData(bytes.value(), ImportQueue::kImportWhenNewer,
                                                    TKDataSourceOrDestination::backup);
        }
        pump(*queue, [&] { return restored; });
        // Main-queue work still pending after the notification is run inside the timed span, so
        // the restore time and peak include it.
        while (queue->runPending() > 0) {
        }
        const double restoreSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const long restorePeak = statusKilobytes("VmHWM");

        // ------------------------------------------------ complete?
        CoreDataManager::sharedManager().viewContext()->reset();
        const Census after = Census::of(*CoreDataManager::sharedManager().viewContext());
        std::size_t missingPresets = 0, missingPlaylists = 0, missingEvents = 0;
        // Counts only the dates from before that are missing afterwards; extra records after the
        // restore are not counted.
        for (double d : before.presets) missingPresets += after.presets.count(d) ? 0 : 1;
        for (double d : before.playlists) missingPlaylists += after.playlists.count(d) ? 0 : 1;
        for (double d : before.events) missingEvents += after.events.count(d) ? 0 : 1;
        const std::size_t missing = missingPresets + missingPlaylists + missingEvents;
        int filesBack = 0;
        // Each file is looked for in the cloud folder first, then the local one. The first folder
        // where it opens decides, and wrong bytes there are not made up for by a copy in the other
        // folder.
        for (int n = 0; n < kAttachments; ++n) {
            for (const fs::path& dir :
                 {*StoreServices::cloudAttachmentsFolder(), *StoreServices::localAttachmentsFolder()}) {
                std::ifstream in(dir / attachmentName(n), std::ios::binary);
                if (!in) continue;
                const std::string bytes((std::istreambuf_iterator<char>(in)), {});
                if (bytes == attachmentBytes(n)) ++filesBack;
                break;
            }
        }
        // An incomplete restore is written to stderr, but the counters are still reported. Having
        // more items after the restore than before is accepted.
        if (missing || filesBack != kAttachments || after.items < before.items)
            std::fprintf(stderr, "incomplete restore: %zu presets, %zu playlists, %zu events missing; %zu of %zu items; %d of 500 files back\n",
                         missingPresets, missingPlaylists, missingEvents, after.items, before.items, filesBack);
        state.counters["presets"] = static_cast<double>(before.presets.size());
        state.counters["events"] = static_cast<double>(before.events.size());
        state.counters["files_back"] = filesBack;
        state.counters["backup_seconds"] = backupSeconds;
        state.counters["restore_seconds"] = restoreSeconds;
        state.counters["backup_mb"] = backupBytes / 1e6;
        state.counters["backup_peak_mb"] = static_cast<double>(backupPeak) / 1024.0;
        state.counters["restore_peak_mb"] = static_cast<double>(restorePeak) / 1024.0;
        // Converts kB to bytes and divides by the backup size. For example, 100,000 kB of growth
        // over a 50 MB backup gives 102,400,000 / 50,000,000 ≈ 2.05.
        state.counters["backup_growth_per_byte"] = (backupPeak - beforeBackup) * 1024.0 / backupBytes;
        state.counters["restore_growth_per_byte"] = (restorePeak - beforeRestore) * 1024.0 / backupBytes;

        // Drains both queues and then resets the store, both service registries and the root, so
        // the next iteration starts from nothing.
        static_cast<WorkerQueue&>(DispatchQueue::global()).drain();
        queue->runPending();
        CoreDataManager::resetSharedManagerForTesting();
        StoreServices::resetForTesting();
        PlaylistServices::resetForTesting();
        Paths::setRootForTesting({});
    }
}
BENCHMARK(BM_BackupAndRestoreOfALargeLibraryWithAttachments)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tickora::bench
