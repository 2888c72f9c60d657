/*
 * Tests the count-down timer's text and its one-second ticking on a hand-driven main queue. Each
 * test installs a ManualMainQueue and resets the global TKState before and after, so the timer's
 * steps happen only when the test advances virtual time. The Label stub keeps only the last text
 * it was given, and every expectation reads that text.
 */
#include <gtest/gtest.h>

#include "main/state/CountDownTimerUtility.h"
#include "main/state/TKState.h"
#include "platform/DispatchQueue.h"

namespace tickora {
namespace {

struct Label : CountDownLabel {
    void setText(const std::string& t) override { text = t; }
    std::string text;
};

class CountDownTimerTest : public ::testing::Test {
  protected:
    // Installed before any test body starts the timer, so each tick the timer schedules waits
    // until advance() is called.
    void SetUp() override {
        queue = ManualMainQueue::install();
        TKState::resetForTesting();
    }
    void TearDown() override { TKState::resetForTesting(); }
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<Label> label = std::make_shared<Label>();
    CountDownTimerUtility timer;
};

TEST_F(CountDownTimerTest, MinutesAndSecondsText) {
    // Minutes are not folded into hours, so 3600 s reads 60:00, and seconds are padded to two
    // digits, so 125 s reads 2:05.
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {125, "2:05"}, {90, "1:30"}, {0, "0:00"}, {59, "0:59"}, {3600, "60:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(CountDownTimerUtility::displayText(seconds), text);
}

TEST_F(CountDownTimerTest, CountsDownThenShowsTheStartValueAgainAndStops) {
    // Starting shows the full time at once. After 0:00 the next tick puts the start value back and
    // the timer stops, so a fourth second changes nothing and CountDownTime still reports 2.
    timer.startCountDownTimerWithTime(2, label);
    EXPECT_EQ(label->text, "0:02");
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        queue->advance(1.0);
        shown.push_back(label->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0:01", "0:00", "0:02", "0:02"}));
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.CountDownTime(), 2);

    // While the metronome plays, the reset says so instead.
    TKState::setIsPlayingTo(true);
    // While TKState is playing, invalidating mid-count shows kCountDownStopping instead of the
    // start value, and no later tick replaces it.
    timer.startCountDownTimerWithTime(90, label);
    queue->advance(1.0);
    EXPECT_EQ(label->text, "1:29");
    timer.invalidateCurrentCountDownTimer();
    EXPECT_EQ(label->text, kCountDownStopping);
    EXPECT_EQ(timer.CountDownTime(), 90);
    queue->advance(5.0);
    EXPECT_EQ(label->text, kCountDownStopping);
}

TEST_F(CountDownTimerTest, StartedFromZeroItCountsUpFromOne) {
    // A zero start counts up from 0:01, so after 61 more seconds it reads 1:02, and invalidating
    // then shows 0:00.
    timer.startCountDownTimerWithTime(0, label);
    EXPECT_EQ(label->text, "0:01");
    queue->advance(61.0);
    EXPECT_EQ(label->text, "1:02");
    timer.invalidateCurrentCountDownTimer();
    EXPECT_EQ(label->text, "0:00");
}

}  // namespace
}  // namespace tickora
