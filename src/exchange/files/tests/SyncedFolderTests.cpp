// The synced folder the user chooses: which folders are taken, what the drive
// then offers, and the old stand-in folder's files brought to this machine's
// folders without replacing anything.
#include <gtest/gtest.h>

#include <fstream>

#include "TestArchives.h"
#include "exchange/files/CloudDrive.h"
#include "exchange/files/SyncedFolder.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;
using testdata::readText;

// The parent folders are made first, so a file can be written at any depth under the test's home.
void putFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    testdata::writeText(file, text);
}

// Program data is rooted under the test's temporary home and the drive backend is cleared, so the
// drive answers only from the chosen synced folder. TearDown undoes the root and the defaults.
class SyncedFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UserDefaults::resetForTesting();
        Paths::setRootForTesting(home.path() / "data");
        CloudDrive::setBackend(nullptr);
    }
    void TearDown() override {
        Paths::setRootForTesting({});
        UserDefaults::resetForTesting();
    }
    TemporaryDirectory home;
};

// With nothing chosen, nothing is offered, and the display name falls back to "Synced Folder".
TEST_F(SyncedFolderTest, OnlyAWritableFolderOutsideTheProgramsDataIsTakenAndTheDriveFollowsIt) {
    EXPECT_FALSE(CloudDrive::isAvailable());
    EXPECT_FALSE(CloudDrive::documents());
    EXPECT_EQ(SyncedFolder::displayName(), "Synced Folder");

    putFile(home.path() / "file.txt", "x");
    fs::create_directories(Paths::root() / "Documents");
    // A folder is refused when it is relative, missing or a file, when it lies inside the
    // program's data, or when it holds that data, as home holds home/data.
    const struct {
        fs::path folder;
        const char* why;
    } refused[] = {
        {"Dropbox", "a relative path"},
        {home.path() / "missing", "no such folder"},
        {home.path() / "file.txt", "a file"},
        {Paths::root() / "Documents", "inside the program's data"},
        {home.path(), "holding the program's data"},
    };
    // A refused choice must also leave no folder chosen.
    for (const auto& c : refused) {
        EXPECT_FALSE(SyncedFolder::choose(c.folder).ok()) << c.why;
        EXPECT_FALSE(SyncedFolder::chosen()) << c.why;
    }

    const fs::path synced = home.path() / "Sync" / "Music Backups";
    fs::create_directories(synced);
    ASSERT_TRUE(SyncedFolder::choose(synced).ok());
    EXPECT_EQ(SyncedFolder::chosen(), synced);
    EXPECT_EQ(SyncedFolder::displayName(), "Music Backups");
    EXPECT_EQ(CloudDrive::documents(), synced);
    // Items in a plain local folder are reported as fully downloaded.
    EXPECT_EQ(CloudDrive::statusOfItem(synced / "Backups" / "a.zef")->percentDownloaded, 100);

    // A folder that went away (an unplugged disk) is not offered, and comes back with it.
    fs::rename(synced, home.path() / "away");
    EXPECT_FALSE(CloudDrive::isAvailable());
    fs::rename(home.path() / "away", synced);
    EXPECT_TRUE(CloudDrive::isAvailable());
    // Forgetting the choice takes the drive away even though the folder is still there.
    SyncedFolder::forget();
    EXPECT_FALSE(CloudDrive::isAvailable());
}

TEST_F(SyncedFolderTest, TheOldStandInsFilesComeToThisMachinesFoldersKeepingWhatIsThere) {
    const fs::path old = Paths::root() / "CloudDrive" / "Documents";
    putFile(old / "Attached_Files" / "z_Chart.pdf", "chart");
    putFile(old / "Attached_Files" / "z_Taken.pdf", "old copy");
    putFile(old / "Backups" / "{backup}Tickora_Presets_2025.zef", "backup");
    const fs::path attachments = home.path() / "local" / "Attached_Files";
    const fs::path backups = home.path() / "local" / "Backups";
    putFile(attachments / "z_Taken.pdf", "newer copy");

    SyncedFolder::moveFilesOfTheOldStandIn(attachments, backups);
    EXPECT_EQ(readText(attachments / "z_Chart.pdf"), "chart");
    EXPECT_EQ(readText(attachments / "z_Taken.pdf"), "newer copy");
    EXPECT_EQ(readText(old / "Attached_Files" / "z_Taken.pdf"), "old copy");
    EXPECT_EQ(readText(backups / "{backup}Tickora_Presets_2025.zef"), "backup");
    EXPECT_FALSE(fs::exists(old / "Attached_Files" / "z_Chart.pdf"));
}

}  // namespace
}  // namespace tickora
