// The import queue end to end: library files from the disk and from the web
// reach a real store, hostile files are refused before they are read, and the
// demo library comes from the loopback website.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ImportFixture.h"
#include "TestArchives.h"
#include "app/shell/MakerWebsite.h"
#include "exchange/files/LibraryArchiveReader.h"
#include "exchange/import/ImportQueue.h"
#include "platform/Paths.h"
#include "platform/data/KeyedArchiver.h"
#include "platform/net/testing/LoopbackHttpsServer.h"
#include "store/LibraryArchiveKeys.h"
#include "store/Setlist.h"

namespace tickora::testing {
namespace {

// Each test gets a new shared import queue and an "outside" folder under the root, which stands
// for the user's own files, apart from the store and the private temporary folder.
class ImportQueueTest : public ImportFixture {
  protected:
    void SetUp() override {
        ImportFixture::SetUp();
        // The shared queue is cleared in both SetUp and TearDown, so ImportQueue::shared() builds
        // a new one and no pending state crosses tests.
        ImportQueue::setSharedForTesting(nullptr);
        folder = Paths::root() / "outside";
        std::filesystem::create_directories(folder);
        // The fresh store may already hold presets, so tests compare against this count rather
        // than zero.
        presetsBefore = count(Preset::fetchRequest());
    }
    void TearDown() override {
        ImportQueue::setSharedForTesting(nullptr);
        MakerWebsite::resetSiteRootForTesting();
        ImportFixture::TearDown();
    }

    // Each preset takes the next creation date, so no two presets from any files of one test share
    // a date. Example: {"A","B"} are dated 1.6e9 and 1.6e9+1. A different type puts the same
    // records under that type's key.
    Data libraryFile(const std::vector<std::string>& presetNames, const char* type = kArchivePresets) {
        Array records;
        for (const auto& name : presetNames) records.push_back(presetRecord(name, nextCreationDate++));
        Dictionary root{{kArchiveTypeKey, Value(type)}, {type, Value(records)}};
        return *KeyedArchiver::archivedDataWithRootObject(Value(root));
    }
    std::string write(const std::string& name, const Data& bytes) {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        // The URL form is what the queue's open calls take. The bytes stay in folder as the user's
        // file.
        return "file://" + path.string();
    }
    // Runs the main queue and the store's workers until `imports` imports ended.
    void runImports(int imports) {
        auto& global = static_cast<WorkerQueue&>(DispatchQueue::global());
        for (int i = 0; i < 500 && finished < imports; ++i) {
            global.drain();
            mainQueue->runPending();
        }
        ASSERT_EQ(finished, imports) << "the imports never finished";
        settle();
    }
    std::size_t presetsNamed(const std::string& name) {
        FetchRequest request = Preset::fetchRequest();
        request.predicate = Predicate::equals("name", name);
        return count(request);
    }
    // What follows `prefix` on each log line that starts with it.
    std::vector<std::string> linesAfter(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& line : linesStartingWith(prefix)) out.push_back(line.substr(prefix.size()));
        return out;
    }
    std::size_t temporaryFiles() {
        std::size_t n = 0;
        // Copies and downloads are removed after use, so tests expect this count to be 0 after
        // every import, failed or not.
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Paths::temporary())) ++n;
        return n;
    }

    std::filesystem::path folder;
    std::size_t presetsBefore = 0;
    // Presets are told apart by their creation dates.
    double nextCreationDate = 1.6e9;
};

