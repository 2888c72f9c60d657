// File services on real files in a temporary data tree: copies that never
// leave half a file, names from outside that stay in their folder, cloud-drive
// items still on their way, size texts, and attachment zips unpacked without
// replacing anything or leaving working files.
#include <gtest/gtest.h>

#include <fstream>

#include "TestArchives.h"
#include "exchange/files/ByteCountFormatter.h"
#include "exchange/files/CloudDrive.h"
#include "exchange/files/FileCopyError.h"
#include "exchange/files/FileManagerHelpers.h"
#include "exchange/files/ZipHelpers.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/data/Zip.h"
#include "store/iCloudError.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;
using testdata::readText;
using testdata::writeText;

// Each test runs in a fresh temporary tree set as the data root, with a manual main queue, so
// posted work runs only when runPending is called. The shared "folder" starts empty inside that
// root.
class FileHelpersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Paths::setRootForTesting(root.path());
        main = ManualMainQueue::install();
        folder = root.path() / "folder";
        fs::create_directories(folder);
    }
    void TearDown() override {
        CloudDrive::setBackend(nullptr);
        // Resets the scripted cloud drive and the data root so neither carries over into the next
        // test.
        Paths::setRootForTesting({});
    }
    // Used to check that unzip leaves no working folder behind.
    bool temporaryIsEmpty() const { return fs::is_empty(Paths::temporary()); }

    TemporaryDirectory root;
    std::shared_ptr<ManualMainQueue> main;
    fs::path folder;
};

TEST(ByteCounts, FileStyleTexts) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    // The cases pin down the formatter's rules. Units step by 1000. KB shows whole numbers, so
    // 1500 rounds up to 2 KB, while larger units show up to two decimals. TB is the largest unit,
    // and 0 reads "Zero KB".
    for (const Case& c :
         {Case{0, "Zero KB"}, Case{1, "1 byte"}, Case{999, "999 bytes"}, Case{1000, "1 KB"},
          Case{1500, "2 KB"}, Case{999'999, "1 MB"}, Case{1'200'000, "1.2 MB"}, Case{2'000'000, "2 MB"},
          Case{1'234'567'890, "1.23 GB"}, Case{5'000'000'000'000'000, "5000 TB"}})
        EXPECT_EQ(ByteCountFormatter::stringFromByteCount(c.bytes), c.text) << c.bytes;
}

TEST_F(FileHelpersTest, CopyingIntoAFolderReplacesWholeOrLeavesTheOldFile) {
    writeText(root.path() / "new.pdf", "new");
    writeText(folder / "a.pdf", "old");
    // A copy over an existing a.pdf leaves the new contents in place and returns the copied file's
    // path.
    auto copied =
        FileManagerHelpers::copyFileToFolderWithFileURLtoCopy(root.path() / "new.pdf", folder, "a.pdf");
    ASSERT_TRUE(copied.ok());
    EXPECT_EQ(readText(*copied), "new");

    // A source that cannot be read, and a folder in the way: the old entries stay, no temporary remains.
    fs::create_directories(folder / "b.pdf" / "inner");
    // A missing source, a name already held by a folder, and a name that climbs out of the folder
    // each fail in the FileCopyError domain with a non-empty message.
    for (const auto& [source, name] : {std::pair{root.path() / "missing.pdf", std::string("a.pdf")},
                                       std::pair{root.path() / "new.pdf", std::string("b.pdf")},
                                       std::pair{root.path() / "new.pdf", std::string("../escape.pdf")}}) {
        auto failed = FileManagerHelpers::copyFileToFolderWithFileURLtoCopy(source, folder, name);
        ASSERT_FALSE(failed.ok()) << name;
        EXPECT_EQ(failed.error().domain, kFileCopyErrorDomain);
        EXPECT_FALSE(FileCopyError::messageOf(failed.error()).empty());
    }
    // The earlier copy survives the failed one, the folder in the way is untouched, and nothing
    // lands beside the folder.
    EXPECT_EQ(readText(folder / "a.pdf"), "new");
    EXPECT_TRUE(fs::is_directory(folder / "b.pdf" / "inner"));
    EXPECT_FALSE(fs::exists(root.path() / "escape.pdf"));
    // Exactly a.pdf and b.pdf remain, so no failed copy left an extra entry.
    EXPECT_EQ(FileManagerHelpers::getFilenamesInDirectoryWithDirectoryURL(folder).size(), 2u);
}

