#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/audio/AudioOutputUnit.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "platform/audio/PacedAudioOutputUnit.h"
#include "platform/DispatchQueue.h"
#include "platform/FrameClock.h"
#include "platform/MonotonicClock.h"

using namespace tickora;

namespace {

// Writes a running frame number into both channels and records the block sizes.
struct Counter {
    std::uint32_t next = 0;
    std::vector<std::uint32_t> blocks;
    static void render(void* ctx, float* out, std::uint32_t frames, std::uint32_t channels) {
        auto* self = static_cast<Counter*>(ctx);
        self->blocks.push_back(frames);
        for (std::uint32_t k = 0; k < frames; ++k)
            for (std::uint32_t c = 0; c < channels; ++c) out[k * channels + c] = float(self->next + k);
        self->next += frames;
    }
};

}  // namespace

TEST(OfflineAudioOutputUnit, PullsExactFrameCountInDeviceBlocks) {
    OfflineAudioOutputUnit unit(512);
    Counter counter;
    unit.setRenderCallback(&Counter::render, &counter);
    ASSERT_TRUE(unit.start());
    auto out = unit.pull(1300);
    ASSERT_EQ(out.size(), 2600u);
    EXPECT_EQ(counter.blocks, (std::vector<std::uint32_t>{512, 512, 276}));
    for (std::size_t k = 0; k < 1300; ++k) {
        EXPECT_EQ(out[2 * k], float(k));
        EXPECT_EQ(out[2 * k + 1], float(k));
    }
}

TEST(OfflineAudioOutputUnit, StoppedUnitDoesNotCallTheCallback) {
    OfflineAudioOutputUnit unit;
    Counter counter;
    unit.setRenderCallback(&Counter::render, &counter);
    auto out = unit.pull(100);
    EXPECT_TRUE(counter.blocks.empty());
    EXPECT_EQ(out, std::vector<float>(200, 0.0f));
    unit.start();
    unit.stop();
    EXPECT_FALSE(unit.isRunning());
}

// The paced unit plays in real time with nowhere to play to: a second of the
// clock is a second of frames, in whole blocks, and nothing once stopped.
TEST(PacedAudioOutputUnit, RendersWhatTheClockMadeDueInWholeBlocks) {
    auto queue = ManualMainQueue::install();
    PacedAudioOutputUnit unit(512);
    Counter counter;
    unit.setRenderCallback(&Counter::render, &counter);
    queue->advance(1.0);
    EXPECT_TRUE(counter.blocks.empty()) << "not started";

    ASSERT_TRUE(unit.start());
    EXPECT_TRUE(unit.isRunning());
    queue->advance(1.0);
    EXPECT_EQ(unit.framesRendered(), 86 * 512);  // 44,032 of the 44,100 frames due
    EXPECT_EQ(counter.next, 86u * 512u);
    for (std::uint32_t block : counter.blocks) EXPECT_EQ(block, 512u);
    queue->advance(2.0);
    EXPECT_NEAR(double(unit.framesRendered()), 3.0 * 44100.0, 512.0);

    ASSERT_TRUE(unit.stop());
    EXPECT_FALSE(unit.isRunning());
    const auto stoppedAt = unit.framesRendered();
    queue->advance(1.0);
    EXPECT_EQ(unit.framesRendered(), stoppedAt);

    // Started again, it counts from the new start, not from the first.
    ASSERT_TRUE(unit.start());
    queue->advance(0.5);
    EXPECT_NEAR(double(unit.framesRendered() - stoppedAt), 0.5 * 44100.0, 512.0);
    unit.stop();
    EXPECT_EQ(unit.deviceName(), PacedAudioOutputUnit::kName);
}

