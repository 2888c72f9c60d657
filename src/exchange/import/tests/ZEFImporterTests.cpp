/*
 * Each test seeds the store through ImportFixture, builds a ZEFImporter for one data source, fills
 * its preset, playlist or practice-event lists, runs it, and then checks the stored records, the
 * import stats, the alerts, the progress reports and the work left on the manual main queue. The
 * source decides most of what happens. Shared files mark names and load a single new item after a
 * delay. Backups report progress. Demos fold into built-in presets, redate them and raise no
 * alert. Large lists are expected to land as several saved jobs that still count and report as one
 * import.
 */
#include "ImportFixture.h"
#include "app/shell/NavigationNotifications.h"
#include "library/manage/Deleter.h"

namespace tickora::testing {
namespace {

using ZEFImporterTest = ImportFixture;

// The importer is expected to append a space to a shared preset's name ("Groove" becomes "Groove
// "), drop its goal, tag it with the shared-source tag and the last-import label, and load it only
// after the summary alert.
TEST_F(ZEFImporterTest, ASharedNewPresetIsLabelledAndLoadedHalfASecondAfterTheSummary) {
    auto importer = importerFor(TKDataSourceOrDestination::shared);
    // The sender's goal does not come with it.
    importer->presetsToImport = Array{presetRecord("Groove", 50000, 120, true)};
    int dismissals = 0;
    // The handle kept in `dismissed` holds the observer for the whole test; the dismiss
    // notification must post exactly once during the run.
    auto dismissed = observe(navigation::kNC_dismissBecauseLoadingImports, [&](const Notification&) { ++dismissals; });
    run(importer);

    auto stored = Preset::getPresetCreatedOnDate(since1970(50000), *view);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name(), "Groove ");
    EXPECT_FALSE(stored->hasGoal());
    std::vector<std::string> tags;
    for (const auto& tag : stored->presetHasTags()) tags.push_back(tag->tagName());
    EXPECT_NE(std::find(tags.begin(), tags.end(), kSharedSourceTagName), tags.end());
    EXPECT_EQ(lastImportPresetNames(), std::vector<std::string>{"Groove "});

    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Import Complete");
    EXPECT_EQ(alerts[0].message, "\n1 New Preset Imported\n");
    EXPECT_EQ(buttonTitles(alerts[0]), std::vector<std::string>{"Close"});
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(hudShown);
    EXPECT_TRUE(loadedPresets.empty());
    // Advancing 0.49 s and then 0.02 s brackets the half-second delay: nothing is loaded at 0.49 s
    // and exactly one preset is loaded at 0.51 s.
    mainQueue->advance(0.49);
    EXPECT_TRUE(loadedPresets.empty());
    mainQueue->advance(0.02);
    ASSERT_EQ(loadedPresets.size(), 1u);
    EXPECT_EQ(loadedPresets[0], since1970(50000));
    // A count above zero would mean the import started a bulk update and never ended it.
    EXPECT_EQ(CoreDataManager::sharedManager().bulkUpdatesRunningCount(), 0);
}

// Records A and B match stored presets by creation date (60000, 60001) and overwrite them; C, D
// and E are new, giving 3 new and 2 overwritten.
TEST_F(ZEFImporterTest, CreatedAndOverwrittenPresetsAreOfferedUnderTheLastImportLabel) {
    std::vector<Value> records{presetRecord("A", 60000, 90), presetRecord("B", 60001, 95),
                               presetRecord("C", 60002), presetRecord("D", 60003), presetRecord("E", 60004)};
    preset("A", 60000);
    preset("B", 60001);
    auto old = preset("Old", 60010);
    // Putting "Old" under the last-import label beforehand shows that an import clears earlier
    // members from it, since the expected names below leave "Old" out.
    Tag::getOrCreateTagWithName(std::string(kLastImportTagName), *view)->addTagHasPresetsObject(old);
    save();

    auto importer = importerFor(TKDataSourceOrDestination::shared);
    importer->presetsToImport = Array(records.begin(), records.end());
    run(importer);

    ASSERT_TRUE(importer->presetImportStats());
    EXPECT_EQ(importer->presetImportStats()->newlyImported, 3);
    EXPECT_EQ(importer->presetImportStats()->overwritten, 2);
    // Replaced presets keep their names and get no label; new ones are marked.
    EXPECT_EQ(lastImportPresetNames(), (std::vector<std::string>{"A", "B", "C ", "D ", "E "}));
    // The overwritten preset takes the incoming tempo of 90.
    EXPECT_EQ(Preset::getPresetCreatedOnDate(since1970(60000), *view)->tempoValue(), 90);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, "\n3 New Presets Imported\n2 Presets Updated\n");
    // Unlike the single new preset above, which is loaded directly, these five presets are offered
    // through a view button, and nothing is loaded.
    EXPECT_EQ(buttonTitles(alerts[0]), (std::vector<std::string>{"View Imported Presets", "Close"}));
    EXPECT_TRUE(loadedPresets.empty());

