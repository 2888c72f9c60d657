// The library importer: merges the records of one unarchived library file into
// the store. The import queue fills one importer per file and starts it; from
// then on it runs by itself, phase after phase (presets, playlists, practice
// events, each only when its list is present), and ends with completion.
//
// Store work goes through the store manager's saved background jobs, one after
// the other, and every job is one transaction: the job's records land whole or
// not at all. Between jobs the importer hops to the main queue, where its own
// state is read for the next step; jobs and main-queue steps never overlap, so
// no lock guards that state. A job whose save fails stops the import there:
// what earlier jobs stored stays, nothing of the failed job does, no later job
// runs, both store jobs the import holds are released and the user is told.
//
// The importer holds the store job "ZEF IMPORT" from its start to its end, so
// the library lists pause their updates for the whole import.
//
// Where each phase lives: ZEFImporterPresets.cpp, ZEFImporterPlaylists.cpp,
// ZEFImporterPracticeEvents.cpp, ZEFImporterCompletion.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/files/ImportStats.h"
#include "exchange/files/LibraryRecordList.h"
#include "exchange/files/TKImportExportDataType.h"
#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/objectstore/ObjectID.h"

namespace tickora {

class ManagedObjectContext;

// Posted after a demo import that brought presets and no playlists.
inline constexpr const char* kNC_demoImportDidFinish = "kNC_demoImportDidFinish";
// Posted with {name: creation date} to load a playlist; the playlists screen observes it.
inline constexpr const char* kNC_loadSetlistWithCreatedDate = "loadSetlistWithCreatedDate";

inline constexpr const char* kLastImportTagName = "!Last_Import";
inline constexpr const char* kLibrarySourceTagName = "\U0001F4DA";  // 📚
inline constexpr const char* kSharedSourceTagName = "\U0001F4E5";   // 📥
inline constexpr const char* kDemoPresetTagName = "\U0001F5A5";     // 🖥
inline constexpr const char* kPlaylistsIntroductionName = "Playlists Introduction";

inline constexpr const char* kImportJobName = "ZEF IMPORT";
inline constexpr const char* kImportPresetsJobName = "importPresetsChunk";
inline constexpr const char* kFinalizePresetsJobName = "finalizeImportPresetsChunk";
inline constexpr const char* kImportPlaylistsJobName = "importPlaylists";
inline constexpr const char* kOverallPracticeEventJobName = "Overall PracticeEventImport";
inline constexpr const char* kPracticeEventChunkJobPrefix = "importPracticeEventsChunk";

inline constexpr const char* kImportCompleteTitle = "Import Complete";
inline constexpr const char* kViewImportedPresetsButton = "View Imported Presets";
inline constexpr const char* kViewImportedPlaylistsButton = "View Imported Playlists";
inline constexpr const char* kCloseButton = "Close";
inline constexpr const char* kImportFailedTitle = "Import Failed";

class ZEFImporter : public std::enable_shared_from_this<ZEFImporter> {
  public:
    // Events per saved job. Each save rewrites every page of the events' index
    // by preset that its events land in, and a chunk's events spread over most
    // of a log's presets, so fewer, larger chunks write far less; the size is
    // held where a chunk's objects, on whichever worker thread runs it, stay
    // within the import's memory bound.
    static constexpr std::size_t kPracticeEventChunkSize = 2500;
    // Store pages the log may gather while events are imported (40 MB on disk
    // at most): a chunk rewrites most of the pages of the events' index by
    // preset, which are then copied into the store every dozen chunks, not
    // after nearly each one.
    static constexpr int kImportCheckpointPages = 10000;
    // Presets per saved job: a batch is decoded, stored and let go before the
    // next, so a large file never stands in memory as values all at once. Kept
    // small because each job may run on another of the shared worker threads,
    // and each thread's allocator keeps what its largest job freed.
    static constexpr std::size_t kPresetBatchSize = 100;
    // Playlists per saved job, taken the same way. A playlist record carries a
    // preset record per item, so a few playlists weigh as much as a preset batch.
    static constexpr std::size_t kPlaylistBatchSize = 4;
    // Seconds between the summary and the loading of the one imported item.
    static constexpr double kLoadImportedItemDelay = 0.5;

    static std::shared_ptr<ZEFImporter> create();
    ~ZEFImporter();
    ZEFImporter(const ZEFImporter&) = delete;
    ZEFImporter& operator=(const ZEFImporter&) = delete;