TEST_F(ImportQueueTest, SourceComesFromTheAddressFirstTagWinning) {
    // Precedence shown by the cases: {lib} before {shr} gives library, so the first tag wins. A
    // {backup} tag beats a /srv/store path. An https demo file name gives demo. An untagged local
    // file gives notSet.
    const std::vector<std::pair<std::string, TKDataSourceOrDestination>> cases{
        {"file:///home/u/{backup}2024.zef", TKDataSourceOrDestination::backup},
        {"file:///home/u/{lib}{shr}Grooves.zef", TKDataSourceOrDestination::library},
        {"file:///home/u/{shr}Grooves.zef", TKDataSourceOrDestination::shared},
        {"file:///srv/store/Grooves.zef", TKDataSourceOrDestination::store},
        {"file:///srv/store/{backup}x.zef", TKDataSourceOrDestination::backup},
        {"https://example.org/presetsDemo.zef", TKDataSourceOrDestination::demo},
        {"file:///home/u/Grooves.zef", TKDataSourceOrDestination::notSet},
    };
    for (const auto& [url, source] : cases) EXPECT_EQ(ImportQueue::sourceForURL(url), source) << url;
}

TEST_F(ImportQueueTest, AFileOpenedInPlaceIsImportedFromAPrivateCopyAndTheUsersFileKept) {
    const std::string url = write("Grooves.zef", libraryFile({"Shuffle", "Samba"}));
    // The second argument true opens the file in place. The import must come from a private copy:
    // the user's file still exists afterwards and the temporary folder is empty.
    ImportQueue::shared().handleOpenWebOrFileURL(url, true);
    runImports(1);
    EXPECT_EQ(presetsNamed("Shuffle"), 1u);
    EXPECT_EQ(presetsNamed("Samba"), 1u);
    EXPECT_TRUE(std::filesystem::exists(folder / "Grooves.zef"));
    EXPECT_EQ(temporaryFiles(), 0u);
    EXPECT_TRUE(alerts.empty() || alerts.back().title != kImportFailedTitle);
}

TEST_F(ImportQueueTest, ALocalFileNamedLikeTheDemoLibraryIsImportedAsAnyFile) {
    for (const char* name : {"presetsDemo.zef", "Old-presetsDemo.zef", "playlistsDemo.zef"}) {
        SCOPED_TRACE(name);
        alerts.clear();
        const double created = nextCreationDate;
        const std::string groove = std::string("Groove of ") + name;
        ImportQueue::shared().handleOpenFileURL(write(name, libraryFile({groove})), true);
        // finished + 1 waits for just this file's import, since earlier rounds already finished.
        runImports(finished + 1);
        ASSERT_EQ(presetsNamed(groove), 1u);
        // Kept its date: not re-dated into the built-in presets' range.
        const auto kept = Preset::getPresetCreatedOnDate(since1970(created), *view);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->name(), groove);
        ASSERT_FALSE(alerts.empty()) << "the summary was not shown";
        EXPECT_NE(alerts.back().title, kImportFailedTitle);
    }
}

// One damaged record (a NUL in a preset's name) costs that record: the others
// are imported and the summary says how many were left out and why.
TEST_F(ImportQueueTest, ADamagedRecordIsLeftOutAndTheSummarySaysSo) {
    Data bytes = libraryFile({"Kept One", "Damaged?", "Kept Two"});
    const std::string text(bytes.begin(), bytes.end());
    const auto at = text.find("Damaged?");
    ASSERT_NE(at, std::string::npos);
    // "Damaged?" has eight characters, so at + 7 is its '?'. Overwriting it with NUL keeps the
    // string's length, so the archive still parses, but this one name now holds a NUL.
    bytes[at + 7] = '\0';
    ImportQueue::shared().handleOpenFileURL(write("mixed.zef", bytes), true);
    runImports(1);
    EXPECT_EQ(presetsNamed("Kept One"), 1u);
    EXPECT_EQ(presetsNamed("Kept Two"), 1u);
    EXPECT_EQ(count(Preset::fetchRequest()), presetsBefore + 2);
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().title, kImportCompleteTitle);
    EXPECT_NE(alerts.back().message.find("1 record was left out because it held a damaged text or date."),
              std::string::npos)
        << alerts.back().message;
}

