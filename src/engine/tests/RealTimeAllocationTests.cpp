// Proves that the render callback allocates nothing: the global operator new
// counts the allocations made on a thread while that thread is marked.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "EngineTestSupport.h"
#include "platform/Paths.h"

// The replacements pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
thread_local bool gCounting = false;
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (gCounting) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace tickora::engine;
using namespace tickora::engine::testing;

namespace {

long allocationsDuring(TestEngine& e, std::size_t frames) {
    std::vector<float> out(frames * 2);  // allocated before counting starts
    gAllocations = 0;
    gCounting = true;
    e.unit->pull(out.data(), frames);
    gCounting = false;
    return gAllocations.load();
}

}  // namespace

TEST(RealTime, CounterSeesAllocations) {
    gAllocations = 0;
    gCounting = true;
    void* p = ::operator new(16);  // an explicit call is never elided
    gCounting = false;
    ::operator delete(p);
    EXPECT_EQ(gAllocations.load(), 1);
}

TEST(RealTime, RenderingAllocatesNothing) {
    tickora::TemporaryDirectory dir;
    tickora::Paths::setRootForTesting(dir.path());
    TestEngine e;
    auto line0 = line(8, 2, 2);  // 32nds
    line0.accents = {0x9, 0x4, 0x80, 0x10, 0x200, 0x100, 0x400, 0x2000};
    line0.containsAccents = true;
    line0.longestLatencyRequired = 4;
    line0.sounds[9] = {-1, 100, 20};
    line0.sounds[10] = {-1, 100, 20};
    line0.sounds[11] = {-2, 80, 3};
    line0.rudimentA = {1, 3, 1003, 2005, 7001, 9002};
    line0.sounds[1] = {12, 100, 0};
    line0.randomType = 1;
    line0.muteProbability = 30;
    auto line1 = line(5, 3, 2);
    HolderSnapshot snapshot = preset(line0, line1);
    snapshot.repeats = 2;
    e.play(snapshot);
    e.state().autoAdvanceContinuePlaying = true;
    e.state().flashPeriod = 4;
    EXPECT_EQ(allocationsDuring(e, 44100), 0);

    // A holder switch at the cycle boundary, a staged tempo change and recording.
    e.engine.loadHolder(preset(line1, line0), true, true);
    e.state().presetWaitingForNextCycle = true;
    e.engine.changeTempo(97.0f, 120, 1.0, true);
    ASSERT_TRUE(e.engine.prepareAudioFileToRecord(true));
    EXPECT_EQ(allocationsDuring(e, 3 * 44100), 0);
    e.engine.endRecording();
    EXPECT_EQ(e.state().currentHolder(), 1);
    tickora::Paths::setRootForTesting({});
}

TEST(RealTime, LineChangesSwingAndPanWhilePlayingAllocateNothing) {
    // What the main screen's mixer and line actions hand the playing engine: a
    // shuffled line for its next cycle, a swing amount and a pan position.
    TestEngine e;
    auto line0 = line(4, 2, 4);
    line0.rudimentA = {1, 2, 1, 1};
    e.play(preset(line0, line(3, 1, 4)));
    e.render(2000);
    auto shuffled = line(2, 4, 8);
    shuffled.rudimentA = {2, 1, 1, 1, 2};
    shuffled.accents = {1, 0, 0, 1};
    ASSERT_TRUE(e.engine.stageLineChange(0, shuffled));
    e.state().swingValue[0] = 0.4f;
    e.state().panPositions[0] = 0.1f;
    EXPECT_EQ(allocationsDuring(e, 3 * 44100), 0);
    EXPECT_FALSE(e.state().stagedLines.pending(0));
}

TEST(RealTime, SingleSoundsOverTheMetronomeAllocateNothing) {
    TestEngine e;
    e.play(preset(line(8, 2, 2), line(5, 3, 2)));
    OwnedSample longSound(level(0.01f, 3 * 44100));
    OwnedSample shortSound(level(0.02f, 700));
    OneShotLane& lane = e.engine.oneShots();
    // More plays than voices: sounds cut their own oldest voice and the lane's oldest.
    for (std::uint32_t i = 0; i < 40; ++i) {
        lane.post({OneShotRequest::Kind::play, i % 20, 2, &longSound.buffer(), 0.5f});
        lane.post({OneShotRequest::Kind::play, 7, 2, &shortSound.buffer(), 0.5f});
    }
    EXPECT_EQ(allocationsDuring(e, 4096), 0);
    EXPECT_EQ(lane.voicesSounding(), OneShotLane::kVoiceCount - 2);  // the short sound's two have ended
    lane.post({OneShotRequest::Kind::stopSound, 3});
    lane.post({OneShotRequest::Kind::play, 9, 2, &shortSound.buffer(), 1.0f});
    EXPECT_EQ(allocationsDuring(e, 44100), 0);
    lane.post({OneShotRequest::Kind::stopAll});
    lane.setSuspended(true);
    lane.post({OneShotRequest::Kind::play, 9, 2, &shortSound.buffer(), 1.0f});
    EXPECT_EQ(allocationsDuring(e, 4096), 0);
    EXPECT_EQ(lane.voicesSounding(), 0u);
}