// Frames that go nowhere are not made while the callback is quiet: after a
// quiet frame the unit rests, running still but asking the clock for nothing,
// and woken it keeps time from the wake, with no catching up on the rest.
TEST(PacedAudioOutputUnit, RestsWhileTheCallbackIsQuietAndKeepsTimeFromAWake) {
    auto queue = ManualMainQueue::install();
    PacedAudioOutputUnit unit(512);
    Counter counter;
    unit.setRenderCallback(&Counter::render, &counter);
    bool quiet = false;
    unit.setQuietCheck([&] { return quiet; });
    ASSERT_TRUE(unit.start());
    queue->advance(0.5);
    EXPECT_FALSE(unit.isResting());

    quiet = true;
    queue->advance(PacedAudioOutputUnit::kPeriodSeconds);
    EXPECT_TRUE(unit.isRunning());
    EXPECT_TRUE(unit.isResting());
    const auto restedAt = unit.framesRendered();
    queue->advance(2.0);
    EXPECT_EQ(unit.framesRendered(), restedAt);
    EXPECT_FALSE(FrameClock::main().isRunning());
    EXPECT_EQ(queue->pendingCount(), 0u);

    quiet = false;
    unit.wake();
    EXPECT_FALSE(unit.isResting());
    queue->advance(0.5);
    EXPECT_NEAR(double(unit.framesRendered() - restedAt), 0.5 * 44100.0, 512.0);
    unit.stop();
    EXPECT_FALSE(unit.isResting());
}

// Each wake-up of the main thread costs more than the rendering it does, so
// the unit wakes once per period and renders every block due then, never once
// per 512-frame block.
TEST(PacedAudioOutputUnit, WakesOncePerPeriodAndRendersTheBlocksDueThen) {
    auto queue = ManualMainQueue::install();
    PacedAudioOutputUnit unit(512);
    static std::set<double> wakeTimes;
    wakeTimes.clear();
    unit.setRenderCallback([](void*, float*, std::uint32_t, std::uint32_t) { wakeTimes.insert(MonotonicClock::now()); },
                           nullptr);
    ASSERT_TRUE(unit.start());
    queue->advance(1.0);
    const auto periods = std::size_t(std::lround(1.0 / PacedAudioOutputUnit::kPeriodSeconds));
    EXPECT_LE(wakeTimes.size(), periods);
    EXPECT_GE(wakeTimes.size(), periods - 2) << "a period with nothing due renders nothing, but few are empty";
    EXPECT_EQ(unit.framesRendered(), 86 * 512) << "every whole block due in the second";
    unit.stop();
}

// A main thread held up for seconds gets a quarter second rendered, not a
// burst of every beat it missed.
TEST(PacedAudioOutputUnit, AHeldUpMainThreadDropsWhatItMissed) {
    auto queue = ManualMainQueue::install();
    PacedAudioOutputUnit unit(512);
    Counter counter;
    unit.setRenderCallback(&Counter::render, &counter);
    ASSERT_TRUE(unit.start());
    queue->advance(0.1);
    const auto before = unit.framesRendered();
    double heldUp = 3.0;
    MonotonicClock::setSource([&] { return queue->now() + heldUp; });
    queue->advance(PacedAudioOutputUnit::kPeriodSeconds);  // the next wake-up
    const auto burst = unit.framesRendered() - before;
    EXPECT_LE(burst, std::int64_t(PacedAudioOutputUnit::kLongestCatchUpSeconds * 44100.0) + 512);
    EXPECT_GE(burst, std::int64_t(PacedAudioOutputUnit::kLongestCatchUpSeconds * 44100.0) - 512);
    MonotonicClock::setSource([&] { return queue->now(); });
    unit.stop();
}

TEST(DeviceAudioOutputUnit, TheNullBackendHasNoDevice) {
    AudioOutputUnit::setNullBackend(true);
    auto unit = AudioOutputUnit::openDevice();
    ASSERT_FALSE(unit);
    EXPECT_EQ(unit.error().localizedDescription, kCantFindDefaultOutput);
    EXPECT_EQ(unit.error().code, 0);
    EXPECT_TRUE(AudioOutputUnit::outputDeviceNames().empty());
    AudioOutputUnit::setNullBackend(false);
}

TEST(DeviceAudioOutputUnit, UnknownDeviceGivesTheUsersMessage) {
    auto unit = AudioOutputUnit::openDevice("No Such Output Device 7f3a");
    ASSERT_FALSE(unit);
    EXPECT_EQ(unit.error().domain, kAudioOutputErrorDomain);
    EXPECT_EQ(unit.error().localizedDescription, kCantFindDefaultOutput);
    EXPECT_EQ(unit.error().code, 0);
}

TEST(DeviceAudioOutputUnit, DefaultDeviceOpensOrFailsCleanly) {
    // On a machine without a sound card this is the error path; with one, the unit
    // opens and closes without being started.
    auto unit = AudioOutputUnit::openDevice();
    if (!unit) {
        EXPECT_FALSE(unit.error().localizedDescription.empty());
    } else {
        EXPECT_FALSE((*unit)->isRunning());
    }
}