// Each reader's worst input, opened as the user opens a file: a clear message,
// the store exactly as it was, and nothing written anywhere but the private
// temporary folder, which is empty again.
TEST_F(ImportQueueTest, EachReadersWorstInputLeavesTheStoreAndTheDiskAsTheyWere) {
    // One ordinary import first, so the digest covers real rows and finished is 1. The final check
    // at the end shows that none of the bad cases counted as a finished import.
    ImportQueue::shared().handleOpenFileURL(write("before.zef", libraryFile({"Already Here"})), true);
    runImports(1);
    // Row counts of each entity plus the sorted preset names. Equal digests mean no case added,
    // removed or renamed anything.
    const auto digest = [&] {
        std::string text;
        for (const char* entity : {"Preset", "Metronome", "Setlist", "SetlistSong", "PracticeEvent", "Tag"}) {
            FetchRequest request(entity);
            text += std::string(entity) + "=" + std::to_string(count(request)) + ";";
        }
        FetchRequest presets = Preset::fetchRequest();
        presets.sortDescriptors = {SortDescriptor::by("name")};
        for (const auto& p : *view->fetch<Preset>(presets)) text += p->name() + "|";
        return text;
    };
    const auto filesOutsideTheStore = [&] {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(Paths::root())) {
            const auto relative = e.path().lexically_relative(Paths::root()).string();
            // Paths starting with "Application Support" are skipped because the store's own files
            // there may change by themselves.
            if (relative.rfind("Application Support", 0) != 0) files.push_back(relative);
        }
        std::sort(files.begin(), files.end());
        return files;
    };

    const auto fifo = folder / "fifo.zef";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto huge = folder / "huge.zef";
    std::ofstream(huge).put('x');
    // resize_file makes the file 1 GiB without writing its bytes, which is past the 512 MB limit
    // the expected message names.
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
    // A practice log whose every event has a date that is no date.
    Dictionary log{{kArchiveTypeKey, Value(kArchivePracticeEvents)},
                   {kArchivePracticeEvents, Value(Array{eventRecord(1.6e9, 1.7e9), eventRecord(1.6e9, 1.7e9 + 60)})}};
    Data damagedLog = *KeyedArchiver::archivedDataWithRootObject(Value(log));
    for (double seconds : {1.7e9, 1.7e9 + 60}) {
        // Each time stamp is looked for as the eight big-endian bytes of its double seconds since
        // the reference date. The assertion fails if the archive holds the date some other way.
        const double time = since1970(seconds).timeIntervalSinceReferenceDate;
        const auto bits = std::bit_cast<std::uint64_t>(time);
        std::string pattern;
        for (int shift = 56; shift >= 0; shift -= 8) pattern.push_back(static_cast<char>((bits >> shift) & 0xFF));
        // The text is rebuilt from damagedLog on each pass, so the second search runs over bytes
        // the first pass already changed.
        const std::string text(damagedLog.begin(), damagedLog.end());
        const auto at = text.find(pattern);
        ASSERT_NE(at, std::string::npos);
        const auto nan = std::bit_cast<std::uint64_t>(std::nan(""));
        // The found bytes are overwritten with a NaN's bytes, so both events hold a date that is
        // no date and the whole log is left out.
        for (int i = 0; i < 8; ++i) damagedLog[at + i] = static_cast<std::uint8_t>(nan >> (56 - 8 * i));
    }
    struct Case {
        const char* what;
        std::string url;
        std::string message;  // a part of the alert's message
    };
    const Case cases[] = {
        {"a FIFO", "file://" + fifo.string(), "regular files"},
        {"a 1 GiB file", "file://" + huge.string(), "larger than 512 MB"},
        {"bytes that are no library file", write("junk.zef", Data(4096, 0xFF)), "damaged"},
        {"a kind of data this version does not know", write("kind.zef", libraryFile({"Unknown"}, "ArchiveOfSomethingNew")),
         kUnknownDataTypeUserMessage},
        {"a log of damaged events only", write("log.zef", damagedLog),
         "2 records were left out because they held a damaged text or date."},
    };
    const std::string storeBefore = digest();
    const auto filesBefore = filesOutsideTheStore();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.clear();
        ImportQueue::shared().handleOpenFileURL(c.url, true);
        // Only the main queue is run, not the workers: each case must be refused with exactly one
        // alert before any store job is needed.
        mainQueue->runPending();
        settle();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, kImportFailedTitle);
        EXPECT_NE(alerts[0].message.find(c.message), std::string::npos) << alerts[0].message;
        EXPECT_EQ(digest(), storeBefore);
        EXPECT_EQ(filesOutsideTheStore(), filesBefore);
        EXPECT_EQ(temporaryFiles(), 0u);
    }
    EXPECT_EQ(finished, 1);
}

