/*
 * Tests for the dispatch queues: the manual main queue, whose blocks run only when the test drives
 * them, and the serial and worker queues, which run on threads of their own. The main-queue tests
 * check ordering, which thread runs a block, and delays measured on the virtual clock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/DispatchQueue.h"

using namespace tickora;

// Blocks posted from another thread wait until runPending, which runs all five on the main thread
// in the order they were posted and returns their count.
TEST(DispatchQueue, BlocksPostedFromWorkerRunOnMainThreadInOrder) {
    auto main = ManualMainQueue::install();
    std::vector<int> order;
    std::vector<bool> onMain;
    std::thread worker([&] {
        EXPECT_FALSE(isMainThread());
        for (int i = 0; i < 5; ++i)
            DispatchQueue::main().async([&, i] {
                order.push_back(i);
                onMain.push_back(isMainThread());
            });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(main->runPending(), 5u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(onMain, std::vector<bool>(5, true));
}

// The block is due at 0.9. The clock reaches 0.5 and then 0.8 without firing it, and the third
// advance brings it to 0.9.
TEST(DispatchQueue, AsyncAfterWaitsForVirtualClock) {
    auto main = ManualMainQueue::install();
    int fired = 0;
    DispatchQueue::main().asyncAfter(0.9, [&] { ++fired; });
    main->runPending();
    main->advance(0.5);
    EXPECT_EQ(fired, 0);
    main->advance(0.3);
    EXPECT_EQ(fired, 0);
    main->advance(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(main->now(), 0.9, 1e-12);
}

// One advance runs due blocks by deadline. A block posted from inside one of them runs before any
// later deadline.
TEST(DispatchQueue, DelayedBlocksRunInDeadlineOrderAndMayPostMore) {
    auto main = ManualMainQueue::install();
    std::vector<std::string> log;
    DispatchQueue::main().asyncAfter(2, [&] { log.push_back("two"); });
    DispatchQueue::main().asyncAfter(1, [&] {
        log.push_back("one");
        DispatchQueue::main().async([&] { log.push_back("one-follow-up"); });
    });
    main->advance(5);
    EXPECT_EQ(log, (std::vector<std::string>{"one", "one-follow-up", "two"}));
}

// sync acts as a barrier: it returns only after the 100 blocks posted before it have run.
TEST(DispatchQueue, SerialQueueKeepsOrderAndSyncWaits) {
    auto queue = DispatchQueue::makeSerial("serial");
    std::vector<int> seen;
    for (int i = 0; i < 100; ++i) queue->async([&, i] { seen.push_back(i); });
    queue->sync([] {});
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
}

// drain waits for all 1000 blocks across the four threads. The counter is atomic because they run
// concurrently.
TEST(DispatchQueue, ConcurrentQueueRunsEverything) {
    auto queue = std::make_shared<WorkerQueue>("pool", 4);
    std::atomic<int> count{0};
    for (int i = 0; i < 1000; ++i) queue->async([&] { ++count; });
    queue->drain();
    EXPECT_EQ(count.load(), 1000);
}