    int dismissals = 0;
    auto dismissed = observe(navigation::kNC_dismissBecauseLoadingImports, [&](const Notification&) { ++dismissals; });
    // Tapping the first button dismisses at once but opens the page through the main queue, so no
    // page is open until the pending work runs.
    alerts[0].buttons[0].action();
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(openedPages.empty());
    mainQueue->runPending();
    ASSERT_EQ(openedPages.size(), 1u);
    EXPECT_EQ(openedPages[0].first, TickoraPage::Presets);
    EXPECT_EQ(openedPages[0].second, "!Last_Import");
}

// granularityFor maps an item count to a reporting step: 0 and 199 give 1, and 1000 gives 10. At
// step 1, the 150 records give 150 reports, the last at 1.0. The demo run reports nothing and
// raises no alert, so only the backup's alert remains.
TEST_F(ZEFImporterTest, ProgressComesEveryGranularityStepAndNeverForTheDemo) {
    EXPECT_EQ(ZEFImporter::granularityFor(0), 1);
    EXPECT_EQ(ZEFImporter::granularityFor(199), 1);
    EXPECT_EQ(ZEFImporter::granularityFor(1000), 10);

    Array records;
    for (int i = 0; i < 150; ++i) records.push_back(presetRecord("P" + std::to_string(i), 61000 + i));
    auto importer = importerFor(TKDataSourceOrDestination::backup);
    importer->presetsToImport = records;
    run(importer);
    ASSERT_EQ(progress.size(), 150u);
    EXPECT_EQ(progress.front().first, "Importing Presets");
    EXPECT_FLOAT_EQ(progress.back().second, 1.0f);
    EXPECT_FALSE(hudShown);

    progress.clear();
    auto demo = importerFor(TKDataSourceOrDestination::demo);
    demo->presetsToImport = records;
    run(demo);
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(alerts.size(), 1u);  // only the backup's
}

// A large list lands in saved batches, one after the other; the counts, the
// progress and the last-import label run on across them as for one list.
TEST_F(ZEFImporterTest, ManyPresetsLandInBatchesCountedAsOneImport) {
    // Two full batches plus 100 gives three saved jobs: two of kPresetBatchSize and one of 100.
    const std::size_t count = 2 * ZEFImporter::kPresetBatchSize + 100;
    Array records;
    for (std::size_t i = 0; i < count; ++i)
        records.push_back(presetRecord("P" + std::to_string(i), 62000 + static_cast<double>(i)));
    auto importer = importerFor(TKDataSourceOrDestination::backup);
    importer->presetsToImport = std::move(records);
    run(importer);

    EXPECT_EQ(jobsPerformed(kImportPresetsJobName).size(), 3u);
    ASSERT_TRUE(importer->presetImportStats());
    EXPECT_EQ(importer->presetImportStats()->newlyImported, static_cast<std::int64_t>(count));
    EXPECT_EQ(importer->presetImportStats()->processedItemCount, static_cast<std::int64_t>(count));
    EXPECT_EQ(lastImportPresetNames().size(), count);
    // One report per granularity step over the whole list, not per batch. Sorting by fraction
    // checks that progress never goes back at a batch boundary.
    ASSERT_EQ(progress.size(), count / static_cast<std::size_t>(ZEFImporter::granularityFor(count)));
    EXPECT_FLOAT_EQ(progress.back().second, 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; }));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, "\n" + std::to_string(count) + " New Presets Imported\n");
}