TEST_F(FileHelpersTest, NamesFromOutsideStayInTheirFolder) {
    writeText(root.path() / "secret", "s");
    // out.pdf is a link pointing outside the folder and must be refused; alias.pdf links to a file
    // inside and is allowed.
    fs::create_symlink(root.path() / "secret", folder / "out.pdf");
    writeText(folder / "in.pdf", "i");
    fs::create_symlink(folder / "in.pdf", folder / "alias.pdf");
    struct Case {
        std::string name;
        bool allowed;
    };
    // Names that do not exist yet are allowed. The length cases put the limit between 254 and 255
    // characters.
    for (const Case& c :
         {Case{"in.pdf", true}, Case{"alias.pdf", true}, Case{"new.pdf", true}, Case{"../secret", false},
          Case{"a/../../x", false}, Case{"..", false}, Case{"", false}, Case{"out.pdf", false},
          Case{std::string(254, 'x'), true}, Case{std::string(255, 'x'), false}})
        EXPECT_EQ(!FileManagerHelpers::childInsideFolder(folder, c.name).empty(), c.allowed) << c.name;
    // A lookup by name refuses a climbing name too.
    EXPECT_FALSE(FileManagerHelpers::getFileURLifExistsWithFileName("../../secret", folder).ok());
    // Slashes, colons, control characters, the noncharacter U+FFFF and the emoji are dropped; the
    // space and the é stay.
    EXPECT_EQ(FileManagerHelpers::sanitizedFileName("a/b:c\n\t\u0007d\uFFFF\U0001F4E5 é"), "abcd é");
}

TEST_F(FileHelpersTest, ACloudFileOnItsWayIsAskedForUntilItArrives) {
    auto drive = std::make_shared<ScriptedCloudDrive>(root.path() / "cloud");
    CloudDrive::setBackend(drive);
    auto documents = FileManagerHelpers::iCloudDocumentsDirWithSubdir("Attached_Files");
    ASSERT_TRUE(documents.ok());
    writeText(*documents / "z_a.pdf", "a");
    // Marks the file as present but only 37.5 percent downloaded.
    drive->setPending(*documents / "z_a.pdf", 37.5);

    auto pending = FileManagerHelpers::getFileURLifExistsWithFileName("z_a.pdf", *documents);
    ASSERT_FALSE(pending.ok());
    EXPECT_EQ(pending.error().domain, kiCloudErrorDomain);
    EXPECT_EQ(pending.error().code, static_cast<int>(iCloudError::Case::stillDownloading));
    // The pending file is not returned. The lookup asks the drive once to download it and answers
    // stillDownloading.
    EXPECT_EQ(drive->downloadRequests().size(), 1u);

    drive->finishDownloading(*documents / "z_a.pdf");
    // Once the drive reports the download finished, the same lookup succeeds.
    EXPECT_TRUE(FileManagerHelpers::getFileURLifExistsWithFileName("z_a.pdf", *documents).ok());
    // A file of the device folder is never asked about downloads.
    writeText(folder / "local.pdf", "l");
    EXPECT_TRUE(FileManagerHelpers::getFileURLifExistsWithFileName("local.pdf", folder).ok());
    auto missing = FileManagerHelpers::getFileURLifExistsWithFileName("none.pdf", folder);
    ASSERT_FALSE(missing.ok());
    // A name missing from a device folder gives this message.
    EXPECT_EQ(missing.error().localizedDescription, "File Does Not Exist");

    // With downloads refused, the drive's own error comes back instead of stillDownloading.
    drive->setRefusesDownloads(true);
    drive->setPending(*documents / "z_a.pdf", 0);
    EXPECT_EQ(FileManagerHelpers::getFileURLifExistsWithFileName("z_a.pdf", *documents).error().domain,
              "NSCocoaErrorDomain");
    // When the drive is unavailable, the documents folder lookup itself fails.
    drive->setAvailable(false);
    EXPECT_EQ(FileManagerHelpers::iCloudDocumentsDirWithSubdir("Backups").error().localizedDescription,
              "iCloud not available");
}

TEST_F(FileHelpersTest, TheFolderQueryGathersThenReportsChanges) {
    auto drive = std::make_shared<ScriptedCloudDrive>(root.path() / "cloud");
    CloudDrive::setBackend(drive);
    const fs::path backups = *FileManagerHelpers::iCloudDocumentsDirWithSubdir("Backups");
    writeText(backups / "a.zef", "12345");
    writeText(backups / "no-extension", "x");
    drive->setPending(backups / "a.zef", 37.5);

    std::function<void()> changed;
    // The factory captures the query's change callback, so the test can fire it by hand.
    CloudDriveQuery::setFolderWatchFactory([&](const fs::path&, std::function<void()> callback) {
        changed = std::move(callback);
        return std::make_unique<FolderWatch>();
    });
    std::vector<std::string> posted;
    auto query = CloudDriveQuery::make(backups);
    ScopedObserver gathered(NotificationCenter::defaultCenter(),
                            NotificationCenter::defaultCenter().addObserver(
                                "", query.get(), [&](const Notification& n) { posted.push_back(n.name); }));
    query->start();
    main->runPending();
    // Only a.zef is listed, without no-extension, and it carries the pending percentage and its
    // 5-byte size.
    ASSERT_EQ(query->results().size(), 1u);
    EXPECT_EQ(query->results()[0].percentDownloaded, 37.5);
    EXPECT_EQ(query->results()[0].size, 5);

    writeText(backups / "b.zef", "b");
    ASSERT_TRUE(changed);
    changed();
    main->runPending();
    changed();  // nothing new: no second update
    main->runPending();
    // Exactly one gather and one update are posted, because the second change found nothing new.
    EXPECT_EQ(posted,
              (std::vector<std::string>{CloudDriveQuery::kDidFinishGathering, CloudDriveQuery::kDidUpdate}));
    EXPECT_EQ(query->results().size(), 2u);
    // The watch factory is static, so it is cleared for later tests.
    CloudDriveQuery::setFolderWatchFactory(nullptr);
}

