// Without a sound device the engine plays on the silent output, pulled on the
// frame clock's frames, and its events reach the screen through the pump of
// each frame. Both rest while nothing sounds, so a still window wakes nobody,
// and wake at once for a play or a single sound.
#include <gtest/gtest.h>

#include <thread>

#include "EngineTestSupport.h"
#include "platform/DispatchQueue.h"
#include "platform/FrameClock.h"
#include "platform/MonotonicClock.h"
#include "platform/audio/PacedAudioOutputUnit.h"

namespace tickora::engine::testing {
namespace {

constexpr double kFrame = FrameClock::kFrameSeconds;

// When each event reached the main thread.
struct EventTimes : EngineEventHandler {
    void finalBarBeforeEndOfLastPattern() override { arrived(); }
    void aboutToReachEndOfOneCycle() override { arrived(); }
    void aboutToReachEndOfRatesList() override { arrived(); }
    void newMetCycleStartedForMet(std::int64_t) override { arrived(); }
    void newCycleStarted() override { arrived(); }
    void stopAtEndOfCountOff() override { arrived(); }
    void flashScreen() override { arrived(); }
    void flashLEDfor16thPartial(std::int64_t) override { arrived(); }
    void arrived() { times.push_back(MonotonicClock::now()); }
    std::vector<double> times;
};

class SilentOutputRest : public ::testing::Test {
  protected:
    void SetUp() override {
        queue = ManualMainQueue::install();
        e = std::make_unique<TestEngine>();
        auto paced = std::make_unique<PacedAudioOutputUnit>();
        unit = paced.get();
        e->engine.useOutputUnit(std::move(paced));
        ASSERT_TRUE(e->engine.audioUnitSystemStart());
        e->engine.pumpEventsEachFrame(events);
    }
    // Frame clock frames ticked over `seconds` of virtual time.
    std::int64_t framesOver(double seconds) {
        const auto before = FrameClock::main().frameCount();
        queue->advance(seconds);
        return FrameClock::main().frameCount() - before;
    }

    std::shared_ptr<ManualMainQueue> queue;
    std::unique_ptr<TestEngine> e;
    PacedAudioOutputUnit* unit = nullptr;
    EventTimes events;
};

// Started and quiet, the output and the pump rest within a quarter second and
// the clock stops: a still second ticks no frame. A play wakes both; its first
// beat's event arrives as soon as a device started then would have played its
// first block, and the beats keep time from there. Stopped, both rest again.
TEST_F(SilentOutputRest, ThePlayWakesTheOutputAndThePumpAndTheyRestOnceTheEngineIsQuiet) {
    queue->advance(0.25);
    EXPECT_TRUE(unit->isRunning());
    EXPECT_TRUE(unit->isResting());
    EXPECT_TRUE(e->engine.eventPumpRests());
    EXPECT_FALSE(FrameClock::main().isRunning());
    EXPECT_EQ(framesOver(1.0), 0);
    EXPECT_EQ(queue->pendingCount(), 0u) << "a still engine leaves no wake-up behind";

    const double playedAt = queue->now();
    e->play(preset(line(4, 1, 4)));  // quarter notes at 120
    EXPECT_FALSE(unit->isResting());
    EXPECT_TRUE(FrameClock::main().isRunning());
    EXPECT_NEAR(double(framesOver(2.0)), 2.0 / kFrame, 1.0);
    ASSERT_FALSE(events.times.empty());
    const double late = events.times.front() - playedAt;
    EXPECT_GT(late, 0.0);
    EXPECT_LE(late, 512.0 / 44100.0 + kFrame + 1e-9);

    e->engine.stopPlayback();
    queue->advance(0.5);
    EXPECT_TRUE(unit->isResting());
    EXPECT_TRUE(e->engine.eventPumpRests());
    EXPECT_EQ(framesOver(1.0), 0);
}

// A single sound asked for while the output rests wakes it, from the main
// thread at once and from another through the main queue; the lane takes the
// request, the sound plays to its end and the output rests again.
TEST_F(SilentOutputRest, ASingleSoundWakesTheRestingOutputUntilItHasSounded) {
    queue->advance(0.25);
    ASSERT_TRUE(unit->isResting());
    OwnedSample sound(level(0.25f, 2000));
    const OneShotRequest request{OneShotRequest::Kind::play, 1, 1, &sound.buffer(), 1.0f};
    OneShotLane& lane = e->engine.oneShots();

    ASSERT_TRUE(lane.post(request));
    EXPECT_FALSE(unit->isResting());
    queue->advance(kFrame);
    EXPECT_EQ(lane.requestsTaken(), 1u);
    EXPECT_EQ(lane.voicesSounding(), 1u) << "2,000 frames outlast the first frame's block";
    queue->advance(0.1);
    EXPECT_EQ(lane.voicesSounding(), 0u);
    EXPECT_TRUE(unit->isResting());

    std::thread([&] { lane.post(request); }).join();
    queue->runPending();
    EXPECT_FALSE(unit->isResting());
    queue->advance(0.1);
    EXPECT_EQ(lane.requestsTaken(), 2u);
    EXPECT_TRUE(unit->isResting());
}

}  // namespace
}  // namespace tickora::engine::testing