// The demo "Rock" record (date 70000) matches the built-in "Rock" (date 1500) by name. It takes
// the demo tempo of 150 but keeps its online ID. Presets are then redated to consecutive seconds:
// Rock 1000, Waltz 1001, Jazz 1002.
TEST_F(ZEFImporterTest, ADemoPresetFoldsIntoTheBuiltInOneOfItsNameAndBuiltInsAreRedated) {
    auto rock = preset("Rock", 1500);
    rock->setOnlineID("online-7");
    rock->setTempoValue(100);
    auto jazz = preset("Jazz", 1400);
    save();
    const ObjectID rockID = rock->objectID();

    auto importer = importerFor(TKDataSourceOrDestination::demo);
    importer->presetsToImport = Array{presetRecord("Rock", 70000, 150), presetRecord("Waltz", 70001)};
    run(importer);

    // Resetting the view drops cached objects, so the checks below read what the import saved.
    view->reset();
    auto found = view->existingObjectWithID(rockID);
    ASSERT_TRUE(found && *found);
    auto builtIn = std::static_pointer_cast<Preset>(*found);
    EXPECT_EQ(builtIn->tempoValue(), 150);      // the demo's settings
    EXPECT_EQ(builtIn->onlineID(), "online-7");  // its own protected values
    EXPECT_EQ(builtIn->dateCreated(), since1970(1000));
    EXPECT_EQ(Preset::getPresetCreatedOnDate(since1970(1001), *view)->name(), "Waltz");
    EXPECT_EQ(Preset::getPresetCreatedOnDate(since1970(1002), *view)->name(), "Jazz");
    FetchRequest rocks = Preset::fetchRequest();
    rocks.predicate = Predicate::equals("name", std::string("Rock"));
    // A single "Rock" shows the demo record merged into the built-in one rather than adding a
    // second.
    EXPECT_EQ(count(rocks), 1u);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(demoMarks, 1);
}

// Each record is made by building a playlist with one item preset in the view, exporting it and
// resetting the view, so only the item presets and the old default are saved, not the playlists
// themselves.
TEST_F(ZEFImporterTest, TheDemoPlaylistsReplaceTheLoadedDefaultPlaylist) {
    Array records;
    for (const char* name : {"Warmups", "Playlists Introduction", "Grooves"}) {
        auto p = Setlist::createSetlistInManagedObjectContext(*view);
        p->setName(name);
        p->setDateCreated(since1970(75000 + records.size()));
        auto item = SetlistSong::newInstanceInManagedObjectContext(*view);
        item->setPreset(preset(std::string(name) + " item", 76000 + records.size()));
        p->addSetlistSongsObject(item);
        records.push_back(Value(p->getArchiveDictForExport()));
        view->reset();
    }
    auto oldDefault = Setlist::getDefaultSetlistInMoc(*view);
    oldDefault->setName("Old default");
    save();
    const ObjectID oldID = oldDefault->objectID();
    PlaylistServices loaded;
    // Reporting the old default as the loaded playlist means its removal must post
    // kNC_loadedSetlistWasDeleted, counted below, once.
    loaded.currentlyLoadedSetlistID = [oldID] { return std::optional<ObjectID>(oldID); };
    PlaylistServices::install(loaded);
    int deletedNotices = 0;
    auto deleted = observe(kNC_loadedSetlistWasDeleted, [&](const Notification&) { ++deletedNotices; });

    auto importer = importerFor(TKDataSourceOrDestination::demo);
    importer->playlistsToImport = records;
    run(importer);

    view->reset();
    auto gone = view->existingObjectWithID(oldID);
    EXPECT_FALSE(gone && *gone);
    // "Playlists Introduction" takes the default playlist's date, and the others follow from 1003
    // in record order: Warmups 1003, Grooves 1004.
    EXPECT_EQ(Setlist::getSetlistCreatedOnDate(Setlist::dateForDefaultSetlist(), *view)->name(),
              "Playlists Introduction");
    EXPECT_EQ(Setlist::getSetlistCreatedOnDate(since1970(1003), *view)->name(), "Warmups");
    EXPECT_EQ(Setlist::getSetlistCreatedOnDate(since1970(1004), *view)->name(), "Grooves");
    EXPECT_EQ(deletedNotices, 1);
    EXPECT_TRUE(alerts.empty());
}

