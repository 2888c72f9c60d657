#include <gtest/gtest.h>

#include <string>

#include "platform/NotificationCenter.h"

using namespace tickora;

TEST(NotificationCenter, ReachesObserversSynchronouslyAndNoneAfterRemoval) {
    NotificationCenter center;
    int a = 0, b = 0;
    Value received;
    auto ta = center.addObserver("kNC_Test", [&](const Notification& n) {
        ++a;
        received = n.userInfo;
    });
    auto tb = center.addObserver("kNC_Test", [&](const Notification&) { ++b; });
    center.addObserver("kNC_Other", [&](const Notification&) { FAIL() << "wrong name"; });

    center.post("kNC_Test", nullptr, Dictionary{{"item", 3}});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(received["item"].toInt(), 3);

    center.removeObserver(ta);
    center.removeObserver(tb);
    center.post("kNC_Test");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST(NotificationCenter, FiltersBySenderObject) {
    NotificationCenter center;
    int sender1 = 0, sender2 = 0, hits = 0;
    center.addObserver("n", &sender1, [&](const Notification&) { ++hits; });
    center.post("n", &sender2);
    EXPECT_EQ(hits, 0);
    center.post("n", &sender1);
    EXPECT_EQ(hits, 1);
}

TEST(NotificationCenter, ObserverRemovedDuringPostIsNotCalled) {
    NotificationCenter center;
    int second = 0;
    NotificationCenter::ObserverToken t2 = 0;
    center.addObserver("n", [&](const Notification&) { center.removeObserver(t2); });
    t2 = center.addObserver("n", [&](const Notification&) { ++second; });
    center.post("n");
    EXPECT_EQ(second, 0);
}

TEST(NotificationCenter, ScopedObserverEndsWithItsOwner) {
    int hits = 0;
    {
        auto scoped = observe("scoped-test", [&](const Notification&) { ++hits; });
        NotificationCenter::defaultCenter().post("scoped-test");
    }
    NotificationCenter::defaultCenter().post("scoped-test");
    EXPECT_EQ(hits, 1);
}

TEST(NotificationCenter, DefaultCenterOutlivesStaticObservers) {
    // An object destroyed at exit after the centre was first used must still be
    // able to remove its observer: run that order in a child process. A child
    // started afresh, not forked: a fork copies the worker queue's state
    // without its threads once an earlier test in the process has started them,
    // and the queue's destructor at exit then waits for threads that are not there.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static ScopedObserver* early = nullptr;
            static struct AtExit {
                ~AtExit() { delete early; }
            } atExit;
            early = new ScopedObserver(observe("exit-test", [](const Notification&) {}));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}
