// The backup page's rules over a scripted cloud drive and fake exporter and
// import queue: rows while a cloud file arrives, the download notice in virtual
// time, a restore that asks first and hands over the bytes, the page without a
// cloud drive, and a backup whose failure is shown and stamps nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "app/shell/MenuViewModel.h"
#include "backup/BackupPageModel.h"
#include "exchange/files/CloudDrive.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

// A file name that carries a date, three counts and a device; the device matches what makeModel's
// port reports as this device, so its rows read "This Device" and its date and counts appear in
// the texts checked below.
constexpr const char* kBackup =
    "{backup}Tickora-_2025_03_03_14_05_09-_PR-120_PL-8_PRA-950-_Studio Desk-9F3C-_.zef";

// One call to the port's importArchiveData, kept with all three arguments so the restore test can
// check the bytes, the action and the source.
struct Imported {
    Data bytes;
    std::uint64_t action = 0;
    TKDataSourceOrDestination source = TKDataSourceOrDestination::notSet;
};

// Gives each test a fresh temporary root, a manually driven main queue and a scripted cloud drive
// rooted at dir/cloud. TearDown releases the model first, then clears the backend and the path
// root, the reverse of the order SetUp sets them up.
class BackupPageModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The queue is installed before anything can post work to it, and the drive becomes the
        // backend before makeModel builds the stores over it.
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        drive = std::make_shared<ScriptedCloudDrive>(dir.path() / "cloud");
        CloudDrive::setBackend(drive);
    }
    void TearDown() override {
        model.reset();
        CloudDrive::setBackend(nullptr);
        Paths::setRootForTesting({});
    }
    // The folder the cloud store lists under the scripted drive, the same path the store tests
    // expect as its base.
    fs::path cloudFolder() const { return dir.path() / "cloud" / "Documents" / "Backups"; }

    // Builds the port from recorders. createBackup never finishes by itself: it keeps its
    // completion in backupDone so the test decides between success and failure. readFile reads
    // real bytes and returns an error when the file cannot be opened, which the removed-file case
    // relies on. startDownloading records the path and succeeds, and dismiss only counts its
    // calls.
    void makeModel() {
        BackupPageModel::Port port;
        port.createBackup = [this](const fs::path& folder, std::function<void(const Status&)> done) {
            backupFolders.push_back(folder);
            backupDone = std::move(done);
        };
        port.readFile = [](const fs::path& file) -> Result<Data> {
            std::ifstream in(file, std::ios::binary);
            if (!in) return Error("test", 1, "The file is gone");
            return Data(std::istreambuf_iterator<char>(in), {});
        };
        port.importArchiveData = [this](const Data& bytes, std::uint64_t action,
                                        TKDataSourceOrDestination source) {
            imports.push_back({bytes, action, source});
        };
        port.startDownloading = [this](const fs::path& file) {
            downloads.push_back(file);
            return Status();
        };
        port.writeToLogFile = [this](const std::string& line) { logLines.push_back(line); };
        port.stampNowForKey = [this](const std::string& key) { stamps.push_back(key); };
        port.thisDevice = [] { return std::string("Studio Desk-9F3C"); };
        port.dismiss = [this] { ++dismissed; };
        model = std::make_shared<BackupPageModel>(port, std::make_shared<LocalBackupFileStore>(),
                                                  std::make_shared<iCloudBackupFileStore>());
        // Runs the work queued while the stores were built, such as the cloud query's first
        // gathering, so both lists are filled before the page appears.
        queue->runPending();
        model->pageAppeared();
    }

    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<ScriptedCloudDrive> drive;
    std::shared_ptr<BackupPageModel> model;
    std::vector<fs::path> backupFolders;
    // The completion held from the last createBackup; calling it ends that backup with the given
    // status.
    std::function<void(const Status&)> backupDone;
    std::vector<Imported> imports;
    std::vector<fs::path> downloads;
    std::vector<std::string> logLines;
    std::vector<std::string> stamps;
    int dismissed = 0;
};

