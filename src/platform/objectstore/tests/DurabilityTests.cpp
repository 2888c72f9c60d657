#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestModel.h"
#include "platform/objectstore/SqliteStore.h"

namespace tickora::testing {
namespace {

using DurabilityTest = StoreTest;

constexpr int kObjects = 10000;

// In a forked child: save kObjects songs in one context, telling the parent
// through `pipeOut` when the save is half written (then waiting to be killed),
// or exiting normally after the save when `stopHalfWay` is false.
[[noreturn]] void childSave(const std::filesystem::path& file, int pipeOut, bool stopHalfWay) {
    SqliteStore::setSaveProgressHookForTesting([=](std::size_t rows) {
        if (stopHalfWay && rows == kObjects / 2) {
            char byte = 'h';
            (void)!write(pipeOut, &byte, 1);
            for (;;) pause();
        }
    });
    PersistentContainer c("Test", testModel());
    c.setStoreURL(file);
    c.loadPersistentStores(nullptr);
    auto ctx = c.newBackgroundContext();
    ctx->performAndWait([&] {  // nothing queued: runs right here, on the only thread of the child
        for (int i = 0; i < kObjects; ++i) {
            auto s = ctx->insertNewObject("Song");
            s->setValueForKey("name", "Crash " + std::to_string(i));
        }
        const bool ok = ctx->save().ok();
        char byte = ok ? 'd' : 'f';
        (void)!write(pipeOut, &byte, 1);
    });
    _exit(0);
}

std::size_t crashSongs(PersistentContainer& c) {
    FetchRequest r("Song");
    r.predicate = Predicate::beginsWith("name", "Crash ");
    auto n = c.viewContext()->countForFetchRequest(r);
    EXPECT_TRUE(n.ok());
    return n ? *n : 0;
}

TEST_F(DurabilityTest, KilledMidSaveLeavesNoneOfItAndTheStoreOpens) {
    song(view(), "Kept");
    ASSERT_TRUE(view().save());
    const auto file = dir->path() / "Test.sqlite";
    EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal"));  // write-ahead logging is on

    for (bool stopHalfWay : {true, false}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            childSave(file, fds[1], stopHalfWay);
        }
        close(fds[1]);
        char byte = 0;
        ASSERT_EQ(read(fds[0], &byte, 1), 1);
        close(fds[0]);
        EXPECT_EQ(byte, stopHalfWay ? 'h' : 'd');
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        auto again = reopen();
        ASSERT_TRUE(again->isLoaded());
        EXPECT_EQ(crashSongs(*again), stopHalfWay ? 0u : static_cast<std::size_t>(kObjects));
        FetchRequest kept("Song");
        kept.predicate = Predicate::equals("name", "Kept");
        EXPECT_EQ(*again->viewContext()->countForFetchRequest(kept), 1u);
    }
}

}  // namespace
}  // namespace tickora::testing
