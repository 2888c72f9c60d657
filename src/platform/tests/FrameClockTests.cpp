#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DispatchQueue.h"
#include "platform/FrameClock.h"

using namespace tickora;

namespace {
using Stage = FrameClock::Stage;
constexpr double kFrame = FrameClock::kFrameSeconds;
}  // namespace

// Every client that wants frames runs once per frame, in stage order whatever
// order they came in, from one timer; the clock stops when the last one stops
// wanting frames and wakes nobody afterwards.
TEST(FrameClock, RunsTheStagesInOrderOncePerFrameAndStopsWhenNothingWantsFrames) {
    auto queue = ManualMainQueue::install();
    std::vector<std::string> calls;
    FrameClock::Client animation(Stage::animation, [&] { calls.push_back("animation"); });
    FrameClock::Client display(Stage::display, [&] { calls.push_back("display"); });
    FrameClock::Client audio(Stage::audio, [&] { calls.push_back("audio"); });
    FrameClock::Client events(Stage::events, [&] { calls.push_back("events"); });
    EXPECT_FALSE(FrameClock::main().isRunning());

    for (auto* client : {&animation, &display, &audio, &events}) client->setWantsFrames(true);
    EXPECT_TRUE(FrameClock::main().isRunning());
    const auto framesBefore = FrameClock::main().frameCount();
    queue->advance(kFrame * 2.5);
    EXPECT_EQ(FrameClock::main().frameCount() - framesBefore, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"audio", "events", "display", "animation", "audio", "events",
                                               "display", "animation"}));

    calls.clear();
    events.setWantsFrames(false);
    animation.setWantsFrames(false);
    queue->advance(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"audio", "display"}));

    audio.setWantsFrames(false);
    display.setWantsFrames(false);
    EXPECT_FALSE(FrameClock::main().isRunning());
    calls.clear();
    queue->advance(1.0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(queue->pendingCount(), 0u) << "a stopped clock leaves no wake-up behind";
}

// A client's frame may stop another, or end it outright (the engine's last
// event stops the play and the display poll with it): the frame skips what
// went and the clock stops.
TEST(FrameClock, AClientStoppedOrGoneDuringAFrameIsNotCalledInIt) {
    auto queue = ManualMainQueue::install();
    int displayed = 0;
    auto display = std::make_unique<FrameClock::Client>(Stage::display, [&] { ++displayed; });
    FrameClock::Client events(Stage::events, [&] {
        display.reset();
    });
    events.setWantsFrames(true);
    display->setWantsFrames(true);
    queue->advance(kFrame);
    EXPECT_EQ(displayed, 0);
    events.setWantsFrames(false);
    EXPECT_FALSE(FrameClock::main().isRunning());
}

// Each test installs a main queue of its own; a clock left running on the
// previous one goes on on the new one, on its virtual time.
TEST(FrameClock, GoesOnOnANewMainQueue) {
    auto first = ManualMainQueue::install();
    first->advance(100.0);
    int ticks = 0;
    FrameClock::Client client(Stage::display, [&] { ++ticks; });
    client.setWantsFrames(true);
    auto second = ManualMainQueue::install();
    second->advance(kFrame * 3.5);
    EXPECT_EQ(ticks, 3);
    client.setWantsFrames(false);
}
