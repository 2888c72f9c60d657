// The library written into library files: one mix for two kinds or more, its
// name carrying the counts and this device; years cut half-open so no event at
// a year's edge is lost; every export in a folder of its own; and failures
// that say so instead of passing for a backup.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "BackupFixture.h"
#include "app/shell/MenuViewModel.h"
#include "backup/BackupPageModel.h"
#include "exchange/files/BackupFileName.h"
#include "exchange/files/CloudDrive.h"
#include "exchange/import/ImportQueue.h"
#include "platform/Paths.h"
#include "preferences/UserDefaultsDates.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora::testing {
namespace {

namespace fs = std::filesystem;

class ZEFExporterTest : public BackupFixture {
  protected:
    // Counts what Preset::getAllNonePlaylistPresetsInManagedObjectContext returns, with a failed
    // fetch counting as zero; the expected preset sums are read from here rather than fixed.
    std::size_t libraryPresetCount() {
        return Preset::getAllNonePlaylistPresetsInManagedObjectContext(*view).value_or(Preset::List{}).size();
    }
    // Counts the occurrences of "\n* ". Stepping one past each match start counts every match
    // once; "x\n* a\n* b" gives 2.
    static int bulletLines(const std::string& message) {
        int count = 0;
        for (std::size_t at = 0; (at = message.find("\n* ", at)) != std::string::npos; ++at) ++count;
        return count;
    }
};

// Six events over three years and two playlists make one file holding five archives: presets,
// playlists, and one for each of the years.
TEST_F(ZEFExporterTest, ThreeYearsPresetsAndPlaylistsMakeOneMixOfFiveArchivesNamedWithTheSums) {
    ScopedCurrentDate now(local(2025, 3, 3, 14, 5, 9));
    auto a = preset("Scales");
    auto b = preset("Etude");
    playlist("Gig", 2);
    playlist("Rehearsal", 1);
    const std::vector<std::pair<int, int>> eventsPerYear = {{2022, 2}, {2023, 3}, {2024, 1}};
    for (const auto& [year, count] : eventsPerYear)
        for (int i = 0; i < count; ++i) event(i % 2 ? a : b, local(year, 6, 10 + i, 18, 0, 0));
    save();
    const std::size_t presets = libraryPresetCount();

    const ZEFExport result = exportAll();
    ASSERT_FALSE(result.error.has_value()) << result.error->localizedDescription;
    ASSERT_EQ(result.files.size(), 1u);
    const std::string name = result.files[0].filename().string();
    // PR carries the preset sum, PL-2 the two playlists and PRA-6 the events summed over all
    // years, followed by this device.
    EXPECT_EQ(name, "{backup}Tickora-_2025_03_03_14_05_09-_PR-" + std::to_string(presets) +
                        "_PL-2_PRA-6-_Studio Desk-9F3C-_.zef");
    EXPECT_EQ(BackupFileName::descriptionOfBackupFromFileNameWithFileName(name),
              std::to_string(presets) + " Presets, 2 Playlists, 6 Practice Events");
    EXPECT_EQ(BackupFileName::getBackupDeviceFromFileName(name), std::string(kDevice));
    EXPECT_EQ(BackupFileName::dateFromFileName(name), local(2025, 3, 3, 14, 5, 9));

    // Five archives inside, and everything in them reads back.
    EXPECT_EQ(ImportQueue::dictionariesFromZippedData(readAll(result.files[0])).size(), 5u);
    const auto contents = contentsOf(result.files[0]);
    EXPECT_EQ(contents.presets.size(), presets);
    EXPECT_EQ(contents.playlists.size(), 2u);
    EXPECT_EQ(contents.practiceEvents.size(), 6u);

    EXPECT_TRUE(result.message.starts_with("This message contains:\n\n* "));
    EXPECT_EQ(bulletLines(result.message), 5) << result.message;
    // The year bullets follow the playlists in year order: 2 for 2022, 3 for 2023, 1 for 2024.
    EXPECT_NE(
        result.message.find("* 2 Playlists\n* 2 Practice Events\n* 3 Practice Events\n* 1 Practice Events\n"),
        std::string::npos)
        << result.message;
    EXPECT_TRUE(result.message.ends_with(ZEFExporter::kInstallationText));
    // Exporting also sets the last practice backup date.
    EXPECT_TRUE(UserDefaultsDates::getDateKeyLastSet(kDefault_LastBackupPractice).has_value());
}

// A name with only the kind and the time has no counts or device, so the description falls back to
// "Unknown contents" and no device is read from it. The message then has a single bullet.
TEST_F(ZEFExporterTest, PresetsAloneGiveOneFileNamedByKindWithoutCountsOrDevice) {
    ScopedCurrentDate now(local(2025, 3, 3, 14, 5, 9));
    preset("Scales");
    save();
    const ZEFExport result = exportAll(false, true, false);
    ASSERT_EQ(result.files.size(), 1u);
    const std::string name = result.files[0].filename().string();
    EXPECT_EQ(name, "{backup}Tickora_Presets_2025_03_03_14_05_09.zef");
    EXPECT_EQ(BackupFileName::descriptionOfBackupFromFileNameWithFileName(name), "Unknown contents");
    EXPECT_FALSE(BackupFileName::getBackupDeviceFromFileName(name).has_value());
    EXPECT_EQ(contentsOf(result.files[0]).presets.size(), libraryPresetCount());
    EXPECT_EQ(result.message, std::string("This message contains:\n\n* ") +
                                  std::to_string(libraryPresetCount()) + " Presets\n" +
                                  ZEFExporter::kInstallationText);
}

// Events in the last and first seconds of a year land in exactly one yearly file.
TEST_F(ZEFExporterTest, EventsAtTheTurnOfTheYearAreEachInExactlyOneYearFile) {
    ScopedCurrentDate now(local(2025, 3, 3, 14, 5, 9));
    auto p = preset("Scales");
    // Four times fall in the last seconds of 2023 and three in the first second of 2024, down to
    // 23:59:59.9 against 00:00:00, so the year files must hold 4 and 3.
    const std::vector<std::pair<Date, int>> cases = {
        {local(2023, 12, 31, 23, 58, 20), 2023}, {local(2023, 12, 31, 23, 58, 21), 2023},
        {local(2023, 12, 31, 23, 59, 30), 2023}, {local(2023, 12, 31, 23, 59, 59.9), 2023},
        {local(2024, 1, 1, 0, 0, 0), 2024},      {local(2024, 1, 1, 0, 0, 0.5), 2024},
        {local(2024, 1, 1, 0, 0, 1), 2024},
    };
    for (const auto& [at, year] : cases) event(p, at);
    save();
    const ZEFExport result = exportAll(true, false, false);
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(contentsOf(result.files[0]).practiceEvents.size(), cases.size());
    const std::string stamp = "2025_03_03_14_05_09.zef";
    for (const auto& [year, expected] : std::vector<std::pair<int, std::size_t>>{{2023, 4}, {2024, 3}}) {
        // Each year's file sits in the export folder and is named by its year and the export time.
        const fs::path yearFile =
            result.folder / ("{backup}Tickora_PracticeLog_(Year_" + std::to_string(year) + ")_" + stamp);
        ASSERT_TRUE(fs::exists(yearFile)) << yearFile;
        EXPECT_EQ(contentsOf(yearFile).practiceEvents.size(), expected) << year;
    }
    // A year runs from its own first instant up to the next year's first instant, which belongs to
    // the next year.
    EXPECT_EQ(ZEFExporter::yearBounds(2024).first, local(2024, 1, 1, 0, 0, 0));
    EXPECT_EQ(ZEFExporter::yearBounds(2024).second, local(2025, 1, 1, 0, 0, 0));
}

// Two exports started in the same second give files of the same name, so each must land in its own
// folder.
TEST_F(ZEFExporterTest, TwoExportsInTheSameSecondWriteIntoFoldersOfTheirOwn) {
    ScopedCurrentDate now(local(2025, 3, 3, 14, 5, 9));
    preset("Scales");
    save();
    std::vector<ZEFExport> results;
    for (int i = 0; i < 2; ++i)
        ZEFExporter::zipWithPersistentContainerWithPracticeEvents(
            false, true, false, Date::distantPast(), Date::distantFuture(),
            [&](const ZEFExport& r) { results.push_back(r); });
    // The completions can arrive later, so the queue is pumped until both have been delivered.
    ASSERT_TRUE(pumpUntil([&] { return results.size() == 2; }));
    ASSERT_EQ(results[0].files.size(), 1u);
    ASSERT_EQ(results[1].files.size(), 1u);
    EXPECT_EQ(results[0].files[0].filename(), results[1].files[0].filename());
    EXPECT_NE(results[0].folder, results[1].folder);
    for (const auto& r : results) {
        EXPECT_EQ(r.folder.parent_path(), Paths::temporary());
        // Each export folder lies under the temporary path and is open to its owner alone.
        EXPECT_EQ(fs::status(r.folder).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_FALSE(readAll(r.files[0]).empty());
    }
}

// A plain file in the temporary folder's place stops every write: the export reports an exporter
// error and lists no files.
TEST_F(ZEFExporterTest, AnExportThatCannotWriteItsFilesFailsAndHandsNothingOn) {
    preset("Scales");
    save();
    // A file where the temporary folder belongs: nothing can be written under it.
    const fs::path temporary = Paths::temporary();
    fs::remove_all(temporary);
    { std::ofstream(temporary) << "in the way"; }
    const ZEFExport result = exportAll();
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->domain, kZEFExporterErrorDomain);
    EXPECT_TRUE(result.files.empty());
    // Removes the blocking file so the temporary path is free again.
    fs::remove(temporary);
}

// A full backup copies one file, named with this device and holding the events, into the folder,
// and leaves no entry beginning with "export-" in the temporary folder.
TEST_F(ZEFExporterTest, AFullBackupCopiesTheMixIntoTheFolderAndClearsItsTemporaryFiles) {
    auto p = preset("Scales");
    playlist("Gig", 1);
    event(p, local(2024, 5, 1, 10, 0, 0));
    save();
    const fs::path folder = dir->path() / "Backups";
    fs::create_directories(folder);
    const Status status = backupInto(folder);
    ASSERT_TRUE(status.ok()) << status.error().localizedDescription;
    std::vector<fs::path> copied;
    for (const auto& entry : fs::directory_iterator(folder)) copied.push_back(entry.path());
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(BackupFileName::getBackupDeviceFromFileName(copied[0].filename().string()),
              std::string(kDevice));
    EXPECT_FALSE(contentsOf(copied[0]).practiceEvents.empty());
    for (const auto& entry : fs::directory_iterator(Paths::temporary()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("export-")) << entry.path();
}

// A backup that cannot be saved says so: the completion carries the reason.
TEST_F(ZEFExporterTest, ABackupIntoAFolderItCannotWriteFailsWithTheReason) {
    preset("Scales");
    save();
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path& root)> make;
    };
    const std::vector<Case> cases = {
        {"a file in the folder's place",
         [](const fs::path& root) {
             std::ofstream(root / "notAFolder") << "x";
             return root / "notAFolder";
         }},
        {"a folder that is not there", [](const fs::path& root) { return root / "missing" / "Backups"; }},
        {"a read-only folder",
         [](const fs::path& root) {
             fs::create_directories(root / "readOnly");
             // Read and enter for the owner only: the folder can be listed, but no file can be
             // created in it.
             fs::permissions(root / "readOnly", fs::perms::owner_read | fs::perms::owner_exec);
             return root / "readOnly";
         }},
    };
    for (const Case& c : cases) {
        if (std::string(c.what) == "a read-only folder" && ::geteuid() == 0) continue;  // root writes anyway
        const Status status = backupInto(c.make(dir->path()));
        ASSERT_FALSE(status.ok()) << c.what;
        EXPECT_EQ(status.error().domain, kZEFExporterErrorDomain) << c.what;
        EXPECT_EQ(status.error().code, ZEFExporter::kCopyFailed) << c.what;
        EXPECT_NE(status.error().localizedDescription.find("could not be saved"), std::string::npos)
            << c.what;
    }
}

