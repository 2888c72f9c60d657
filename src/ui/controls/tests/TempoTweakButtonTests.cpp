// The tempo nudge buttons: a short press steps once on release, a hold jumps
// faster and faster, and however the touch ends the press ends with it.
#include <gtest/gtest.h>

#include <QTest>

#include <cmath>

#include "platform/DispatchQueue.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/controls/TempoTweakButton.h"
#include "ui/controls/TempoTweakRepeater.h"

namespace tickora {
namespace {

struct Recorder : TempoTweakButtonDelegate {
    // Keeps the queue so each jump is stamped with the manual queue's time.
    explicit Recorder(ManualMainQueue& queue) : queue(queue) {}
    ManualMainQueue& queue;
    std::vector<bool> steps;
    std::vector<double> jumpTimes;
    void tempoTweakStepWithDirectionUp(bool up) override { steps.push_back(up); }
    void tempoTweakJumpWithDirectionUp(bool) override { jumpTimes.push_back(queue.now()); }
};

// Holds for `seconds` in hundredths, so each jump is seen at its own time.
void hold(ManualMainQueue& queue, double seconds) {
    // seconds × 100 ticks of 0.01 s, rounded: 0.3 gives 30 ticks and 3.45 gives 345.
    for (int i = 0; i < int(std::lround(seconds * 100)); ++i) queue.advance(0.01);
}

TEST(TempoTweakRepeaterTest, ShortPressStepsOnceOnReleaseAndMakesNoJump) {
    auto queue = ManualMainQueue::install();
    Recorder recorder(*queue);
    TempoTweakRepeater repeater;
    repeater.setDelegate(&recorder);
    repeater.setIsIncrement(true);
    repeater.buttonDown();
    // Holding for 0.3 s produces no step yet.
    hold(*queue, 0.3);
    EXPECT_TRUE(recorder.steps.empty());
    repeater.buttonUp();
    // Waiting 2 s after the release shows that no jump comes later.
    hold(*queue, 2);
    EXPECT_EQ(recorder.steps, std::vector<bool>{true});
    EXPECT_TRUE(recorder.jumpTimes.empty());
}

TEST(TempoTweakRepeaterTest, HeldButtonJumpsEverFasterAndTheNextPressStartsSlowAgain) {
    auto queue = ManualMainQueue::install();
    Recorder recorder(*queue);
    TempoTweakRepeater repeater;
    repeater.setDelegate(&recorder);
    repeater.buttonDown();
    hold(*queue, 3.45);
    repeater.buttonUp();
    // The gaps shrink by 0.1 s from 0.4: 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, then stay at 0.1. The 0.011
    // tolerance covers the 10 ms ticks.
    const std::vector<double> expected = {0.4, 1.1, 1.7, 2.2, 2.6, 2.9, 3.1, 3.2, 3.3, 3.4};
    ASSERT_EQ(recorder.jumpTimes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(recorder.jumpTimes[i], expected[i], 0.011) << i;
    EXPECT_TRUE(recorder.steps.empty());  // a press that jumped makes no step
    EXPECT_DOUBLE_EQ(repeater.speed(), 0.8);

    recorder.jumpTimes.clear();
    const double start = queue->now();
    // A new press starts slow again: its first two jumps fall 0.4 s and 1.1 s after it begins.
    repeater.buttonDown();
    hold(*queue, 1.2);
    repeater.buttonUp();
    ASSERT_EQ(recorder.jumpTimes.size(), 2u);
    EXPECT_NEAR(recorder.jumpTimes[0] - start, 0.4, 0.011);
    EXPECT_NEAR(recorder.jumpTimes[1] - start, 1.1, 0.011);
}

TEST(TempoTweakButtonTest, ReleaseOutsideOrACancelledTouchEndsThePressLikeARelease) {
    uitest::ensureApplication();
    auto queue = ManualMainQueue::install();
    Recorder recorder(*queue);
    TempoTweakButton minus(7);
    minus.makeMinusButton();
    minus.setDelegate(&recorder);
    minus.resize(44, 44);
    minus.show();
    EXPECT_EQ(minus.imageName(), "minus");

    QTest::mousePress(&minus, Qt::LeftButton, {}, {22, 22});
    QTest::mouseMove(&minus, {200, 200});
    QTest::mouseRelease(&minus, Qt::LeftButton, {}, {200, 200});
    // A release outside the button still steps once, with `false` for the minus button.
    EXPECT_EQ(recorder.steps, std::vector<bool>{false});

    QTest::mousePress(&minus, Qt::LeftButton, {}, {22, 22});
    hold(*queue, 0.45);
    // Cancelling after 0.45 s, with one jump made at 0.4 s, ends the press. No more jumps come in
    // the next 2 s, and the step count stays at the one earlier step.
    minus.cancelTracking();
    hold(*queue, 2);
    EXPECT_EQ(recorder.jumpTimes.size(), 1u);
    EXPECT_EQ(recorder.steps.size(), 1u);

    QTest::mouseClick(&minus, Qt::LeftButton, {}, {22, 22});
    // A plain click afterwards adds one step, so the cancel left the button ready for the next
    // press.
    EXPECT_EQ(recorder.steps.size(), 2u);
}

}  // namespace
}  // namespace tickora
