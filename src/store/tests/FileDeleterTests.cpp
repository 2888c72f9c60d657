// Attachment clean-up: only unnamed files of the picker's own inside the two
// attachment folders go; names from records never leave a folder, links are
// never followed, and the log lists what goes before anything goes.
#include <fstream>

#include "EntitiesFixture.h"
#include "store/FileDeleter.h"
#include "store/StoreServices.h"

namespace tickora::testing {
namespace {

namespace fs = std::filesystem;

void writeAttachmentFile(const fs::path& path, const std::string& text = "data") {
    std::ofstream(path) << text;
}

class FileDeleterTest : public EntitiesFixture {
  protected:
    // Resets the folder services so each test starts from the default cloud and local attachment
    // folders, then records both paths.
    void SetUp() override {
        EntitiesFixture::SetUp();
        StoreServices::resetForTesting();
        cloud = *StoreServices::cloudAttachmentsFolder();
        local = *StoreServices::localAttachmentsFolder();
    }
    void TearDown() override {
        StoreServices::resetForTesting();
        EntitiesFixture::TearDown();
    }
    // Saves first so the sweep reads every preset's linked file name from the store. It then runs
    // the clean-up and waits until its completion has been called.
    void sweep() {
        ASSERT_TRUE(view->save());
        bool done = false;
        FileDeleter::cleanUpUnusedFiles([&done] { done = true; });
        settle();
        ASSERT_TRUE(done);
    }
    void attach(const std::string& name, const std::string& fileName) {
        preset(name)->setLinkedDoc(fileName);
    }
    // The same files in both folders.
    void inBothFolders(std::initializer_list<const char*> names) {
        for (const auto& folder : {cloud, local})
            for (const char* name : names) writeAttachmentFile(folder / name);
    }
    bool inBoth(const std::string& name) { return fs::exists(cloud / name) && fs::exists(local / name); }
    bool inNeither(const std::string& name) { return !fs::exists(cloud / name) && !fs::exists(local / name); }