// The page over the real exporter: a backup that cannot be saved is shown as a
// failure and leaves the last-backup date as it was; one that can is stamped.
TEST_F(ZEFExporterTest, ThePageStampsTheDateOnlyForABackupThatWasSaved) {
    preset("Scales");
    save();
    CloudDrive::setBackend(std::make_shared<ScriptedCloudDrive>(dir->path() / "cloud"));
    const fs::path documents = dir->path() / "docs";
    fs::create_directories(documents);
    // A file where the device store's Backups folder belongs, so the copy has nowhere to go.
    std::ofstream(documents / "Backups") << "a file where the folder belongs";
    auto model = std::make_shared<BackupPageModel>(BackupPageModel::defaultPort(),
                                                   std::make_shared<LocalBackupFileStore>(documents),
                                                   std::make_shared<iCloudBackupFileStore>());
    model->setShowiCloudStore(false);
    model->createBackup();
    ASSERT_TRUE(pumpUntil([&] { return !model->isBackupInProgress(); }));
    ASSERT_TRUE(model->alert().has_value());
    EXPECT_EQ(model->alert()->title, "Backup Failed");
    EXPECT_FALSE(UserDefaultsDates::getDateKeyLastSet(kDefault_dateLastBackupAll).has_value());

    model->alert = std::nullopt;
    model->setShowiCloudStore(true);
    model->createBackup();
    ASSERT_TRUE(pumpUntil([&] { return !model->isBackupInProgress(); }));
    EXPECT_FALSE(model->alert().has_value());
    EXPECT_TRUE(UserDefaultsDates::getDateKeyLastSet(kDefault_dateLastBackupAll).has_value());
    EXPECT_EQ(model->iCloudStore().files().size(), 1u);
    // The model is released before the backend is cleared.
    model.reset();
    CloudDrive::setBackend(nullptr);
}

}  // namespace
}  // namespace tickora::testing