// A library file's attachments travel as a zip of their own inside it. One
// whose entry climbs out of the attachments folder is refused whole: nothing
// of it is written there or anywhere else, the file's presets still come, and
// the summary says the attached files were left out.
TEST_F(ImportQueueTest, AnAttachmentsZipThatClimbsOutWritesNothingAndThePresetsStillCome) {
    const auto zipFile = folder / "attachments.zip";
    // The second entry's "../../" climbs out of the attachments folder. The zip is read into bytes
    // and the file removed, so only the library file carries it.
    testdata::writeZip(zipFile, {{"kept.pdf", "fine"}, {"../../escaped.pdf", "evil"}});
    std::ifstream in(zipFile, std::ios::binary);
    const Data zipBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(zipFile);
    const Dictionary root{
        {kArchiveTypeKey, Value(kArchivePresets)},
        {kArchivePresets, Value(Array{presetRecord("With Attachments", nextCreationDate++)})},
        {kArchiveFiles, Value(zipBytes)}};
    // The store's workers may remove a file of theirs (the log cut back) while
    // a folder is walked: a walk that meets a vanished entry starts again.
    const auto everyFile = [](const std::filesystem::path& top) {
        // Up to 50 retries when a walk hits an error such as a vanished entry. After that the
        // error is reported as a failure and the partial list is returned.
        for (int attempt = 0;; ++attempt) {
            std::vector<std::string> files;
            std::error_code error;
            std::filesystem::recursive_directory_iterator it(top, error), end;
            for (; !error && it != end; it.increment(error))
                if (it->is_regular_file(error)) files.push_back(it->path().lexically_relative(top).string());
            if (error && attempt < 50) continue;
            EXPECT_FALSE(error) << error.message();
            std::sort(files.begin(), files.end());
            return files;
        }
    };
    // The home's own folder is compared whole. Its parents are shared with
    // other programs (the system's temporary folder), so there only the
    // climbing entry's own name is looked for, in each folder it could reach.
    const auto home = Paths::root();
    const auto escapedBeside = [&] {
        std::vector<std::string> found;
        for (auto folder = home.parent_path(); !folder.empty(); folder = folder.parent_path()) {
            std::error_code error;
            if (std::filesystem::exists(folder / "escaped.pdf", error)) found.push_back(folder / "escaped.pdf");
            // The parent of a root path is the root itself, so without this break the loop would
            // never end.
            if (folder == folder.root_path()) break;
        }
        return found;
    };

    const std::string url = write("with-files.zef", *KeyedArchiver::archivedDataWithRootObject(Value(root)));
    // Taken after the library file is written, so that file is not counted as added.
    const auto filesBefore = everyFile(home);
    // The capture collects the log while the import runs. The refusal must show up as a line
    // starting "ERROR: ".
    DevLogCapture log;
    ImportQueue::shared().handleOpenFileURL(url, true);
    runImports(1);
    EXPECT_EQ(presetsNamed("With Attachments"), 1u);
    const auto lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("ERROR: ", 0) == 0;
    })) << "the refusal is logged";
    // Only the store's own files may have changed.
    std::vector<std::string> added;
    for (const auto& file : everyFile(home))
        if (!std::binary_search(filesBefore.begin(), filesBefore.end(), file) &&
            file.find(".sqlite") == std::string::npos)
            added.push_back(file);
    EXPECT_EQ(added, std::vector<std::string>{});
    EXPECT_EQ(escapedBeside(), std::vector<std::string>{});
    EXPECT_EQ(temporaryFiles(), 0u);
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().title, kImportCompleteTitle);
    EXPECT_NE(alerts.back().message.find(ZEFImporter::kAttachedFilesRefusedSentence), std::string::npos)
        << "the summary tells the user: " << alerts.back().message;
}