// A file at 37.5 percent. Its share is shown and badged, while tapping it selects nothing and
// starts no progress, and deleting it leaves the file on disk.
TEST_F(BackupPageModelTest, ACloudBackupOnItsWayShowsItsShareAndCannotBeChosenOrDeleted) {
    fs::create_directories(cloudFolder());
    std::ofstream(cloudFolder() / kBackup) << "zef";
    drive->setPending(cloudFolder() / kBackup, 37.5);
    makeModel();
    ASSERT_TRUE(model->showiCloudStore());
    ASSERT_EQ(model->iCloudStore().files().size(), 1u);
    const BackupFileInfo arriving = model->iCloudStore().files()[0];
    // 37.5 reads as "37%": the share is cut down rather than rounded, as 99.9 giving "99%" below
    // also shows.
    EXPECT_EQ(BackupPageModel::rowPercentText(arriving), "37%");
    EXPECT_EQ(BackupPageModel::rowBadgeSymbol(arriving), "icloud.and.arrow.down.fill");
    EXPECT_FALSE(BackupPageModel::canDelete(arriving));
    // The device label comes from the file name matched against this device, followed by the size.
    EXPECT_EQ(model->rowDeviceText(arriving), "This Device, " + arriving.backupSize);
    model->backupTapped(arriving);
    EXPECT_FALSE(model->selectedFile().has_value());
    EXPECT_FALSE(model->isShowingDownloadProgress());
    model->deleteFromList(arriving);
    EXPECT_TRUE(fs::exists(arriving.url));

    // The row texts of each share.
    const std::vector<std::tuple<double, std::string, std::string>> shares = {
        {0, "", "icloud.and.arrow.down"},
        {0.5, "0%", "icloud.and.arrow.down.fill"},
        {99.9, "99%", "icloud.and.arrow.down.fill"},
        {100, "", ""},
    };
    // 0 shows no number with the outline badge, anything above 0 and below 100 shows the cut-down
    // number with the filled badge, and 100 shows neither.
    for (const auto& [percent, text, symbol] : shares) {
        BackupFileInfo info = arriving;
        info.percentDownloaded = percent;
        EXPECT_EQ(BackupPageModel::rowPercentText(info), text) << percent;
        EXPECT_EQ(BackupPageModel::rowBadgeSymbol(info), symbol) << percent;
    }
}

// A file not yet fetched is asked for by its path, and the notice stays from 1.49 seconds into the
// wait but is gone by 1.51, so it lasts about one and a half seconds.
TEST_F(BackupPageModelTest, TappingABackupNotYetFetchedAsksForItAndShowsDownloadingForOneAndAHalfSeconds) {
    fs::create_directories(cloudFolder());
    std::ofstream(cloudFolder() / kBackup) << "zef";
    drive->setPending(cloudFolder() / kBackup, 0);
    makeModel();
    const BackupFileInfo remote = model->iCloudStore().files().at(0);
    EXPECT_EQ(BackupPageModel::rowPercentText(remote), "");
    // Gives the page a selection before the cloud tap, so the next checks show that the tap takes
    // it away.
    model->localBackupTapped(remote);  // a selection that the tap clears
    model->cloudBackupTapped(remote);
    EXPECT_EQ(downloads, std::vector<fs::path>{remote.url});
    EXPECT_FALSE(model->selectedFile().has_value());
    EXPECT_TRUE(model->isOverlayShown());
    EXPECT_EQ(model->overlayText(), "Downloading...");
    // The time moves only when the test advances the manual queue, so both checks fall just before
    // and just after the notice ends.
    queue->advance(1.49);
    EXPECT_TRUE(model->isShowingDownloadProgress());
    queue->advance(0.02);
    EXPECT_FALSE(model->isShowingDownloadProgress());
}

TEST_F(BackupPageModelTest, ARestoreAsksFirstThenHandsTheBytesToTheImportQueueAsABackup) {
    makeModel();
    // Switches to the device store, where the test writes its file.
    model->setShowiCloudStore(false);
    const fs::path file = *model->localStore().baseURL() / kBackup;
    std::ofstream(file) << "the backup's bytes";
    // The file is written after the model was built, so the store is refreshed before its first
    // row is tapped.
    model->localStore().refresh();
    model->backupTapped(model->localStore().files().at(0));
    ASSERT_TRUE(model->selectedFile().has_value());
    // The counts come from the file name and the device line from matching this device.
    EXPECT_EQ(model->selectedDescription(),
              "120 Presets, 8 Playlists, 950 Practice Events\nCreated on: This Device");

    // Importing only asks for confirmation: nothing reaches the import queue yet.
    model->importSelectedBackup();
    EXPECT_TRUE(model->showRestoreConfirmation());
    EXPECT_TRUE(imports.empty());
    // The message is the file's date, the counts, a blank line and the fixed warning.
    EXPECT_EQ(model->restoreMessage(),
              std::string("Mon Mar 03 2025, 14:05\n120 Presets, 8 Playlists, 950 Practice "
                          "Events\n\n") +
                  BackupPageModel::kRestoreWarning);
    model->cancelRestore();
    EXPECT_FALSE(model->showRestoreConfirmation());
    EXPECT_TRUE(imports.empty());
    EXPECT_EQ(dismissed, 0);

    model->importSelectedBackup();
    // Confirming reads the file through readFile, hands its bytes over with action 1 and the
    // backup source, logs one line and dismisses the page once.
    model->confirmRestore();
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_EQ(std::string(imports[0].bytes.begin(), imports[0].bytes.end()), "the backup's bytes");
    EXPECT_EQ(imports[0].action, 1u);
    EXPECT_EQ(imports[0].source, TKDataSourceOrDestination::backup);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(logLines, std::vector<std::string>{"Importing Backup File"});

    // A backup removed meanwhile: the page stays and says why.
    fs::remove(file);
    // With the file gone, readFile fails: nothing is imported, the page stays, and a "Restore
    // Failed" alert says why.
    model->importSelectedBackup();
    model->confirmRestore();
    EXPECT_EQ(imports.size(), 1u);
    EXPECT_EQ(dismissed, 1);
    ASSERT_TRUE(model->alert().has_value());
    EXPECT_EQ(model->alert()->title, "Restore Failed");
}