TEST_F(FileHelpersTest, SummariesCountEveryEntryWithASize) {
    writeText(folder / "one", std::string(1500, 'a'));
    // 1500 bytes read as 2 KB, as in the formatter cases.
    EXPECT_EQ(FileManagerHelpers::folderSummaryAt(folder), "1 file, 2 KB");
    writeText(folder / "two", std::string(2500, 'b'));
    fs::create_directories(folder / "sub");
    // The subfolder counts as an entry, so two files and a folder give 3.
    EXPECT_EQ(FileManagerHelpers::folderSummaryAt(folder).rfind("3 files, ", 0), 0u);
    // A missing folder is summarised as empty rather than failing.
    EXPECT_EQ(FileManagerHelpers::folderSummaryAt(root.path() / "nowhere"), "0 files, Zero KB");
}

TEST_F(FileHelpersTest, AttachmentZipsKeepWhatIsThereAndRefuseClimbingNames) {
    writeText(root.path() / "x.pdf", "x");
    writeText(root.path() / "y.png", "y");
    const auto bytes = ZipHelpers::zip({root.path() / "x.pdf", root.path() / "y.png"});
    ASSERT_TRUE(bytes);
    // An existing x.pdf in the destination must be kept over the archive's entry.
    writeText(folder / "x.pdf", "mine");
    DevLogCapture log;
    // The name clash does not fail unzip; it only logs an ERROR line.
    ASSERT_TRUE(ZipHelpers::unzip(*bytes, folder).ok());
    EXPECT_EQ(readText(folder / "x.pdf"), "mine");
    EXPECT_EQ(readText(folder / "y.png"), "y");
    bool loggedError = false;
    for (const auto& line : log.lines()) loggedError |= line.rfind("ERROR: ", 0) == 0;
    EXPECT_TRUE(loggedError);
    EXPECT_TRUE(temporaryIsEmpty());

    const fs::path empty = root.path() / "empty";
    fs::create_directories(empty);
    // Entries whose names climb out of the extraction folder make the zip layer refuse the whole
    // archive.
    for (const char* hostile : {"../x", "a/../../x"}) {
        const fs::path zipFile = root.path() / "hostile.zip";
        testdata::writeZip(zipFile, {{hostile, "evil"}});
        std::ifstream in(zipFile, std::ios::binary);
        const Data hostileBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const Status status = ZipHelpers::unzip(hostileBytes, empty);
        ASSERT_FALSE(status.ok()) << hostile;
        EXPECT_EQ(status.error().domain, kZipExtractorErrorDomain);
        EXPECT_EQ(status.error().code, 1);
        // Nothing was moved into the destination, nothing was written above it, and the working
        // folder is gone.
        EXPECT_TRUE(fs::is_empty(empty)) << hostile;
        EXPECT_FALSE(fs::exists(root.path() / "x"));
        EXPECT_TRUE(temporaryIsEmpty()) << hostile;
    }
    // The empty zip a backup without attachments carries unpacks to nothing,
    // and is no error in the log.
    {
        DevLogCapture emptyLog;
        // Zipping no files still yields archive bytes, and unpacking them logs nothing and creates
        // nothing.
        ASSERT_TRUE(ZipHelpers::unzip(*ZipHelpers::zip({}), empty).ok());
        EXPECT_TRUE(emptyLog.lines().empty()) << emptyLog.lines().front();
        EXPECT_TRUE(fs::is_empty(empty));
    }
    // Two bytes that are no archive fail with the same extractor text, again leaving no working
    // files.
    const Status notAZip = ZipHelpers::unzip(Data{'n', 'o'}, empty);
    ASSERT_FALSE(notAZip.ok());
    EXPECT_EQ(notAZip.error().localizedDescription, "Failed to extract zip archive");
    EXPECT_TRUE(temporaryIsEmpty());
}

}  // namespace
}  // namespace tickora
