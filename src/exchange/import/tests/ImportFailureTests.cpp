// A save that fails half-way through an import: what earlier jobs stored
// stays, nothing of the failed job does, no later job runs, the store jobs are
// released and the user is told.
#include "ImportFixture.h"

namespace tickora::testing {
namespace {

using ImportFailureTest = ImportFixture;

// Zero bulk updates running means every store job the import started was ended, including when it
// stopped early; the last alert is the one the failure produced.
void expectStoppedCleanly(const std::vector<ImportAlert>& alerts, bool hudShown) {
    EXPECT_EQ(CoreDataManager::sharedManager().bulkUpdatesRunningCount(), 0);
    EXPECT_FALSE(hudShown);
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().title, "Import Failed");
}

// Chunk jobs are named by how many chunks are left, this one included: with two and a half chunks,
// the first job is "importPracticeEventsChunk3" and the second, which fails here, is
// "importPracticeEventsChunk2".
TEST_F(ImportFailureTest, AFailedChunkKeepsTheChunksBeforeItAndRunsNoneAfter) {
    for (int i = 0; i < 4; ++i) preset("Log " + std::to_string(i), 82000 + i);
    save();
    // Two chunks and half of a third.
    constexpr std::size_t kChunk = ZEFImporter::kPracticeEventChunkSize;
    const std::size_t total = 2 * kChunk + kChunk / 2;
    const Array events = eventRecords(total, 82000, 4);
    failJob = "importPracticeEventsChunk2";
    // Failing after some rows are written shows that the failed chunk's transaction is dropped
    // whole, not cut off part-way.
    failAfterRows = 300;  // part of the chunk is already written when it fails

    auto importer = importerFor(TKDataSourceOrDestination::backup);
    importer->practiceEventsToImport = events;
    run(importer);
    EXPECT_TRUE(importer->failed());
    // No "importPracticeEventsChunk1" ran, because a failed chunk stops the phase.
    EXPECT_EQ(jobsPerformed("importPracticeEventsChunk"),
              (std::vector<std::string>{"importPracticeEventsChunk3", "importPracticeEventsChunk2"}));
    // Only the first chunk's events stay stored.
    EXPECT_EQ(count(PracticeEvent::fetchRequest()), kChunk);
    expectStoppedCleanly(alerts, hudShown);
    // The alert reports only the saved chunk's counts, since a chunk's counts are added once it is
    // saved.
    EXPECT_NE(alerts.back().message.find(std::to_string(kChunk) + " New Practice Events Imported"),
              std::string::npos);

    // Re-running the same file matches the stored first chunk by preset date and time stamp
    // instead of duplicating it.
    auto again = importerFor(TKDataSourceOrDestination::backup);
    again->practiceEventsToImport = events;
    run(again);
    EXPECT_FALSE(again->failed());
    EXPECT_EQ(count(PracticeEvent::fetchRequest()), total);
    // The kChunk events already stored are updated in place; the rest are created.
    EXPECT_EQ(again->practiceEventImportStats()->overwritten, static_cast<std::int64_t>(kChunk));
    EXPECT_EQ(alerts.back().title, "Import Complete");
}

TEST_F(ImportFailureTest, AFailedLabellingKeepsTheOldLastImportMembers) {
    auto old = preset("Old", 83000);
    Tag::getOrCreateTagWithName(std::string(kLastImportTagName), *view)->addTagHasPresetsObject(old);
    save();
    failJob = kFinalizePresetsJobName;

    // A source other than demo makes the final preset job relabel "!Last_Import", and that is the
    // job made to fail.
    auto importer = importerFor(TKDataSourceOrDestination::notSet);
    importer->presetsToImport = Array{presetRecord("New 1", 83001), presetRecord("New 2", 83002)};
    // An empty playlist list gives the import a later phase; it never starts because the import
    // stopped before it.
    importer->playlistsToImport = Array{};
    run(importer);
    EXPECT_TRUE(importer->failed());
    EXPECT_EQ(lastImportPresetNames(), std::vector<std::string>{"Old"});
    EXPECT_TRUE(Preset::getPresetCreatedOnDate(since1970(83001), *view));  // the first job's work stays
    EXPECT_TRUE(jobsPerformed(kImportPlaylistsJobName).empty());
    expectStoppedCleanly(alerts, hudShown);
}

TEST_F(ImportFailureTest, AFailedDemoPlaylistJobKeepsTheOldDefaultPlaylist) {
    auto p = Setlist::createSetlistInManagedObjectContext(*view);
    p->setName("Playlists Introduction");
    p->setDateCreated(since1970(84000));
    // The record is taken from an unsaved setlist, and resetting the view discards it, so only the
    // import could store it.
    const Value record(p->getArchiveDictForExport());
    view->reset();
    auto oldDefault = Setlist::getDefaultSetlistInMoc(*view);
    oldDefault->setName("Old default");
    save();
    failJob = kImportPlaylistsJobName;
    failAfterRows = 1;

    auto importer = importerFor(TKDataSourceOrDestination::demo);
    importer->playlistsToImport = Array{record};
    run(importer);
    EXPECT_TRUE(importer->failed());
    view->reset();
    EXPECT_EQ(Setlist::getSetlistCreatedOnDate(Setlist::dateForDefaultSetlist(), *view)->name(), "Old default");
    EXPECT_FALSE(Setlist::getSetlistCreatedOnDate(since1970(84000), *view));
    EXPECT_EQ(CoreDataManager::sharedManager().bulkUpdatesRunningCount(), 0);
    // Zero demo marks shows that a failed demo import is not recorded as installed.
    EXPECT_EQ(demoMarks, 0);  // a demo that did not land is not marked installed
}

}  // namespace
}  // namespace tickora::testing