// Without a drive the page starts on local storage. Choosing the cloud then offers to pick a
// synced folder, disables Create, and turns createBackup into a no-op that never reaches the port.
TEST_F(BackupPageModelTest, WithoutACloudDriveThePageOpensOnLocalStorageAndCannotBackUpToTheCloud) {
    drive->setAvailable(false);
    makeModel();
    EXPECT_FALSE(model->showiCloudStore());
    EXPECT_TRUE(model->isCreateEnabled());
    EXPECT_EQ(model->helpText().symbol, "square.and.arrow.up");
    model->setShowiCloudStore(true);
    EXPECT_EQ(model->cloudOptionLabel(), "Choose Synced Folder\u2026");
    EXPECT_EQ(model->helpText().before,
              "The synced folder is not there any more. Choose a folder to keep backups in.");
    EXPECT_FALSE(model->isCreateEnabled());
    model->createBackup();
    EXPECT_TRUE(backupFolders.empty());
    EXPECT_FALSE(model->isBackupInProgress());
}

// The failure runs first, so the empty stamp list shows that a failed backup stamps nothing; the
// success round then stamps kDefault_dateLastBackupAll exactly once. Both rounds back up into the
// device store's folder.
TEST_F(BackupPageModelTest, OnlyAWholeBackupStampsTheDateAndAFailureIsShown) {
    makeModel();
    model->setShowiCloudStore(false);
    for (const bool succeeds : {false, true}) {
        model->createBackup();
        ASSERT_EQ(backupFolders.back(), *model->localStore().baseURL());
        EXPECT_TRUE(model->isBackupInProgress());
        EXPECT_EQ(model->overlayText(), "Creating Backup...");
        EXPECT_FALSE(model->isCreateEnabled());
        if (succeeds) {
            // The backup file is written before the completion runs, so the list checked
            // afterwards holds one row.
            std::ofstream(*model->localStore().baseURL() / kBackup) << "zef";
            backupDone(Status());
        } else {
            backupDone(
                Error("ZEFExporterError", 6, "The backup could not be saved to \"x\": Permission denied"));
        }
        EXPECT_FALSE(model->isBackupInProgress());
        if (succeeds) {
            EXPECT_EQ(stamps, std::vector<std::string>{kDefault_dateLastBackupAll});
            EXPECT_EQ(model->localStore().files().size(), 1u);
        } else {
            EXPECT_TRUE(stamps.empty());
            ASSERT_TRUE(model->alert().has_value());
            EXPECT_EQ(model->alert()->title, "Backup Failed");
            EXPECT_NE(model->alert()->message.find("Permission denied"), std::string::npos);
            // Clears the alert so the next round starts without one.
            model->alert = std::nullopt;
        }
    }
}

// Stray files sort last, so row 1 is notes.txt: it has no date and no relative text. Deleting the
// dated row asks with its date, then removes the file and the selection and leaves the stray row.
TEST_F(BackupPageModelTest, DeletingAsksWithTheDateThenRemovesTheFileAndTheSelection) {
    makeModel();
    model->setShowiCloudStore(false);
    std::ofstream(*model->localStore().baseURL() / kBackup) << "zef";
    std::ofstream(*model->localStore().baseURL() / "notes.txt") << "x";
    model->localStore().refresh();
    const BackupFileInfo undated = model->localStore().files().at(1);
    EXPECT_EQ(BackupPageModel::rowDateText(undated), "Date Not Available");
    EXPECT_EQ(BackupPageModel::rowRelativeText(undated, Date::now()), "");
    EXPECT_EQ(BackupPageModel::rowDateText(model->localStore().files().at(0)), "Mon Mar 03, 14:05");
    model->localBackupTapped(model->localStore().files().at(0));
    model->deleteTapped();
    EXPECT_TRUE(model->showDeleteConfirmation());
    EXPECT_EQ(model->deleteMessage(), "Delete: Mon Mar 03 2025, 14:05");
    model->deleteSelectedBackup();
    EXPECT_FALSE(model->selectedFile().has_value());
    EXPECT_EQ(model->localStore().files().size(), 1u);
    EXPECT_FALSE(fs::exists(*model->localStore().baseURL() / kBackup));
}

}  // namespace
}  // namespace tickora
