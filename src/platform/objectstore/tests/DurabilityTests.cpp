#include <sys/wait.h>

#include <chrono>

#include "DurabilityWriter.h"
#include "TestModel.h"
#include "platform/tests/ChildProcess.h"

namespace tickora::testing {
namespace {

using DurabilityTest = StoreTest;

// The writer is a program of its own (DurabilityWriterProcess.cpp) and every
// wait for it is bounded, so a writer that stops answering fails the test
// instead of holding the run until its time limit.
constexpr auto kWriterAnswers = std::chrono::seconds(60);

std::size_t crashSongs(PersistentContainer& c) {
    FetchRequest r("Song");
    r.predicate = Predicate::beginsWith("name", kDurabilitySongPrefix);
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
        SCOPED_TRACE(stopHalfWay ? "killed half-way through the save" : "the save finished");
        testdata::ChildProcess writer(TICKORA_DURABILITY_WRITER,
                                      {file.string(), stopHalfWay ? "half" : "whole"});
        ASSERT_TRUE(writer.started());
        const auto byte = writer.readByte(kWriterAnswers);
        ASSERT_TRUE(byte) << "the writer never answered";
        EXPECT_EQ(*byte, stopHalfWay ? 'h' : 'd');
        if (stopHalfWay) {
            const auto status = writer.kill();
            ASSERT_TRUE(status && WIFSIGNALED(*status));
        } else {
            const auto status = writer.waitForExit(kWriterAnswers);
            ASSERT_TRUE(status) << "the writer did not exit";
            EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        }

        auto again = reopen();
        ASSERT_TRUE(again->isLoaded());
        EXPECT_EQ(crashSongs(*again), stopHalfWay ? 0u : static_cast<std::size_t>(kDurabilitySongs));
        FetchRequest kept("Song");
        kept.predicate = Predicate::equals("name", "Kept");
        EXPECT_EQ(*again->viewContext()->countForFetchRequest(kept), 1u);
    }
}

}  // namespace
}  // namespace tickora::testing
