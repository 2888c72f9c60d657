// An import whose process is killed half-way through a chunk's save: the next
// run of the program opens the store with the chunks before it whole and
// nothing of the interrupted one, and importing the file again completes.
//
// The import runs in a fresh run of this test program (a forked copy would
// inherit the worker threads' locks without the threads), told through the
// environment which store to use; it kills itself inside the save.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "ImportFixture.h"

extern char** environ;

namespace tickora::testing {
namespace {

constexpr const char* kChildStoreVariable = "TICKORA_IMPORT_KILLED_STORE";
// Two chunks and half of a third.
constexpr std::size_t kEvents =
    2 * ZEFImporter::kPracticeEventChunkSize + ZEFImporter::kPracticeEventChunkSize / 2;
constexpr double kPresetBase = 82000;
constexpr std::size_t kPresets = 4;
// Rows of the second chunk's save written when the process dies.
constexpr std::size_t kRowsBeforeKill = 300;

class ImportKilledTest : public ImportFixture {
  public:
    // The child's whole run: the import of the log file until the save of its
    // second chunk is part-written, then SIGKILL.
    [[noreturn]] static void importUntilKilled(const std::filesystem::path& root) {
        static std::atomic<bool> inSecondChunk{false};
        DevLog::setSink([](const std::string& line) {
            if (line == std::string("performing block ") + kPracticeEventChunkJobPrefix + "2") inSecondChunk = true;
        });
        auto mainQueue = ManualMainQueue::install();
        Paths::setRootForTesting(root);
        CoreDataManager::sharedManager();
        mainQueue->runPending();
        SqliteStore::setSaveProgressHookForTesting([](std::size_t rows) {
            if (inSecondChunk && rows >= kRowsBeforeKill) raise(SIGKILL);
        });
        auto importer = ZEFImporter::create();
        importer->importSource = TKDataSourceOrDestination::backup;
        importer->practiceEventsToImport = eventRecords(kEvents, kPresetBase, kPresets);
        importer->startImport();
        auto& global = static_cast<WorkerQueue&>(DispatchQueue::global());
        for (int i = 0; i < 500; ++i) {
            global.drain();
            mainQueue->runPending();
        }
        _exit(3);  // the import ended without reaching the second chunk's save
    }

  protected:
    // Runs this program again as the importing child; its exit status.
    int runImportingChild() {
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) environment.emplace_back(*e);
        environment.push_back(std::string(kChildStoreVariable) + "=" + dir->path().string());
        std::vector<char*> envp;
        for (auto& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=ImportKilledTest.*";
        char* argv[] = {exe.data(), filter.data(), nullptr};
        // The child's own test banner and log stay out of this run's output.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, exe.c_str(), &quiet, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0) return -1;
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }
};

// In the child, the import runs before any test does.
class ImportingChild : public ::testing::Environment {
  public:
    void SetUp() override {
        if (const char* root = std::getenv(kChildStoreVariable)) ImportKilledTest::importUntilKilled(root);
    }
};
[[maybe_unused]] ::testing::Environment* const importingChild =
    ::testing::AddGlobalTestEnvironment(new ImportingChild);

TEST_F(ImportKilledTest, AnImportKilledInItsSecondChunkLosesNothingStoredAndCanRunAgain) {
    for (std::size_t i = 0; i < kPresets; ++i) preset("Log " + std::to_string(i), kPresetBase + static_cast<double>(i));
    save();
    const std::size_t presetsBefore = count(Preset::fetchRequest());
    // The child opens the store as the next run of the program would.
    view.reset();
    settle();
    CoreDataManager::resetSharedManagerForTesting();

    const int status = runImportingChild();
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    view = CoreDataManager::sharedManager().viewContext();
    ASSERT_TRUE(view) << "the store did not reopen";
    mainQueue->runPending();
    // The first chunk whole, none of the second: every stored event is whole.
    EXPECT_EQ(count(PracticeEvent::fetchRequest()), ZEFImporter::kPracticeEventChunkSize);
    FetchRequest partial = PracticeEvent::fetchRequest();
    partial.predicate = Predicate::isNil("preset") || Predicate::isNil("timeStamp") || Predicate::isNil("seconds");
    EXPECT_EQ(count(partial), 0u);
    EXPECT_EQ(count(Preset::fetchRequest()), presetsBefore);

    auto again = importerFor(TKDataSourceOrDestination::backup);
    again->practiceEventsToImport = eventRecords(kEvents, kPresetBase, kPresets);
    run(again);
    EXPECT_FALSE(again->failed());
    EXPECT_EQ(count(PracticeEvent::fetchRequest()), kEvents);
    EXPECT_EQ(alerts.back().title, kImportCompleteTitle);
}

}  // namespace
}  // namespace tickora::testing
