// The practice-event strip's cumulative timer: its texts, the ring against the
// previous day of practice, the timer types over the real log, and the
// transport's effect on the label, all in virtual time.
#include <gtest/gtest.h>

#include "PracticeLogFixture.h"
#include "main/state/PracticeLogger.h"
#include "main/state/TKState.h"
#include "main/state/Transport.h"
#include "platform/MonotonicClock.h"
#include "practice/log/PracticeEventEditorModel.h"

namespace tickora::testing {
namespace {

struct RecordingEditorPort : PracticeEventEditorModel::Port {
    std::vector<std::string> texts;
    int flashes = 0;
    int scrolls = 0;
    void setTimerText(const std::string& text) override { texts.push_back(text); }
    void setProgress(double, double, bool) override {}
    void flashNewEvent() override { ++flashes; }
    void scrollToLatestEvent() override { ++scrolls; }
};

TEST(PracticeEventEditorTexts, TimerTextPicksItsFormatByTheHours) {
    const std::vector<std::pair<double, std::string>> cases = {
        {3599, "59m59s"}, {3600, "1h00m00s"}, {36000, "10h00m00s"}, {59, "59s"},
        {0, "00s"},       {-5, "00s"},        {std::nan(""), "00s"},  {60, "01m00s"},
        {35999, "9h59m59s"}, {360000, "100h00m00s"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(PracticeEventEditorModel::timerText(seconds), text) << seconds;
}

TEST(PracticeEventEditorTexts, PopoverTitlesIndicesAndTags) {
    EXPECT_EQ(PracticeEventEditorModel::titleForTimerType(0), "Practice Today");
    EXPECT_EQ(PracticeEventEditorModel::titleForTimerType(2), "Stopwatch");
    EXPECT_EQ(PracticeEventEditorModel::titleForTimerType(7), "error");
    EXPECT_EQ(PracticeEventEditorModel::titleForTimerType(-1), "error");
    EXPECT_EQ(PracticeEventEditorModel::timerTypeForChosenIndex(2), 2);
    EXPECT_EQ(PracticeEventEditorModel::timerTypeForChosenIndex(1), 1);
    EXPECT_EQ(PracticeEventEditorModel::timerTypeForChosenIndex(5), 0);
    EXPECT_EQ(PracticeEventEditorModel::filterTypeForButtonTag(101), 1);
    EXPECT_FALSE(PracticeEventEditorModel::filterTypeForButtonTag(103));
}

class PracticeEventEditorModelTest : public PracticeLogFixture {
  protected:
    void SetUp() override {
        PracticeLogFixture::SetUp();
        MonotonicClock::setSource([this] { return clock; });
    }
    void TearDown() override {
        model.reset();
        MonotonicClock::setSource(nullptr);
        PracticeLogFixture::TearDown();
    }
    void make() { model = std::make_unique<PracticeEventEditorModel>(&port); }
    // Virtual seconds pass on the main queue and on the stopwatch's clock.
    void pass(double seconds) {
        clock += seconds;
        mainQueue->advance(seconds);
    }
    void resum() {
        pass(PracticeEventEditorModel::kStartUpDelay);
        ASSERT_TRUE(pumpUntil([&] { return port.texts.size() > 1 && model->progressGoal() != 100; }));
    }
    double clock = 1000;
    RecordingEditorPort port;
    std::unique_ptr<PracticeEventEditorModel> model;
};

TEST_F(PracticeEventEditorModelTest, FirstStartWritesTheDefaultsAndSumsTodayFourSecondsLater) {
    auto p = preset("Scales");
    log(p, at("2024-03-20 09:00:00"), 600);
    log(p, at("2024-03-19 09:00:00"), 900);
    save();
    make();
    auto& defaults = UserDefaults::standardUserDefaults();
    EXPECT_EQ(defaults.integerForKey(kDefault_PracticeEvent_TimerType), 0);
    EXPECT_TRUE(defaults.objectForKey(kDefault_PracticeEvent_TimerLastResetDate).toDate());
    resum();
    EXPECT_EQ(model->practiceTimeForToday(), 600);
    EXPECT_EQ(model->currentTimerText(), "10m00s");
    // Yesterday's 900 s are the goal; today is below it.
    EXPECT_EQ(model->progressGoal(), 900);
    EXPECT_EQ(model->progressValue(), 600);
    EXPECT_FALSE(model->goalPassed());
}

TEST_F(PracticeEventEditorModelTest, NoEarlierPracticeDayMakesTheGoalOneSecond) {
    log(preset("Scales"), at("2024-03-20 09:00:00"), 30);
    save();
    make();
    resum();
    EXPECT_EQ(model->progressGoal(), 1);
    EXPECT_TRUE(model->goalPassed());
    EXPECT_EQ(model->progressValue(), 1);  // held at the goal
}

TEST_F(PracticeEventEditorModelTest, StopwatchRunsOnAfterStopAndResetRestartsIt) {
    make();
    resum();
    model->timerTypeChangedTo(PracticeEventEditorModel::Stopwatch);
    EXPECT_TRUE(model->stopwatchCounting());
    TKState::setIsPlayingTo(true);
    model->startTimer();
    pass(5);
    TKState::setIsPlayingTo(false);
    model->stopTimer();
    EXPECT_TRUE(model->stopwatchCounting());
    EXPECT_FALSE(model->progressTickRunning());
    pass(3);
    EXPECT_GE(model->stopwatchSeconds(), 8);
    model->resetCumulativeTimer();
    EXPECT_TRUE(model->stopwatchCounting());
    EXPECT_LT(model->stopwatchSeconds(), 1);
}

TEST_F(PracticeEventEditorModelTest, TodayTimerCountsWhilePlayingAndPausesOnStop) {
    make();
    // The start-up sum answers from a worker; let it land first, or it may reset
    // the running count part-way through the test.
    resum();
    TKState::setIsPlayingTo(true);
    model->startTimer();
    pass(3);
    EXPECT_EQ(model->currentTimerText(), "03s");
    EXPECT_EQ(port.texts.back(), "03s");  // the label's own 1-s tick
    model->pauseTimer();
    pass(10);
    EXPECT_EQ(model->currentTimerText(), "03s");
    model->unPauseTimer();
    pass(2);
    model->stopTimer();
    pass(10);
    EXPECT_EQ(model->currentTimerText(), "05s");
    TKState::setIsPlayingTo(false);
}

TEST_F(PracticeEventEditorModelTest, EventChangesWhilePlayingWaitForTheNextUpdateRequest) {
    make();
    resum();
    TKState::setIsPlayingTo(true);
    log(preset("Scales"), at("2024-03-20 10:00:00"), 120);
    save();
    NotificationCenter::defaultCenter().post(kNCPracticeEventsEdited);
    pass(1);
    EXPECT_EQ(model->practiceTimeForToday(), 0);
    EXPECT_TRUE(model->todayProgressNeedsUpdate());
    TKState::setIsPlayingTo(false);
    NotificationCenter::defaultCenter().post(kNC_UpdatePracticeEventEditorTodayProgress);
    ASSERT_TRUE(pumpUntil([&] { return model->practiceTimeForToday() == 120; }));
}

TEST_F(PracticeEventEditorModelTest, SinceResetCountsFromTheResetAndStoresTheType) {
    auto p = preset("Scales");
    log(p, at("2024-03-20 09:00:00"), 600);
    log(p, at("2024-03-20 14:00:00"), 60);
    save();
    make();
    setNow("2024-03-20 12:00:00");
    model->timerTypeChangedTo(PracticeEventEditorModel::PracticeSinceReset);
    model->resetCumulativeTimer();
    setNow("2024-03-20 15:00:00");
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey(kDefault_PracticeEvent_TimerType), 1);
    ASSERT_TRUE(pumpUntil([&] { return model->practiceTimeForToday() == 60; }));
}

TEST_F(PracticeEventEditorModelTest, NewEventFlashesAndScrollsOnTheMainQueue) {
    make();
    model->showNewEvent();
    EXPECT_EQ(port.flashes, 0);
    mainQueue->runPending();
    EXPECT_EQ(port.flashes, 1);
    EXPECT_EQ(port.scrolls, 1);
}

}  // namespace
}  // namespace tickora::testing
