// Attachment storage on real folders in a temporary data tree, with the cloud
// drive's stand-in folder or a drive whose files can be kept waiting.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "exchange/attachments/FilePicker.h"
#include "exchange/files/CloudDrive.h"
#include "exchange/files/FileCopyError.h"
#include "exchange/files/ZipHelpers.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is closed and flushed before the next statement reads it.
void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Reads the whole file as bytes; a file that can't be opened gives "".
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class FilePickerTest : public ::testing::Test {
  protected:
    // The data root goes first so every folder lands in the temporary tree. The scripted drive,
    // rooted at root/cloud, then replaces the real cloud backend.
    void SetUp() override {
        Paths::setRootForTesting(root.path());
        main = ManualMainQueue::install();
        UserDefaults::resetForTesting();
        drive = std::make_shared<ScriptedCloudDrive>(root.path() / "cloud");
        CloudDrive::setBackend(drive);
        source = root.path() / "Chart.pdf";
        write(source, "pdf");
    }
    // Undoes every global backend and root so the next test starts clean.
    void TearDown() override {
        CloudDrive::setBackend(nullptr);
        FilePicker::setFolderOpener(nullptr);
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    // Dereferences the optional, so these are only called while that folder can be had.
    fs::path cloud() { return *FilePicker::iCloudFileAttachmentsDir(); }
    fs::path local() { return *FilePicker::localFileAttachmentsDir(); }

    TemporaryDirectory root;
    std::shared_ptr<ManualMainQueue> main;
    std::shared_ptr<ScriptedCloudDrive> drive;
    fs::path source;
};

TEST_F(FilePickerTest, StoringNamesTheFileForThePresetCloudFirst) {
    struct Case {
        std::string presetName;
        std::string sourceName;
        bool cloudThere;
        std::string pattern;
    };
    // Expected names are "z_", the preset name without ":", "/" or line breaks, "_", a
    // 36-character uppercase hex UUID and the source's extension. "Groove: A/B" gives "Groove AB".
    // README has no extension, so the name ends in a bare dot. The 300 x's are shortened to keep
    // the name under 255.
    const Case cases[] = {
        {"Groove: A/B", "Chart.pdf", true, "z_Groove AB_[0-9A-F-]{36}\\.pdf"},
        {"", "Chart.pdf", true, "z__[0-9A-F-]{36}\\.pdf"},
        {":/\n", "Chart.pdf", false, "z__[0-9A-F-]{36}\\.pdf"},
        {"Notes", "README", false, "z_Notes_[0-9A-F-]{36}\\."},
        {std::string(300, 'x'), "Chart.pdf", true, "z_x+_[0-9A-F-]{36}\\.pdf"},
    };
    for (const auto& c : cases) {
        // The drive's availability decides which folder receives the file.
        drive->setAvailable(c.cloudThere);
        const fs::path from = root.path() / c.sourceName;
        write(from, "data");
        const auto name = FilePicker::saveToAppropriatePlace(from, c.presetName);
        ASSERT_TRUE(name.ok()) << c.presetName;
        EXPECT_TRUE(std::regex_match(*name, std::regex(c.pattern))) << *name;
        EXPECT_LT(name->size(), 255u);
        const fs::path folder =
            c.cloudThere ? root.path() / "cloud" / "Documents" / "Attached_Files" : local();
        EXPECT_EQ(read(folder / *name), "data") << *name;
    }

    // Neither folder: nothing stored, both reasons in the message.
    drive->setAvailable(false);
    fs::remove_all(local());
    // A plain file where the local folder belongs makes that folder impossible to create.
    write(Paths::applicationSupport() / "Attached_Files", "a file where the folder goes");
    const auto failed = FilePicker::saveToAppropriatePlace(source, "X");
    ASSERT_FALSE(failed.ok());
    const std::string message = FileCopyError::messageOf(failed.error());
    // Both failures are joined into one message, cloud first.
    EXPECT_EQ(message, "iCloud error: iCloud not available:local error: Could not create local subdir");
}

TEST_F(FilePickerTest, LookupPrefersTheDeviceAndPreviewsFallBackToPlaceholders) {
    write(cloud() / "z_both.pdf", "cloud");
    write(local() / "z_both.pdf", "local");
    write(cloud() / "z_waiting.pdf", "partial");
    // The cloud copy is marked as not yet downloaded.
    drive->setPending(cloud() / "z_waiting.pdf", 37.5);
    fs::create_directories(root.path() / ".ssh");
    write(root.path() / ".ssh" / "id_rsa", "secret");
    // A link in the folder to a file outside is not an attachment.
    fs::create_symlink(root.path() / ".ssh" / "id_rsa", local() / "z_link.pdf");

    // A name in both folders resolves to the device copy.
    EXPECT_EQ(read(*FilePicker::getURLForFilename("z_both.pdf")), "local");
    EXPECT_EQ(FilePicker::getQuicklookURLForFilename("z_waiting.pdf").filename(), "fileNotDownloaded.pdf");
    // Previewing the waiting file asks the drive to download it once.
    EXPECT_EQ(drive->downloadRequests().size(), 1u);
    // An unknown name, names climbing out with "..", a link to a file outside, and an empty name
    // all show the not-found placeholder, itself a real PDF resource.
    for (const char* name : {"z_gone.pdf", "../../.ssh/id_rsa", "../../../.ssh/id_rsa", "z_link.pdf", ""}) {
        const fs::path preview = FilePicker::getQuicklookURLForFilename(name);
        EXPECT_EQ(preview.filename(), "fileNotFound.pdf") << name;
        EXPECT_EQ(read(preview).substr(0, 5), "%PDF-") << name;
    }
    drive->finishDownloading(cloud() / "z_waiting.pdf");
    fs::path delivered;
    // Once downloading has finished, the callback form delivers the file itself.
    FilePicker::getQuicklookURLForFileName("z_waiting.pdf", [&](const fs::path& url) { delivered = url; });
    EXPECT_EQ(read(delivered), "partial");
}

TEST_F(FilePickerTest, TheReportSummarisesEachFolderThereIs) {
    for (const char* name : {"z_a.pdf", "z_b.pdf", "z_c.pdf"})
        write(cloud() / name, std::string(400'000, 'x'));
    // Called for its effect: the On Device folder then appears in the report with 0 files.
    local();
    // 3 × 400,000 bytes = 1,200,000, shown as "1.2 MB". An empty folder reads "Zero KB", and the
    // sections are separated by "---".
    EXPECT_EQ(FilePicker::fileReport(), "\nSynced Folder\n3 files, 1.2 MB\n---\nOn Device\n0 files, Zero KB");
    const auto alert = FilePicker::fileReportAlert();
    EXPECT_EQ(alert.title, "Attached Files");
    EXPECT_TRUE(alert.offersViewICloudFolder);

    fs::path opened;
    // The opener is replaced so no real window opens; returning true reports success.
    FilePicker::setFolderOpener([&](const fs::path& folder) {
        opened = folder;
        return true;
    });
    EXPECT_TRUE(FilePicker::viewICloudFolder());
    EXPECT_EQ(opened, cloud());

    drive->setAvailable(false);
    fs::remove_all(local());
    write(Paths::applicationSupport() / "Attached_Files", "not a folder");
    // With neither folder the report is empty, no folder is offered, and viewing it fails.
    EXPECT_EQ(FilePicker::fileReport(), "");
    EXPECT_FALSE(FilePicker::fileReportAlert().offersViewICloudFolder);
    EXPECT_FALSE(FilePicker::viewICloudFolder());
}

TEST_F(FilePickerTest, DeviceFilesMoveOnceTheCloudFolderHoldsSomething) {
    write(local() / "z_1.pdf", "1");
    write(local() / "z_2.pdf", "2");
    fs::create_directories(local() / "z_folder");
    fs::create_symlink(root.path() / "Chart.pdf", local() / "z_link.pdf");
    cloud();

    FilePicker::checkForLocalAttachmentsThatShouldBeMoved();  // empty cloud folder: nothing moves
    EXPECT_TRUE(fs::exists(local() / "z_1.pdf"));

    // The ReadMe is the something that lets the move begin.
    FilePicker::addReadMeWithOverwriteExisting(false);
    ASSERT_TRUE(fs::exists(cloud() / "_ReadMe.txt"));
    FilePicker::checkForLocalAttachmentsThatShouldBeMoved();
    EXPECT_EQ(read(cloud() / "z_1.pdf"), "1");
    EXPECT_EQ(read(cloud() / "z_2.pdf"), "2");
    EXPECT_FALSE(fs::exists(local() / "z_1.pdf"));
    // Folders and links are never moved.
    EXPECT_TRUE(fs::is_directory(local() / "z_folder"));
    EXPECT_TRUE(fs::is_symlink(local() / "z_link.pdf"));
    // Moving leaves the link in place rather than copying its target to the cloud.
    EXPECT_FALSE(fs::exists(cloud() / "z_link.pdf"));

    // A name taken in the cloud stops the run there; the rest stays on the device.
    write(local() / "z_1.pdf", "new 1");
    write(local() / "z_3.pdf", "3");
    FilePicker::checkForLocalAttachmentsThatShouldBeMoved();
    // The cloud copy is not overwritten by the newer device file.
    EXPECT_EQ(read(cloud() / "z_1.pdf"), "1");
    EXPECT_EQ(read(local() / "z_1.pdf"), "new 1");
    EXPECT_TRUE(fs::exists(local() / "z_3.pdf"));
}

TEST_F(FilePickerTest, TheReadMeIsReplacedOnlyWhenAsked) {
    write(cloud() / "_ReadMe.txt", "edited");
    FilePicker::addReadMeWithOverwriteExisting(false);
    EXPECT_EQ(read(cloud() / "_ReadMe.txt"), "edited");
    FilePicker::addReadMeWithOverwriteExisting(true);
    // Overwriting copies the bundled ReadMe resource.
    EXPECT_EQ(read(cloud() / "_ReadMe.txt"), read(FilePicker::resourceURL("_ReadMe", "txt")));

    drive->setAvailable(false);
    FilePicker::addReadMeWithOverwriteExisting(true);  // no cloud folder: nothing happens
    // Without a cloud folder, the ReadMe is not written to the device folder either.
    EXPECT_FALSE(fs::exists(local() / "_ReadMe.txt"));
}

TEST_F(FilePickerTest, AttachmentsOfALibraryFileGoToTheFolderInUse) {
    write(root.path() / "z_new.pdf", "new");
    write(root.path() / "z_kept.pdf", "theirs");
    const auto zip = ZipHelpers::zip({root.path() / "z_new.pdf", root.path() / "z_kept.pdf"});
    ASSERT_TRUE(zip);
    // A file already in the cloud folder keeps its contents; the archive's copy is skipped.
    write(cloud() / "z_kept.pdf", "mine");
    FilePicker::saveFilesFromZippedData(*zip);
    EXPECT_EQ(read(cloud() / "z_new.pdf"), "new");
    EXPECT_EQ(read(cloud() / "z_kept.pdf"), "mine");

    drive->setAvailable(false);
    FilePicker::saveFilesFromZippedData(*zip);
    // With the cloud off, the archive unpacks into the device folder.
    EXPECT_EQ(read(local() / "z_new.pdf"), "new");

    DevLogCapture log;
    // Bytes that are no archive only log the failure.
    FilePicker::saveFilesFromZippedData(Data{'b', 'a', 'd'});
    EXPECT_TRUE(log.contains("ERROR: Failed to extract zip archive"));
}

TEST_F(FilePickerTest, UnusedNamesAndTheCloudSettingToggle) {
    // Names in the existing list are dropped, duplicates included ("b" twice). The rest keep their
    // order.
    EXPECT_EQ(FilePicker::getNonUsedFilesWithExistingFiles({"a", "b", "c", "b"}, {"b"}),
              (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(FilePicker::getNonUsedFilesWithExistingFiles({"a"}, {}), (std::vector<std::string>{"a"}));
    auto& defaults = UserDefaults::standardUserDefaults();
    const bool before = defaults.boolForKey(FilePicker::iCloudKey());
    // Each toggle flips the stored setting, so two toggles restore it.
    FilePicker::toggleICloud();
    EXPECT_NE(defaults.boolForKey(FilePicker::iCloudKey()), before);
    FilePicker::toggleICloud();
    EXPECT_EQ(defaults.boolForKey(FilePicker::iCloudKey()), before);
}

}  // namespace
}  // namespace tickora