TEST_F(ImportQueueTest, TwoFilesOpenedTogetherUseTwoCopiesBothRemoved) {
    const std::string first = write("a.zef", libraryFile({"First"}));
    const std::string second = write("b.zef", libraryFile({"Second"}));
    ImportQueue::shared().handleOpenFileURL(first, true);
    ImportQueue::shared().handleOpenFileURL(second, true);
    // Both files are opened before any import runs. Each open logs its own temporary copy's path,
    // and the test expects both copies to be gone already at this point.
    const auto copies = linesAfter("deletableFileURLToImport = ");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0], copies[1]);
    for (const auto& copy : copies) {
        EXPECT_EQ(std::filesystem::path(copy).parent_path(), Paths::temporary());
        EXPECT_FALSE(std::filesystem::exists(copy));
    }
    runImports(2);
    EXPECT_EQ(presetsNamed("First"), 1u);
    EXPECT_EQ(presetsNamed("Second"), 1u);
}

TEST_F(ImportQueueTest, ADownloadOfOursIsRemovedTheUsersFileNever) {
    const auto ours = Paths::temporary() / "download.zef";
    const Data bytes = libraryFile({"Downloaded"});
    std::ofstream(ours, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    // The second argument false: a file inside the private temporary folder is removed at once,
    // while the user's file outside it is kept.
    ImportQueue::shared().handleOpenFileURL("file://" + ours.string(), false);
    EXPECT_FALSE(std::filesystem::exists(ours));
    const std::string users = write("mine.zef", libraryFile({"Mine"}));
    ImportQueue::shared().handleOpenFileURL(users, false);
    EXPECT_TRUE(std::filesystem::exists(folder / "mine.zef"));
    runImports(2);
    EXPECT_EQ(presetsNamed("Downloaded"), 1u);
    EXPECT_EQ(presetsNamed("Mine"), 1u);
}

TEST_F(ImportQueueTest, HostileFilesAreRefusedBeforeReadingWithAReason) {
    const auto fifo = folder / "x.zef";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto sparse = folder / "huge.zef";
    {
        const int fd = ::open(sparse.c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        // ftruncate gives a 1 GiB size without writing data, so the file is refused by its size
        // alone.
        ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
        ::close(fd);
    }
    const std::string garbage = write("garbage.zef", Data{'n', 'o', 't', ' ', 'a', 'n', ' ', 'a', 'r', 'c'});
    const std::string tempoOnly = write("tempo.zef", libraryFile({}, "TempoAdvance"));
    struct Case {
        std::string url;
        std::string reasonPart;
    };
    const std::vector<Case> cases{
        {"file://" + fifo.string(), "regular files"},
        {"file://" + sparse.string(), "larger than 512 MB"},
        {"file://" + (folder / "missing.zef").string(), "could not be opened"},
        {garbage, "damaged"},
        {tempoOnly, "no presets, playlists"},
    };
    for (const auto& c : cases) {
        alerts.clear();
        ImportQueue::shared().handleOpenFileURL(c.url, true);
        mainQueue->runPending();
        ASSERT_EQ(alerts.size(), 1u) << c.url;
        EXPECT_EQ(alerts[0].title, kImportFailedTitle) << c.url;
        EXPECT_NE(alerts[0].message.find(c.reasonPart), std::string::npos) << alerts[0].message;
        EXPECT_EQ(temporaryFiles(), 0u) << c.url;
    }
    // None of the five refusals counts as a finished import.
    EXPECT_EQ(finished, 0);
}

TEST_F(ImportQueueTest, AnEmptyPresetListStillReachesTheImporterAndEmptiesTheLastImportLabel) {
    auto earlier = preset("Earlier", 60010);
    // "Earlier" carries the last-import tag before the import. Opening a file with an empty preset
    // list must still clear that tag.
    Tag::getOrCreateTagWithName(std::string(kLastImportTagName), *view)->addTagHasPresetsObject(earlier);
    save();
    ImportQueue::shared().handleOpenFileURL(write("empty.zef", libraryFile({})), false);
    runImports(1);
    EXPECT_TRUE(lastImportPresetNames().empty()) << "the last import brought nothing";
}

TEST_F(ImportQueueTest, WebLinksMustEndInLowerCaseZef) {
    test::LoopbackHttpsServer server;
    auto trust = server.trustInSharedClient();
    // An upper-case extension, no extension, and an extra suffix: each is refused before any
    // request is sent. The test expects one kNotZefFileMessage line per link and no progress
    // display.
    for (const char* path : {"/x.ZEF", "/x", "/x.zef.txt"}) ImportQueue::shared().handleOpenWebURL(server.url(path));
    mainQueue->runPending();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(linesStartingWith(kNotZefFileMessage).size(), 3u);
    EXPECT_FALSE(hudShown);
}

class DemoLibraryTest : public ImportQueueTest {
  protected:
    void SetUp() override {
        ImportQueueTest::SetUp();
        // The maker's site root points at the loopback server, and the shared client trusts its
        // certificate for as long as trust is held.
        MakerWebsite::setSiteRootForTesting(server.baseURL());
        trust = server.trustInSharedClient();
        ImportServices services = ImportServices::current();
        // The queue's own mark replaces the fixture's counter, so the installed demo version
        // really advances.
        services.markThatLatestDemoWasImported = &ImportQueue::markThatLatestDemoWasImported;
        ImportServices::install(services);
        // Installed version 3, so the version_4 files served below count as newer.
        UserDefaults::standardUserDefaults().setInteger(3, kLatestDemoVersionInstalledKey);
    }
    void TearDown() override {
        trust.reset();
        ImportQueueTest::TearDown();
    }
    void serveDemos() {
        server.answer("GET", "/default_tickora_install/version_4/presetsDemo.zef",
                      test::FixtureResponse::text(bytesAsText(libraryFile({"Demo Groove"}))));
        // The playlists demo holds an empty playlist list. Only the presets file adds rows.
        Dictionary playlists{{kArchiveTypeKey, Value(kArchiveSetlist)}, {kArchiveSetlist, Value(Array{})}};
        server.answer("GET", "/default_tickora_install/version_4/playlistsDemo.zef",
                      test::FixtureResponse::text(bytesAsText(*KeyedArchiver::archivedDataWithRootObject(Value(playlists)))));
    }
    static std::string bytesAsText(const Data& bytes) { return std::string(bytes.begin(), bytes.end()); }

    test::LoopbackHttpsServer server;
    std::unique_ptr<test::LoopbackHttpsServer::SharedClientTrust> trust;
};

TEST_F(DemoLibraryTest, AtVersionThreeBothFilesAreFetchedAndTheVersionEndsAtFour) {
    serveDemos();
    EXPECT_TRUE(ImportQueue::newerVersionOfDemosAvailable());
    ImportQueue::shared().autoDownloadDemoFiles();
    // Both demo files are downloaded and imported, so the loop waits for two finished imports,
    // draining the workers between main-queue runs.
    ASSERT_TRUE(test::runMainQueueUntil(*mainQueue, [&] {
        static_cast<WorkerQueue&>(DispatchQueue::global()).drain();
        return finished == 2;
    }));
    settle();
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(presetsNamed("Demo Groove"), 1u);
    EXPECT_EQ(ImportQueue::latestDemoVersionInstalled(), 4);
    EXPECT_FALSE(ImportQueue::newerVersionOfDemosAvailable());
    // Installed: the automatic check asks for nothing more.
    ImportQueue::shared().autoDownloadDemoFiles();
    mainQueue->runPending();
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(DemoLibraryTest, AMissingFileHidesTheDisplayAndKeepsTheVersion) {
    // Nothing served: both answers are 404.
    hudShown = true;
    ImportQueue::shared().reImportDemoFiles();
    ASSERT_TRUE(test::runMainQueueUntil(
        *mainQueue, [&] { return linesStartingWith("Missing folder/file some kind of http error: ").size() == 2; }));
    mainQueue->runPending();
    EXPECT_FALSE(hudShown);
    // Neither file arrived, so the version stays 3 and no import finishes.
    EXPECT_EQ(ImportQueue::latestDemoVersionInstalled(), 3);
    EXPECT_EQ(finished, 0);
}

TEST_F(DemoLibraryTest, ADemoNameFromAnotherSiteIsAnOrdinaryDownload) {
    // The file's path matches the demo path, but the site root is elsewhere, so the download is
    // not treated as the demo: the display shows and the version is not advanced.
    MakerWebsite::setSiteRootForTesting("https://elsewhere.example");
    serveDemos();
    ImportQueue::shared().handleOpenWebURL(server.url("/default_tickora_install/version_4/presetsDemo.zef"));
    EXPECT_TRUE(hudShown);  // an ordinary download shows "Downloading"; a demo never does
    ASSERT_TRUE(test::runMainQueueUntil(*mainQueue, [&] {
        static_cast<WorkerQueue&>(DispatchQueue::global()).drain();
        return finished == 1;
    }));
    settle();
    EXPECT_EQ(ImportQueue::latestDemoVersionInstalled(), 3);
}

// A build without the maker's website installs the copy among its resources:
// the generated presets and the introduction playlist, once.
TEST_F(DemoLibraryTest, WithoutAWebsiteTheBundledDemoIsInstalledOnce) {
    // nullopt means no website. The demo must then come from the bundled copy among the resources.
    MakerWebsite::setSiteRootForTesting(std::nullopt);
    ASSERT_TRUE(std::filesystem::is_regular_file(ImportQueue::bundledDemoFilePath("presetsDemo.zef")));
    ImportQueue::shared().autoDownloadDemoFiles();
    runImports(2);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(hudShown);
    // Five library presets; the playlist's three items own copies of theirs.
    EXPECT_EQ(presetsNamed("Five Four"), 1u);
    // One "Waltz" is the library preset. The other is the copy owned by a playlist item, which the
    // test expects to be stored as its own preset.
    EXPECT_EQ(presetsNamed("Waltz"), 2u);
    const std::size_t presets = count(Preset::fetchRequest());
    FetchRequest playlists = Setlist::fetchRequest();
    playlists.predicate = Predicate::equals("name", std::string("Playlists Introduction"));
    EXPECT_EQ(count(playlists), 1u);
    EXPECT_EQ(ImportQueue::latestDemoVersionInstalled(), 4);
    EXPECT_TRUE(linesStartingWith("Error getting presets URL").empty());
    // Installed: the next check brings nothing in again.
    ImportQueue::shared().autoDownloadDemoFiles();
    settle();
    // Still 2: the second check started no import.
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(count(Preset::fetchRequest()), presets);
}

TEST_F(ImportQueueTest, WithoutAWebsiteOrABundledCopyTheDemoIsNotInstalled) {
    MakerWebsite::setSiteRootForTesting(std::nullopt);
    const std::string resources = std::getenv("TICKORA_RESOURCES") ? std::getenv("TICKORA_RESOURCES") : "";
    ::setenv("TICKORA_RESOURCES", folder.c_str(), 1);
    ImportQueue::shared().reImportDemoFiles();
    ::setenv("TICKORA_RESOURCES", resources.c_str(), 1);
    // With neither a website nor a bundled copy, each demo file's missing location is logged once
    // and nothing is imported.
    EXPECT_EQ(linesStartingWith("Error getting presets URL").size(), 1u);
    EXPECT_EQ(linesStartingWith("Error getting playlists URL").size(), 1u);
    settle();
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace tickora::testing