    fs::path cloud, local;
};

// Files that a preset names, and files whose names lack the z_ start, stay in both folders.
// z_old.pdf and z_older.png go from both. For each "Will Delete" line the wrapping sink records
// whether both doomed local files still exist. Four such lines, two files in each of two folders,
// all find them present.
TEST_F(FileDeleterTest, TheSweepDeletesOnlyUnnamedFilesWithThePrefixAndListsThemFirst) {
    attach("Chart", "z_chart.pdf");
    attach("Readme", "ReadMe.txt");
    inBothFolders({"z_chart.pdf", "z_old.pdf", "z_older.png", "ReadMe.txt", "mine.txt", ".hidden"});
    // Every "Will Delete" line of a folder is logged while all of its doomed files are still there.
    std::vector<bool> allStillThere;
    DevLog::Sink fixtureSink;
    // The new sink forwards every line to the sink that setSink returned, so the fixture still
    // captures the log. That sink is restored after the sweep.
    fixtureSink = DevLog::setSink([&](const std::string& line) {
        if (line.rfind("Will Delete: ", 0) == 0)
            allStillThere.push_back(fs::exists(local / "z_old.pdf") && fs::exists(local / "z_older.png"));
        fixtureSink(line);
    });

    sweep();
    DevLog::setSink(fixtureSink);
    EXPECT_TRUE(inBoth("z_chart.pdf"));
    EXPECT_TRUE(inNeither("z_old.pdf"));
    EXPECT_TRUE(inNeither("z_older.png"));
    for (const char* kept : {"ReadMe.txt", "mine.txt", ".hidden"}) EXPECT_TRUE(inBoth(kept)) << kept;
    EXPECT_EQ(allStillThere, (std::vector<bool>(4, true)));
    EXPECT_TRUE(logged("Cleaning up unused files"));
    EXPECT_TRUE(logged("Returned used filenames"));
    EXPECT_TRUE(logged("Used: z_chart.pdf"));
    EXPECT_TRUE(logged("Used: mine.txt"));
    EXPECT_TRUE(logged("Will Delete: z_old.pdf"));
}

// Neighbouring files and outside files survive a sweep and direct deletes of climbing, absolute,
// empty and dot names, and of links. A record naming "../x" is refused as not an attachment name.
// Links are logged as not files and left in place, including a link to a folder that holds a z_
// file.
TEST_F(FileDeleterTest, HostileNamesAndLinksLeaveFilesOutsideTheFoldersAlone) {
    // Files beside each attachment folder, and one well outside.
    writeAttachmentFile(cloud.parent_path() / "x", "cloud neighbour");
    writeAttachmentFile(local.parent_path() / "x", "local neighbour");
    const fs::path outside = dir->path() / "outside.pdf";
    writeAttachmentFile(outside, "keep me");
    const fs::path outsideFolder = dir->path() / "outside-folder";
    fs::create_directories(outsideFolder);
    writeAttachmentFile(outsideFolder / "z_inside.pdf", "keep me too");
    for (const auto& folder : {cloud, local}) {
        fs::create_symlink(outside, folder / "z_link.pdf");
        fs::create_symlink(outsideFolder, folder / "z_folder");
    }
    attach("Escaping", "../x");  // a library file's record, say

    sweep();
    for (const char* name : {"../x", "..", ".", "", "a/../../x", "/etc/hostname", "z_link.pdf", "z_folder"})
        FileDeleter::deleteAttachedFileIfNotUsedElsewhereWithFileToDelete(name);

    EXPECT_TRUE(fs::exists(cloud.parent_path() / "x"));
    EXPECT_TRUE(fs::exists(local.parent_path() / "x"));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(outsideFolder / "z_inside.pdf"));
    EXPECT_TRUE(fs::is_symlink(local / "z_link.pdf"));
    EXPECT_TRUE(fs::is_directory(cloud));
    EXPECT_TRUE(logged("Not a file, left alone: z_link.pdf"));
    EXPECT_TRUE(logged("Not an attachment file name - NOT DELETING: ../x"));
}

// A single delete removes a file only when no preset names it, so z_shared.pdf stays because Chart
// names it. The clipboard preset, created at kClipboardPresetSeconds, does not count as a user:
// its file goes from both folders and its linkedDoc is cleared. A file present in one folder only
// is still removed there.
TEST_F(FileDeleterTest, OneFileGoesFromBothFoldersOnlyWhenNoPresetNamesIt) {
    inBothFolders({"z_shared.pdf", "z_clip.pdf", "z_gone.pdf"});
    attach("Chart", "z_shared.pdf");
    auto clipboard = preset("Clipboard", Preset::kClipboardPresetSeconds);
    clipboard->setLinkedDoc("z_clip.pdf");
    fs::remove(cloud / "z_gone.pdf");  // only in one folder

    FileDeleter::deleteAttachedFileIfNotUsedElsewhereWithFileToDelete("z_shared.pdf");
    EXPECT_TRUE(inBoth("z_shared.pdf"));
    EXPECT_TRUE(logged("FileName is in use - NOT DELETING"));

    FileDeleter::deleteAttachedFileIfNotUsedElsewhereWithFileToDelete("z_clip.pdf");
    EXPECT_TRUE(inNeither("z_clip.pdf"));
    EXPECT_EQ(clipboard->linkedDoc(), "");

    FileDeleter::deleteAttachedFileIfNotUsedElsewhereWithFileToDelete("z_gone.pdf");
    EXPECT_TRUE(inNeither("z_gone.pdf"));
}

// A cloud folder that cannot be found and a local "folder" that is a plain file are each logged as
// a problem, and the sweep still finishes. Clearing the local override brings back the default
// local folder, which is swept, while the failing cloud lookup keeps the cloud copy.
TEST_F(FileDeleterTest, AFolderThatCannotBeHadIsReportedAndTheOtherIsStillSwept) {
    inBothFolders({"z_old.pdf"});
    StoreServices services;
    services.iCloudFileAttachmentsDir = [] {
        return Result<fs::path>(Error(FileDeleter::kFileManagerErrorDomain, 0, "No cloud drive"));
    };
    const fs::path notAFolder = dir->path() / "plain-file";
    writeAttachmentFile(notAFolder);
    services.localFileAttachmentsDir = [notAFolder] { return Result<fs::path>(notAFolder); };
    StoreServices::install(services);

    sweep();
    EXPECT_TRUE(logged("Problem cleaning up: No cloud drive"));
    EXPECT_TRUE(logged("Problem cleaning up: Could not delete files"));

    services.localFileAttachmentsDir = {};
    StoreServices::install(services);
    sweep();
    EXPECT_TRUE(fs::exists(cloud / "z_old.pdf"));
    EXPECT_FALSE(fs::exists(local / "z_old.pdf"));

    // A folder that does not exist gives a FileManagerError with code 0 and a fixed description,
    // not an exception.
    const Status missing =
        FileDeleter::deleteFilesInFolder(dir->path() / "missing", {}, FileDeleter::kTickoraPrefix);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().domain, "FileManagerError");
    EXPECT_EQ(missing.error().code, 0);
    EXPECT_EQ(missing.error().localizedDescription, "Could not delete files");
}

}  // namespace
}  // namespace tickora::testing