    // ---------------------------------------------------------------- handed over
    // An absent list skips its phase; a present empty one still runs it. Each
    // is taken a batch at a time inside the phase's store jobs.
    std::optional<LibraryRecordList> presetsToImport;
    std::optional<LibraryRecordList> playlistsToImport;
    std::optional<LibraryRecordList> practiceEventsToImport;
    std::uint64_t importAction = 1;  // the store's import action: 1 when newer, 2 always
    TKDataSourceOrDestination importSource = TKDataSourceOrDestination::notSet;
    // Records the file's reader left out for a damaged value; the summary says so.
    std::size_t recordsRefusedOnReading = 0;
    // The file's attached files were refused (an unsafe or damaged zip); the summary says so.
    bool attachedFilesRefused = false;
    // Appends to the practice events handed over by an earlier archive of the file.
    void addPracticeEvents(const Array& events);

    void startImport();

    // ---------------------------------------------------------------- phases
    void continueImport();
    void importPresets();
    void importPresetBatch();
    void importPlaylists();
    void importPlaylistBatch();
    void importPracticeEvents();
    void continuePracticeEventImport();
    void importComplete();
    void demoImportFinalActions();

    bool didImportPresets() const;
    bool didImportPlaylists() const;

    // ---------------------------------------------------------------- what the import did
    const std::optional<ImportStats>& presetImportStats() const { return presetImportStats_; }
    const std::optional<ImportStats>& playlistImportStats() const { return playlistImportStats_; }
    const std::optional<ImportStats>& practiceEventImportStats() const { return practiceEventImportStats_; }
    const std::vector<ObjectID>& presetsImported() const { return presetsImported_; }
    const std::vector<ObjectID>& playlistsImported() const { return playlistsImported_; }
    // The preset and playlist phases' lines followed by the practice events'.
    std::string summary() const;
    // The summary's sentence on records left out while reading ("" for none).
    static std::string refusedRecordsSentence(std::size_t refused);
    static constexpr const char* kAttachedFilesRefusedSentence =
        "\nThe file's attached files were left out because their archive was damaged or unsafe.\n";
    bool failed() const { return failed_; }

    // Records between two progress updates for N records: N / 100, at least 1.
    static std::int64_t granularityFor(std::size_t recordCount);

  private:
    ZEFImporter() = default;

    // Runs a saved store job; on success `next` runs on the main queue, on a
    // failed save the import stops there.
    void runJob(const std::string& name, std::function<void(ManagedObjectContext&)> work,
                std::function<void()> next);
    void stopAfterFailedSave(const std::string& jobName, const Error& error);
    // Records that could not be decoded (memory ran out): the import stops as after a failed save.
    void stopAfterUnreadableRecords(const Error& error);
    void stop(const std::string& logLine, const std::string& userMessage);
    // Ends the store job the practice-event phase holds, if it holds it.
    void releasePracticeEventJob();
    // Schedules the progress display on the main queue with these values.
    void updateProgress(const std::string& importingType, float percentage);
    void finishOnMainQueue();
    void showSummaryAlert(const std::string& summaryText);
    void loadImportedItemLater(bool preset, Date dateCreated);
    void endImport();
    bool forcesOverwrite() const;
    // The source's label ("📚", "📥") or none.
    std::optional<std::string> sourceTagName() const;

    // Preset phase work (one job) and its last-import label (a second job).
    // `stats` counts this batch; progress counts on from the batches before it.
    void importPresetRecords(ManagedObjectContext& context, const Array& records, ImportStats& stats);
    void setDemoPresetOrder(ManagedObjectContext& context);
    void markAsInstalledUnchanged(ManagedObjectContext& context);
    void setLastImportPresets(ManagedObjectContext& context);
    // One batch of the playlist phase; `batchImported` gets what it created or
    // replaced. The first batch notes the demo's old default playlists; the last
    // one dates the demo playlists and removes those, or sets the last-import
    // label, in its own transaction.
    void importPlaylistRecords(ManagedObjectContext& context, const Array& records, ImportStats& stats,
                               bool firstBatch, bool lastBatch, std::vector<ObjectID>& batchImported,
                               bool& loadedPlaylistDeleted);
    void importPracticeEventChunk(ManagedObjectContext& context, const Array& chunk, ImportStats& counts);

    std::optional<ImportStats> presetImportStats_;
    std::optional<ImportStats> playlistImportStats_;
    std::optional<ImportStats> practiceEventImportStats_;
    std::vector<ObjectID> presetsImported_;
    std::vector<ObjectID> playlistsImported_;
    std::vector<ObjectID> presetObjectIDsToSetDemoOrderFor_;
    // Built-in presets this demo import made from records without a modification date.
    std::vector<ObjectID> demoPresetsAsInstalled_;
    std::size_t totalPresetsToImport_ = 0;
    std::size_t totalPlaylistsToImport_ = 0;
    // The default playlists stored before a demo import, removed with its last batch.
    std::vector<ObjectID> defaultPlaylistsToCleanUp_;
    std::int64_t progressGranularity_ = 0;
    std::int64_t totalEventsToImport_ = 0;
    bool progressShown_ = false;
    bool holdsPracticeEventJob_ = false;
    bool started_ = false;
    bool failed_ = false;
};

}  // namespace tickora