// A backup's playlists land in saved batches too (each record carries a preset
// per item); what the phase does once for all of them (the last-import label,
// or the demo's dates and the old default playlist's removal) takes in every
// batch.
TEST_F(ZEFImporterTest, ManyPlaylistsLandInBatchesAndTheirLastStepTakesInEveryBatch) {
    // Twice the batch size plus one gives three playlist jobs. Only the last record is named
    // "Playlists Introduction", so in the demo run it becomes the default and "Set i" is redated
    // to 1003 + i.
    const std::size_t count = 2 * ZEFImporter::kPlaylistBatchSize + 1;
    for (const TKDataSourceOrDestination source : {TKDataSourceOrDestination::backup, TKDataSourceOrDestination::demo}) {
        SCOPED_TRACE(rawValue(source));
        const bool demo = source == TKDataSourceOrDestination::demo;
        const double first = demo ? 77000 : 78000;
        Array records;
        for (std::size_t i = 0; i < count; ++i) {
            auto p = Setlist::createSetlistInManagedObjectContext(*view);
            p->setName(i == count - 1 ? "Playlists Introduction" : "Set " + std::to_string(i));
            p->setDateCreated(since1970(first + static_cast<double>(i)));
            auto item = SetlistSong::newInstanceInManagedObjectContext(*view);
            item->setPreset(preset("Item " + std::to_string(i), first + 500 + static_cast<double>(i)));
            p->addSetlistSongsObject(item);
            records.push_back(Value(p->getArchiveDictForExport()));
            view->reset();
        }
        const ObjectID oldDefault = Setlist::getDefaultSetlistInMoc(*view)->objectID();
        save();
        // Job names build up across both sources, so the second pass counts only its own jobs
        // against this baseline.
        const std::size_t jobsBefore = jobsPerformed(kImportPlaylistsJobName).size();

        auto importer = importerFor(source);
        importer->playlistsToImport = std::move(records);
        run(importer);

        EXPECT_EQ(jobsPerformed(kImportPlaylistsJobName).size() - jobsBefore, 3u);
        ASSERT_TRUE(importer->playlistImportStats());
        EXPECT_EQ(importer->playlistImportStats()->newlyImported, static_cast<std::int64_t>(count));
        EXPECT_EQ(importer->playlistImportStats()->processedItemCount, static_cast<std::int64_t>(count));
        EXPECT_EQ(importer->playlistsImported().size(), count);
        view->reset();
        auto tag = TagForPlaylists::getOrCreateTagWithName(std::string(kLastImportTagName), *view);
        if (demo) {
            const auto gone = view->existingObjectWithID(oldDefault);
            EXPECT_FALSE(gone && *gone) << "the old default playlist stays";
            EXPECT_EQ(Setlist::getSetlistCreatedOnDate(Setlist::dateForDefaultSetlist(), *view)->name(),
                      "Playlists Introduction");
            EXPECT_EQ(Setlist::getSetlistCreatedOnDate(since1970(1003), *view)->name(), "Set 0");
            EXPECT_EQ(Setlist::getSetlistCreatedOnDate(since1970(1003 + count - 2), *view)->name(),
                      "Set " + std::to_string(count - 2));
        } else {
            // In a backup, every playlist from all three batches ends up under the last-import
            // label and keeps its own date.
            EXPECT_EQ(tag->tagHasPlaylists().size(), count);
            EXPECT_TRUE(Setlist::getSetlistCreatedOnDate(since1970(first), *view));
        }
        view->reset();
    }
}

