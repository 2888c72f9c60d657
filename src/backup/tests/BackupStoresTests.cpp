// The two folders of backups: what the device folder lists (stray and hidden
// files included or not), what the cloud drive's query lists while files are
// still arriving, the order, and deleting.
#include <gtest/gtest.h>

#include <fstream>

#include "backup/LocalBackupFileStore.h"
#include "backup/iCloudBackupFileStore.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

// One second later than kOlder, so the newest-first order puts it first even though it is written
// after kOlder.
constexpr const char* kNewer =
    "{backup}Tickora-_2025_03_03_14_05_10-_PR-120_PL-8_PRA-950-_Studio Desk-9F3C-_.zef";
constexpr const char* kOlder = "{backup}Tickora-_2025_03_03_14_05_09-_PR-1_PL-0_PRA-0-_Laptop-0000-_.zef";

// Writes exactly the given number of bytes, so the size text can be checked.
void write(const fs::path& file, std::size_t bytes) {
    std::ofstream(file) << std::string(bytes, 'x');
}

// The listed file names in the store's order.
std::vector<std::string> names(const std::vector<BackupFileInfo>& files) {
    std::vector<std::string> out;
    for (const auto& f : files) out.push_back(f.url.filename().string());
    return out;
}

// Installs no cloud drive: the tests that need one install their own, and TearDown clears whatever
// was set.
class BackupStoresTest : public ::testing::Test {
  protected:
    void SetUp() override {
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
    }
    void TearDown() override {
        CloudDrive::setBackend(nullptr);
        Paths::setRootForTesting({});
    }
    std::shared_ptr<ManualMainQueue> queue;
    TemporaryDirectory dir;
};

// An empty store creates its folder under the documents path. Once filled, the dot-file is left
// out and the two backups come newest first, ahead of the stray notes.txt.
TEST_F(BackupStoresTest, TheDeviceFolderListsEveryVisibleFileNewestFirstAndStrayFilesLast) {
    LocalBackupFileStore empty;
    ASSERT_TRUE(empty.baseURL().has_value());
    EXPECT_EQ(*empty.baseURL(), Paths::documents() / "Backups");
    EXPECT_TRUE(fs::is_directory(*empty.baseURL()));
    EXPECT_TRUE(empty.files().empty());

    const fs::path folder = *empty.baseURL();
    write(folder / kOlder, 10);
    write(folder / "notes.txt", 3);
    write(folder / kNewer, 2500);
    write(folder / ".hidden.zef", 1);
    LocalBackupFileStore store;
    EXPECT_EQ(names(store.files()), (std::vector<std::string>{kNewer, kOlder, "notes.txt"}));
    const BackupFileInfo& newest = store.files()[0];
    EXPECT_EQ(newest.contentsDescription, "120 Presets, 8 Playlists, 950 Practice Events");
    EXPECT_EQ(newest.deviceID, "Studio Desk-9F3C");
    EXPECT_EQ(newest.percentDownloaded, 100);
    // 2500 bytes read as "3 KB".
    EXPECT_EQ(newest.backupSize, "3 KB");
    const BackupFileInfo& stray = store.files()[2];
    EXPECT_EQ(stray.contentsDescription, "Unknown contents");
    // A name that cannot be parsed gets the distant past as its date, which counts as no valid
    // date.
    EXPECT_EQ(stray.date, Date::distantPast());
    EXPECT_FALSE(stray.hasValidDate());
    EXPECT_EQ(stray.deviceID, "");

    // Deleting removes the file from disk and its record from the list.
    store.deleteFile(stray);
    EXPECT_EQ(names(store.files()), (std::vector<std::string>{kNewer, kOlder}));
    EXPECT_FALSE(fs::exists(folder / "notes.txt"));
}

// The cloud folder lies under the drive's root. A pending file lists its share, and a fetched file
// lists 100.
TEST_F(BackupStoresTest, TheCloudStoreListsArrivingFilesWithTheirShareAndDropsItemsWithout) {
    auto drive = std::make_shared<ScriptedCloudDrive>(dir.path() / "cloud");
    CloudDrive::setBackend(drive);
    iCloudBackupFileStore store;
    ASSERT_TRUE(store.isAvailable());
    const fs::path folder = dir.path() / "cloud" / "Documents" / "Backups";
    EXPECT_EQ(store.baseURL(), folder);
    write(folder / kNewer, 4);
    write(folder / kOlder, 4);
    drive->setPending(folder / kNewer, 37.5);
    queue->runPending();  // the query's first gathering
    ASSERT_EQ(names(store.files()), (std::vector<std::string>{kNewer, kOlder}));
    EXPECT_EQ(store.files()[0].percentDownloaded, 37.5);
    EXPECT_EQ(store.files()[1].percentDownloaded, 100);

    // Deleting takes the record out at once, before the query notices.
    const BackupFileInfo older = store.files()[1];
    store.deleteFile(older);
    EXPECT_EQ(names(store.files()), std::vector<std::string>{kNewer});
    EXPECT_FALSE(fs::exists(older.url));
    // A refresh after the delete does not bring the record back.
    store.refresh();
    EXPECT_EQ(names(store.files()), std::vector<std::string>{kNewer});
}

// With the drive switched off, the store has no folder and lists nothing, even after the queue has
// run.
TEST_F(BackupStoresTest, WithoutACloudDriveTheStoreIsUnavailableAndEmpty) {
    auto drive = std::make_shared<ScriptedCloudDrive>(dir.path() / "cloud");
    drive->setAvailable(false);
    CloudDrive::setBackend(drive);
    iCloudBackupFileStore store;
    queue->runPending();
    EXPECT_FALSE(store.isAvailable());
    EXPECT_FALSE(store.baseURL().has_value());
    EXPECT_TRUE(store.files().empty());
}

// A device ID equal to this device's reads "This Device". Any other reads as the text before the
// first dash, so "My-Laptop-12AB" gives "My". An empty ID, or one that starts with a dash, reads
// "Unknown Device", and an ID without a dash is shown whole.
TEST(BackupFileInfoTest, DeviceLabelsAndEquality) {
    const std::string me = "Studio Desk-9F3C";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Studio Desk-9F3C", "This Device"}, {"Laptop-12AB", "Laptop"}, {"My-Laptop-12AB", "My"},
        {"-12AB", "Unknown Device"},         {"", "Unknown Device"},    {"Tablet", "Tablet"},
    };
    for (const auto& [deviceID, label] : cases) {
        BackupFileInfo info;
        info.deviceID = deviceID;
        info.contentsDescription = "Unknown contents";
        EXPECT_EQ(info.deviceDisplayName(me), label) << deviceID;
        EXPECT_EQ(info.backupDescription(me), "Unknown contents\nCreated on: " + label);
    }
    BackupFileInfo a = BackupFileInfo::fromFileName(kNewer, 100, "1 KB");
    BackupFileInfo b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<BackupFileInfo>{}(a), std::hash<BackupFileInfo>{}(b));
    // The share takes part in equality, so a copy whose share differs is no longer equal.
    b.percentDownloaded = 99.9;
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace tickora
