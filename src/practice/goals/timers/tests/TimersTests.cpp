// The session countdown in virtual time (its posts, completion, restore on
// activation, pause and cancel across activations) and the preset timer's
// round trip through its page.
#include <gtest/gtest.h>

#include "main/state/MainViewNotifications.h"
#include "main/state/RepeatsAndTimers.h"
#include "app/shell/ApplicationDelegateServices.h"
#include "practice/goals/timers/PresetTimerViewModel.h"
#include "practice/goals/timers/SessionTimerViewModel.h"
#include "store/tests/EntitiesFixture.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora::testing {
namespace {

using State = SessionTimerViewModel::TimerState;

// Each test starts with no model, a clock fixed at 15:00:00, and an observer that records every
// posted text in order.
class SessionTimerTest : public EntitiesFixture {
  protected:
    void SetUp() override {
        EntitiesFixture::SetUp();
        MainSessionTimer::resetForTesting();
        setNow(at("2024-03-20 15:00:00"));
        observer_ = observe(kTimerSecondElapsed, [this](const Notification& n) {
            posts.push_back(n.userInfo[kTimeRemainingKey].toString());
        });
    }
    void TearDown() override {
        // The observer is dropped before the model is reset, so posts made while it is being
        // destroyed are not recorded.
        observer_ = {};
        MainSessionTimer::resetForTesting();
        now_.reset();
        EntitiesFixture::TearDown();
    }
    void setNow(Date date) {
        now_.reset();
        nowDate = date;
        now_ = std::make_unique<ScopedCurrentDate>(date);
    }
    // Seconds pass for the queue and for the wall clock alike.
    void pass(double seconds) {
        // Only whole seconds are passed, so pass(2.5) runs two steps; in each step the clock moves
        // first and then the queue, so every tick sees the new time.
        for (int i = 0; i < int(seconds); ++i) {
            setNow(nowDate.addingTimeInterval(1));
            mainQueue->advance(1);
        }
    }
    // Sets the wheels directly, without userDidUpdateTimer, so the stored dialled duration is left
    // unchanged.
    void dial(std::int64_t h, std::int64_t m, std::int64_t s) {
        model().selectedHoursAmount = h;
        model().selectedMinutesAmount = m;
        model().selectedSecondsAmount = s;
    }
    SessionTimerViewModel& model() { return MainSessionTimer::model(); }