// Five presets at 80000 to 80004 give the events something to match; eventRecords is asked to
// spread them over the five.
TEST_F(ZEFImporterTest, PracticeEventsRunInCountedDownChunksAndMatchByIdentity) {
    for (int i = 0; i < 5; ++i) preset("Log " + std::to_string(i), 80000 + i);
    save();
    // Two chunks and a fifth of a third, a whole hundred of events so that
    // the progress moves in equal steps.
    constexpr std::size_t kChunk = ZEFImporter::kPracticeEventChunkSize;
    // For example, a chunk size of 500 gives 1100 events in three chunks of 500, 500 and 100.
    // Chunk jobs are expected to run counting down, chunk3 first.
    const std::size_t total = 2 * kChunk + kChunk / 5;
    ASSERT_EQ(total % 100, 0u);
    const std::int64_t imported = static_cast<std::int64_t>(total);
    const Array events = eventRecords(total, 80000, 5);

    auto first = importerFor(TKDataSourceOrDestination::backup);
    first->practiceEventsToImport = events;
    run(first);
    EXPECT_EQ(jobsPerformed("importPracticeEventsChunk"),
              (std::vector<std::string>{"importPracticeEventsChunk3", "importPracticeEventsChunk2",
                                        "importPracticeEventsChunk1"}));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), (std::pair<std::string, float>{"Importing Practice Events", 0.0f}));
    // With a total that is a multiple of 100, progress comes as exactly 100 equal steps, starting
    // at 0.0.
    EXPECT_EQ(progress.size(), 100u);
    EXPECT_EQ(count(PracticeEvent::fetchRequest()), total);
    EXPECT_EQ(first->practiceEventImportStats()->newlyImported, imported);
    EXPECT_FALSE(first->presetImportStats());
    EXPECT_EQ(alerts.back().message, "\n" + std::to_string(total) + " New Practice Events Imported\n");

    // Importing the same events again matches all of them to the stored ones: every event is
    // overwritten, none is added, and the total is unchanged.
    auto again = importerFor(TKDataSourceOrDestination::backup);
    again->practiceEventsToImport = events;
    run(again);
    EXPECT_EQ(count(PracticeEvent::fetchRequest()), total);
    EXPECT_EQ(again->practiceEventImportStats()->overwritten, imported);
    EXPECT_EQ(again->practiceEventImportStats()->newlyImported, 0);
    EXPECT_EQ(CoreDataManager::sharedManager().bulkUpdatesRunningCount(), 0);
}

// Of the five records, the first is new. The second's preset (99999) is not stored. The third has
// no time stamp. The fourth is not a dictionary. The fifth repeats the first. This gives 1 new, 1
// overwritten and 3 skipped out of 5 processed.
TEST_F(ZEFImporterTest, EventsWithoutAStoredPresetOrAnIdentityAreSkipped) {
    preset("Here", 81000);
    save();
    Value noStamp = eventRecord(81000, 2e9);
    (*(*noStamp.asDictionary())[kArchivePracticeEvent].asDictionary()).erase("timeStamp");
    auto importer = importerFor(TKDataSourceOrDestination::notSet);
    importer->practiceEventsToImport =
        Array{eventRecord(81000, 2e9), eventRecord(99999, 2e9 + 1), noStamp, Value(std::string("junk")),
              eventRecord(81000, 2e9)};  // the same event twice in one file
    run(importer);
    const ImportStats& stats = *importer->practiceEventImportStats();
    EXPECT_EQ(stats.newlyImported, 1);
    EXPECT_EQ(stats.overwritten, 1);
    EXPECT_EQ(stats.skipped, 3);
    EXPECT_EQ(stats.processedItemCount, 5);
    EXPECT_EQ(count(PracticeEvent::fetchRequest()), 1u);
}

// Lists that are set but empty still produce stats, while the playlist list was never set and gets
// none. The empty event list logs "Couldn't get chunk!!", and the summary holds one line break for
// each of the two phases.
TEST_F(ZEFImporterTest, PresentButEmptyListsStillEndTheImport) {
    auto importer = importerFor(TKDataSourceOrDestination::notSet);
    importer->presetsToImport = Array{};
    importer->practiceEventsToImport = Array{};
    run(importer);
    ASSERT_TRUE(importer->presetImportStats());
    EXPECT_EQ(importer->presetImportStats()->processedItemCount, 0);
    EXPECT_FALSE(importer->playlistImportStats());
    ASSERT_TRUE(importer->practiceEventImportStats());
    EXPECT_TRUE(logged("Couldn't get chunk!!"));
    EXPECT_EQ(CoreDataManager::sharedManager().bulkUpdatesRunningCount(), 0);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, "\n\n");  // one line break per phase that ran
    EXPECT_EQ(buttonTitles(alerts[0]), std::vector<std::string>{"Close"});
}

