/*
 * Tests for main-queue timers on the virtual clock: repeating and one-shot timers, invalidation,
 * and cancellable delayed blocks. Each test installs a fresh manual main queue and moves time
 * forward by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/DispatchTimer.h"
#include "platform/MonotonicClock.h"

using namespace tickora;

TEST(DispatchTimer, RepeatingTicksKeepTheirDeadlinesFromTheStart) {
    auto main = ManualMainQueue::install();
    main->advance(10.0);
    std::vector<double> ticks;
    auto timer =
        DispatchTimer::repeating(DispatchQueue::main(), 0.5, [&] { ticks.push_back(MonotonicClock::now()); });
    // A late tick (the queue only runs every 0.7 s) does not push the later ones back.
    for (int i = 0; i < 3; ++i) main->advance(0.7);
    EXPECT_EQ(ticks.size(), 4u);
    main->advance(0.4);
    ASSERT_EQ(ticks.size(), 5u);
    EXPECT_DOUBLE_EQ(ticks[0], 10.5);
    // 12.5 is 10.0 plus five periods of 0.5, each tick stamped at its own deadline.
    EXPECT_DOUBLE_EQ(ticks[4], 12.5);
    EXPECT_EQ(timer->fireCount(), 5);
}

// The timer invalidates itself during its third tick. Two seconds would allow twenty ticks, yet
// only three happen.
TEST(DispatchTimer, InvalidatedTimersNeverFireAgainEvenFromTheirOwnTick) {
    auto main = ManualMainQueue::install();
    int ticks = 0;
    std::shared_ptr<DispatchTimer> timer;
    timer = DispatchTimer::repeating(DispatchQueue::main(), 0.1, [&] {
        if (++ticks == 3) timer->invalidate();
    });
    main->advance(2.0);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer->isValid());

    int fired = 0;
    auto once = DispatchTimer::once(DispatchQueue::main(), 1.0, [&] { ++fired; });
    main->advance(0.5);
    // A one-shot timer invalidated before its deadline fires nothing and leaves nothing pending on
    // the queue.
    once->invalidate();
    main->advance(1.0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(main->pendingCount(), 0u);
}

TEST(DispatchTimer, OneShotFiresOnceAndTheCancellableBlockObeysItsToken) {
    auto main = ManualMainQueue::install();
    int fired = 0;
    auto once = DispatchTimer::once(DispatchQueue::main(), 0.25, [&] { ++fired; });
    EXPECT_TRUE(once->isValid());
    main->advance(5.0);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(once->isValid());

    // asyncAfterCancellable returns a token. Cancelling it before the deadline stops only that
    // block, and the other one still runs.
    int kept = 0, dropped = 0;
    asyncAfterCancellable(DispatchQueue::main(), 1.0, [&] { ++kept; });
    asyncAfterCancellable(DispatchQueue::main(), 1.0, [&] { ++dropped; }).cancel();
    main->advance(1.0);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
}