    Date nowDate;
    std::unique_ptr<ScopedCurrentDate> now_;
    std::vector<std::string> posts;
    ScopedObserver observer_;
};

TEST(SessionTimerTexts, RemainingAndPageTexts) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {1200, "20:00"}, {65, "01:05"}, {3600, "1:00:00"}, {37230, "10:20:30"}, {0, ""}, {1, "00:01"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(SessionTimerViewModel::timeRemainingText(seconds), text);
    EXPECT_EQ(SessionTimerViewModel::pageTimeText(1200), "00:20:00");
    EXPECT_EQ(SessionTimerViewModel::pageTimeText(37230), "10:20:30");
}

// Three seconds give three ticks: "00:02", "00:01", then "" at zero and "" again from the
// cancellation; the timer is then invalidated, so three more seconds add no completion.
TEST_F(SessionTimerTest, ARunToTheEndPostsEachSecondThenTwoEmptyTextsAndCompletesOnce) {
    int completions = 0;
    model().onTimerComplete = [&] { ++completions; };
    dial(0, 0, 3);
    model().setState(State::active);
    EXPECT_FLOAT_EQ(model().progress(), 1.0f);
    pass(3);
    EXPECT_EQ(posts, (std::vector<std::string>{"00:02", "00:01", "", ""}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(model().state(), State::cancelled);
    pass(3);
    EXPECT_EQ(completions, 1);
}

// The first tick takes the count from 0 to -1, which meets the <= 0 check.
TEST_F(SessionTimerTest, StartWithZeroWheelsCompletesAfterOneSecond) {
    int completions = 0;
    model().onTimerComplete = [&] { ++completions; };
    dial(0, 0, 0);
    model().setState(State::active);
    pass(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(model().state(), State::cancelled);
}

// Resetting drops the model but keeps the stored pair; 90 seconds later, 600 - 90 = 510 = 8:30,
// and progress is 1 because the restored remainder becomes the full length.
TEST_F(SessionTimerTest, ActivationNinetySecondsIntoTenMinutesRestoresTheRest) {
    dial(0, 10, 0);
    model().setState(State::active);
    // A relaunch: a fresh model finds the stored pair.
    MainSessionTimer::resetForTesting();
    setNow(nowDate.addingTimeInterval(90));
    MainSessionTimer::install();
    ApplicationDelegateServices::run(&ApplicationDelegateServices::resumeTimerIfNeeded);
    EXPECT_EQ(model().state(), State::active);
    EXPECT_EQ(model().secondsToCompletion(), 510);
    EXPECT_EQ(model().selectedHoursAmount(), 0);
    EXPECT_EQ(model().selectedMinutesAmount(), 8);
    EXPECT_EQ(model().selectedSecondsAmount(), 30);
    EXPECT_FLOAT_EQ(model().progress(), 1.0f);
    EXPECT_TRUE(model().isTicking());
    // The installed hook is removed so that later tests start without it.
    ApplicationDelegateServices::resetForTesting();
}

// The pair stored at 15:00:00 held 600; at 15:01:00 the catch-up gives 540, and against a ring of
// 600 that is 0.9.
TEST_F(SessionTimerTest, FocusChangesKeepTheRingOnTheFullLength) {
    dial(0, 10, 0);
    model().setState(State::active);
    pass(60);
    model().resumeTimerIfNeeded();
    EXPECT_EQ(model().secondsToCompletion(), 540);
    EXPECT_EQ(model().ringTotal(), 600);
    EXPECT_NEAR(model().progress(), 0.9f, 1e-6);
}

// After 100 ticks 500 seconds are left; the pause stores no start, so the activation 30 s later
// changes nothing; the resume stores the current time with 500, and a relaunch 200 s later gives
// 500 - 200 = 300.
TEST_F(SessionTimerTest, APausedCountdownStaysPausedAndResumeRestoresWhatWasLeft) {
    dial(0, 10, 0);
    model().setState(State::active);
    pass(100);
    model().setState(State::paused);
    EXPECT_FALSE(model().isTicking());
    setNow(nowDate.addingTimeInterval(30));
    model().resumeTimerIfNeeded();
    EXPECT_EQ(model().state(), State::paused);
    EXPECT_EQ(model().secondsToCompletion(), 500);
    model().setState(State::resumed);
    const Date completion = model().completionDate();
    EXPECT_EQ(completion, nowDate.addingTimeInterval(500));
    // A relaunch 200 s after resuming finds 300 s left, not the wheels' total.
    MainSessionTimer::resetForTesting();
    setNow(nowDate.addingTimeInterval(200));
    model().resumeTimerIfNeeded();
    EXPECT_EQ(model().secondsToCompletion(), 300);
}

// The cancellation posts a single empty text and clears both keys, so the activation that follows
// finds no start time.
TEST_F(SessionTimerTest, CancelPostsEmptyClearsTheStoreAndAnActivationStartsNothing) {
    int completions = 0;
    model().onTimerComplete = [&] { ++completions; };
    dial(0, 5, 0);
    model().setState(State::active);
    pass(2);
    posts.clear();
    model().setState(State::cancelled);
    EXPECT_EQ(posts, std::vector<std::string>{""});
    model().resumeTimerIfNeeded();
    EXPECT_EQ(model().state(), State::cancelled);
    EXPECT_EQ(completions, 0);
}

// A 60-second countdown checked 120 s later has -60 left, so it is cancelled with one empty post
// and no completion; the callback set after the reset is on the fresh model.
TEST_F(SessionTimerTest, ARunOutCountdownCancelsOnActivationWithoutAlarm) {
    int completions = 0;
    dial(0, 1, 0);
    model().setState(State::active);
    model().onTimerComplete = [&] { ++completions; };
    MainSessionTimer::resetForTesting();
    setNow(nowDate.addingTimeInterval(120));
    model().onTimerComplete = [&] { ++completions; };
    posts.clear();
    model().resumeTimerIfNeeded();
    EXPECT_EQ(model().state(), State::cancelled);
    EXPECT_EQ(posts, std::vector<std::string>{""});
    EXPECT_EQ(completions, 0);
}

TEST_F(SessionTimerTest, WheelsLoadFromTheLastDialledDuration) {
    model().loadTimerSettings();
    // The unwritten key gives zero seconds.
    EXPECT_EQ(model().totalSelectedSeconds(), 0);  // never written: not the initial 20 minutes
    dial(1, 2, 3);
    model().userDidUpdateTimer();
    dial(0, 0, 0);
    model().loadTimerSettings();
    EXPECT_EQ(model().totalSelectedSeconds(), 3723);
}

class PresetTimerTest : public EntitiesFixture {};

// 3725 opens as 1, 2, 5; the first send returns it unchanged, and after Clear with the alarm
// turned off the send returns cleared, alarm off, total 0, with sound index 1 kept.
TEST_F(PresetTimerTest, OpensWithThePresetsTimerAndSendsItBackOnClose) {
    auto p = preset("Grooves");
    p->setTimerStartSecondsValue(3725);
    p->updateCountDownAlarmStateTo(2);
    p->setCountDownAlarmSoundIndex(1);
    std::vector<std::tuple<bool, bool, std::int64_t, std::int64_t>> sent;
    PresetTimerViewModel model(p, [&](bool c, bool a, std::int64_t s, std::int64_t t) { sent.emplace_back(c, a, s, t); });
    EXPECT_EQ(model.hours(), 1);
    EXPECT_EQ(model.minutes(), 2);
    EXPECT_EQ(model.seconds(), 5);
    EXPECT_TRUE(model.isAlarmOn());
    EXPECT_EQ(model.alarmSoundIndex(), 1);
    model.sendCompletion();
    model.clear();
    model.isAlarmOn = false;
    EXPECT_STREQ(model.alarmFooter(), "Playback will stop silently when the timer runs out.");
    model.sendCompletion();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], std::make_tuple(false, true, std::int64_t(1), std::int64_t(3725)));
    EXPECT_EQ(sent[1], std::make_tuple(true, false, std::int64_t(1), std::int64_t(0)));
}

// A preset whose timer was never set opens with all wheels at zero and sends back a total of 0.
TEST_F(PresetTimerTest, NoTimerOpensAtZero) {
    std::int64_t total = -1;
    PresetTimerViewModel model(preset("Plain"), [&](bool, bool, std::int64_t, std::int64_t t) { total = t; });
    EXPECT_EQ(model.hours() + model.minutes() + model.seconds(), 0);
    model.sendCompletion();
    EXPECT_EQ(total, 0);
}

}  // namespace
}  // namespace tickora::testing