TEST_F(ZEFImporterTest, SomeoneElsesFileNeverTouchesTheSystemRecordsOrTheLog) {
    auto trash = preset("Trash", Preset::kTrashPresetSeconds);
    auto builtIn = preset("Built in", 1200);
    auto daily = preset("Daily Log", Preset::kDailyLogPresetSeconds);
    save();
    // For shared and library files, presets dated like the trash, a built-in (1200) or the daily
    // log are all skipped. The event aimed at the built-in preset is also skipped, so no event is
    // stored.
    for (auto source : {TKDataSourceOrDestination::shared, TKDataSourceOrDestination::library}) {
        SCOPED_TRACE(rawValue(source));
        auto importer = importerFor(source);
        importer->presetsToImport = Array{presetRecord("Hacked", Preset::kTrashPresetSeconds),
                                          presetRecord("Hacked", 1200),
                                          presetRecord("Hacked", Preset::kDailyLogPresetSeconds)};
        importer->practiceEventsToImport = Array{eventRecord(1200, 2e9)};
        run(importer);
        view->reset();
        EXPECT_EQ(Preset::getPresetCreatedOnDate(since1970(Preset::kTrashPresetSeconds), *view)->name(), "Trash");
        EXPECT_EQ(Preset::getPresetCreatedOnDate(since1970(1200), *view)->name(), "Built in");
        EXPECT_EQ(Preset::getPresetCreatedOnDate(since1970(Preset::kDailyLogPresetSeconds), *view)->name(),
                  "Daily Log");
        EXPECT_EQ(importer->presetImportStats()->skipped, 3);
        EXPECT_EQ(importer->practiceEventImportStats()->skipped, 1);
        EXPECT_EQ(count(PracticeEvent::fetchRequest()), 0u);
    }
}

// The item preset shares date 90000 with a library preset. The import must keep "Library" and
// store the item as a copy named "Copy " with a different date. The playlist's name gets
// kSharedSourceTagName appended.
TEST_F(ZEFImporterTest, APlaylistItemCopyNeverTakesOverALibraryPresetOfTheSameDate) {
    auto p = Setlist::createSetlistInManagedObjectContext(*view);
    p->setName("Set");
    p->setDateCreated(since1970(90500));
    auto item = SetlistSong::newInstanceInManagedObjectContext(*view);
    item->setPreset(preset("Copy", 90000));
    p->addSetlistSongsObject(item);
    const Value record(p->getArchiveDictForExport());
    view->reset();
    auto library = preset("Library", 90000);
    save();

    auto importer = importerFor(TKDataSourceOrDestination::shared);
    importer->playlistsToImport = Array{record};
    run(importer);
    view->reset();
    EXPECT_EQ(Preset::getPresetCreatedOnDate(since1970(90000), *view)->name(), "Library");
    auto imported = Setlist::getSetlistCreatedOnDate(since1970(90500), *view);
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->name(), std::string("Set") + kSharedSourceTagName);
    ASSERT_EQ(imported->setlistSongs().size(), 1u);
    auto copy = imported->setlistSongs()[0]->preset();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "Copy ");
    EXPECT_NE(copy->dateCreated(), since1970(90000));
    // A single new playlist is loaded rather than offered.
    EXPECT_EQ(buttonTitles(alerts.back()), std::vector<std::string>{"Close"});
    // Half a second after the summary, the one new playlist, found by its date 90500, is loaded.
    mainQueue->advance(0.5);
    ASSERT_EQ(loadedPlaylists.size(), 1u);
    EXPECT_EQ(loadedPlaylists[0], since1970(90500));
}

}  // namespace
}  // namespace tickora::testing
