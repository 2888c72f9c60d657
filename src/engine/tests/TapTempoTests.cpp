// Tap tempo on virtual time: the tempo of each series of intervals, the limits
// of what is reported, the time-outs, and the count of taps before playing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TapTempo.h"
#include "platform/DispatchQueue.h"
#include "platform/MonotonicClock.h"

namespace tickora::engine {
namespace {

// What the delegate hears, in order: "tempo 120", "ready 110", "remaining 3".
class Recorder : public TapTempoDelegate {
  public:
    void tapTempoDetectedTempo(int tempo) override { heard.push_back("tempo " + std::to_string(tempo)); }
    void tapTempoReadyToPlayWithTempo(int tempo) override {
        heard.push_back("ready " + std::to_string(tempo));
    }
    void tapTempoTapsRemainingBeforePlay(int remaining) override {
        heard.push_back("remaining " + std::to_string(remaining));
    }
    std::vector<std::string> heard;
};

class TapTempoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        queue = ManualMainQueue::install();
        queue->advance(100.0);  // taps are timed from an arbitrary moment, not from zero
        tap.setDelegate(&recorder);
    }
    // A first tap, then one tap after each interval (in milliseconds).
    void tapIntervals(const std::vector<int>& intervals) {
        tap.tapped();
        for (int ms : intervals) {
            queue->advance(ms / 1000.0);
            tap.tapped();
        }
    }

    std::shared_ptr<ManualMainQueue> queue;
    Recorder recorder;
    TapTempo tap;
};

TEST_F(TapTempoTest, TheTempoIsTheMeanOfTheLatestThreeIntervals) {
    struct Case {
        std::vector<int> intervals;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {{500}, {"tempo 120"}},
        {{500, 600}, {"tempo 120", "tempo 110"}},
        {{500, 500, 500, 400}, {"tempo 120", "tempo 120", "tempo 120", "tempo 130"}},
        {{333}, {"tempo 180"}},
        {{400, 250}, {"tempo 150", "tempo 195"}},
        {{86}, {"tempo 698"}},
        {{85}, {}},
        {{5}, {}},
        {{6000, 6000}, {}},
        {{2999}, {"tempo 20"}},
    };
    for (const Case& c : cases) {
        recorder.heard.clear();
        tap.reset();
        tapIntervals(c.intervals);
        EXPECT_EQ(recorder.heard, c.heard) << "first interval " << c.intervals.front();
    }
}

TEST_F(TapTempoTest, ThreeSecondsWithoutATapDropTheSeriesSilently) {
    tapIntervals({500});
    queue->advance(2.9);
    EXPECT_FALSE(tap.isFirstTap());
    queue->advance(0.1);
    EXPECT_TRUE(tap.isFirstTap());
    EXPECT_EQ(tap.tapTempoValue(), 0);
    tap.tapped();
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"tempo 120"});

    // A tap that comes 3 s or more after the last one, before its check has run,
    // is dropped, as is a second tap at the same instant: the next tap starts over.
    for (double gap : {3.0, 0.0}) {
        tapIntervals({500});
        recorder.heard.clear();
        tap.setLastTap(MonotonicClock::now() - gap);
        tap.tapped();
        EXPECT_TRUE(tap.isFirstTap()) << gap;
        queue->advance(0.5);
        tap.tapped();
        EXPECT_TRUE(recorder.heard.empty()) << gap;
        queue->advance(0.5);
        tap.tapped();
        EXPECT_EQ(recorder.heard, std::vector<std::string>{"tempo 120"}) << gap;
        tap.reset();
    }

    // A tap's own check fires at its three seconds, but finds a later tap.
    queue->advance(2.0);
    tap.tapped();
    queue->advance(1.5);
    EXPECT_FALSE(tap.isFirstTap());
}

TEST_F(TapTempoTest, TapsBeforePlayingCountDownThenStartAndBeginAFreshSeries) {
    tap.setNumberOfTapsBeforePlaying(4);
    tapIntervals({500, 500, 500, 500});
    EXPECT_EQ(recorder.heard,
              (std::vector<std::string>{"remaining 4", "remaining 3", "tempo 120", "remaining 2", "tempo 120",
                                        "remaining 1", "tempo 120", "tempo 120", "ready 120"}));
    EXPECT_TRUE(tap.isFirstTap());
    EXPECT_EQ(tap.numberOfTimesTappedInThisSession(), 0);

    // Without a count the delegate never hears of playing.
    recorder.heard.clear();
    tap.setNumberOfTapsBeforePlaying(0);
    tapIntervals({500, 500, 500, 500, 500});
    EXPECT_EQ(recorder.heard, std::vector<std::string>(5, "tempo 120"));
}

TEST_F(TapTempoTest, AGoneTapTempoIgnoresItsPendingChecks) {
    auto owned = std::make_unique<TapTempo>();
    owned->tapped();
    owned.reset();
    queue->advance(5.0);  // the check of the destroyed object does not run
    SUCCEED();
}

}  // namespace
}  // namespace tickora::engine
