// The main screen's side of the timing: the count-down label and its texts, the
// route's latency, the repeats of a playlist item and the end-of-item flags.
#include <gtest/gtest.h>

#include <cmath>

#include "MainViewFixture.h"
#include "platform/data/UserDefaults.h"

using namespace tickora;
using namespace tickora::testing;

// Fixture for the main screen's timing; the two helpers reach the timing object and the count-down
// label that the fixture's main view owns, so each test can drive and read them directly.
class TimingAndRepeatsTest : public MainViewFixture {
  protected:
    TimingAndRepeats& timing() { return mvc->timing(); }
    TimerLabel& label() { return mvc->countDownTimerLabel2(); }
};

// The hours are not padded and do not wrap at 24, as in 90000 → 25h00m00s. The minutes and seconds
// take two digits. Leading zero units are left out, as in 95 → 01m35s. Fractions are dropped, not
// rounded: 3599.9 gives 59m59s, not 1h00m00s.
TEST(TimerTextTest, HoursMinutesAndSecondsAsTheLabelShowsThem) {
    const std::pair<double, const char*> cases[] = {
        {3725, "1h02m05s"}, {95, "01m35s"}, {7, "07s"}, {90000, "25h00m00s"}, {0, "00s"}, {3599.9, "59m59s"},
    };
    // Streaming the seconds into the failure message names the failing case.
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(TimingAndRepeats::timerText(seconds), text) << seconds;
}

// The texts come from the timing object acting as the label's delegate. The big-number counter is
// only fed while the current holder's timer mode is 1.
TEST_F(TimingAndRepeatsTest, TheLabelSaysStoppingAtTheEndOfACountDownAndFallsBackToTheStartTime) {
    label().setTimerType(TimerLabel::Type::countDown);
    // A count-down with only 0.05 s left reads "Stopping..." instead of a time.
    EXPECT_EQ(timing().customTextForTime(label(), 0.05).value(), "Stopping...");
    EXPECT_EQ(timing().customTextForTime(label(), 95.0).value(), "01m35s");
    st().timerStartSeconds = 125;
    // A NaN time falls back to the stored start time: 125 s reads 02m05s.
    EXPECT_EQ(timing().customTextForTime(label(), std::nan("")).value(), "02m05s");
    label().setTimerType(TimerLabel::Type::countUp);
    // Counting up, 0.05 s is an ordinary time and is shown as 00s, not as "Stopping...".
    EXPECT_EQ(timing().customTextForTime(label(), 0.05).value(), "00s");
    // A negative time also falls back to the 125 s start time.
    EXPECT_EQ(timing().customTextForTime(label(), -3.0).value(), "02m05s");

    // With the item's timer running the big numbers count down with it.
    EXPECT_EQ(screen.bigNumbersCounter, "");
    // Timer mode 1 for the current holder makes the same text also go to the big numbers.
    st().timerMode[std::size_t(st().currentHolder())] = 1;
    timing().customTextForTime(label(), 7.0);
    EXPECT_EQ(screen.bigNumbersCounter, "07s");

    // Another label gets no text from here.
    TimerLabel other;
    // Only the main view's own count-down label is answered; for any other label the delegate
    // returns nullopt, so that label formats its own text.
    EXPECT_EQ(timing().customTextForTime(other, 7.0), std::nullopt);
}

// The item's override timer of 90 s replaces the preset's timer, and it forces repeats to 0 even
// though the preset asks for 8.
TEST_F(TimingAndRepeatsTest, APlaylistTimerOverrideSetsTimerModeAndNoRepeatsWhateverThePresetSays) {
    auto source = preset("Song");
    source->setRepeatsValue(8);
    auto playlistItem = item(source);
    playlistItem->setOverrideTimerEnabledValue(true);
    playlistItem->setOverrideTimerValue(90);
    app().loadSetlistSong(playlistItem);
    timing().updateCountDownTimer();
    // Runs the work posted to the manual main queue, so the label and screen texts are set before
    // the checks.
    mainQueue->runPending();

    const auto h = std::size_t(st().currentHolder());
    EXPECT_EQ(st().timerMode[h], 1);
    EXPECT_EQ(st().timerSecondsForHolder[h], 90);
    EXPECT_EQ(st().repeats[h], 0);
    EXPECT_EQ(label().timerType(), TimerLabel::Type::countDown);
    EXPECT_DOUBLE_EQ(label().currentTime(), 90.0);
    EXPECT_EQ(screen.timerTexts.back(), "01m30s");
}

// This test uses a 10 s count-down. After 4 s of play, 6 s remain. A 3 s pause leaves that
// unchanged. Then 6.5 s of play passes the end, which stops playback and sounds the alarm.
TEST_F(TimingAndRepeatsTest, TheCountDownLabelCountsWhilePlayingAndItsEndStopsAnItemWithAnAlarm) {
    auto p = preset("Timed");
    p->setTimerStartSecondsValue(10);
    // Gives the preset the alarm state under which the end of the count-down sounds the alarm, as
    // checked below.
    p->updateCountDownAlarmStateTo(2);
    app().loadPreset(p);
    mainQueue->runPending();
    transport().start();
    mainQueue->advance(4.0);
    EXPECT_DOUBLE_EQ(label().currentTime(), 6.0);
    EXPECT_EQ(screen.timerTexts.back(), "06s");
    transport().togglePause();
    mainQueue->advance(3.0);
    EXPECT_DOUBLE_EQ(label().currentTime(), 6.0);
    transport().togglePause();
    mainQueue->advance(6.5);
    EXPECT_FALSE(st().isPlaying);
    EXPECT_FALSE(TKState::isPlaying());
    EXPECT_TRUE(mvc->alarm().isSounding());
    // Stopped, the label shows the whole time again.
    EXPECT_DOUBLE_EQ(label().currentTime(), 10.0);
}

// A Bluetooth A2DP route adds 0.16 s to the UI latency on top of the grace-note delay. It also
// stores the device's name and port in the user defaults. A built-in speaker route brings the
// Bluetooth latency back to 0.
TEST_F(TimingAndRepeatsTest, AWirelessRouteDelaysWhatIsShown) {
    loadPreset();
    mvc->audio().initializeAudioAndSamples();
    auto& session = AudioSession::sharedInstance();
    session.setCurrentRouteOutputs({{"Headset", kAudioSessionPortBluetoothA2DP}});
    EXPECT_FLOAT_EQ(app().bluetoothHeadphoneLatency, 0.16f);
    EXPECT_FLOAT_EQ(app().UILatency, app().graceNoteSecondsDelay + 0.16f);
    auto& defaults = UserDefaults::standardUserDefaults();
    EXPECT_EQ(defaults.objectForKey(kNameOfOutputDevice).toString(), "Headset");
    EXPECT_EQ(defaults.objectForKey(kNameOfPortForOutputDevice).toString(), kAudioSessionPortBluetoothA2DP);

    session.setCurrentRouteOutputs({{"Speakers", kAudioSessionPortBuiltInSpeaker}});
    EXPECT_FLOAT_EQ(app().bluetoothHeadphoneLatency, 0.0f);
    // Device names map to port types: this a2dp-sink name maps to Bluetooth A2DP, and "default"
    // maps to the built-in speaker.
    EXPECT_EQ(AudioSession::portForDeviceName("bluez_output.A4_77.a2dp-sink").portType,
              kAudioSessionPortBluetoothA2DP);
    EXPECT_EQ(AudioSession::portForDeviceName("default").portType, kAudioSessionPortBuiltInSpeaker);
}

// A 60 bpm preset notifies the holder 20000 frames before the end of its cycle. The app publishes
// its notice lead as 18000 frames at 44100 Hz, about 0.408 s.
TEST_F(TimingAndRepeatsTest, TimingOfAHolderPublishesWhenTheScreenHearsOfTheCycleEnd) {
    loadPreset("Bar", 60);
    timing().updateTempo();
    timing().resetTemposForBothHolders();
    const auto h = std::size_t(st().currentHolder());
    EXPECT_EQ(st().notifyFramesBeforeEnd[h], 20000);
    EXPECT_FLOAT_EQ(app().secondsBeforeEndOfPatternToNotify, 18000.0f / 44100.0f);
    timing().computeMetronomeTiming();
    // Computing the metronome timing stamps the date of the last play or tempo change.
    EXPECT_TRUE(mvc->properties().dateLastPlayedOrChangedTempo.has_value());
}

// Replaces the installed data services with a copy whose playlist cues turn on the auto voice cue,
// the one-bar cue and the advancing sound.
TEST_F(TimingAndRepeatsTest, EndOfItemFlagsFollowThePlaylistsCues) {
    AppDataServices services = *AppDataServices::current();
    services.playlistCues = [] {
        PlaylistCues cues;
        cues.autoVoiceCue = cues.cue1Bar = cues.playSoundWhenAdvancing = true;
        return cues;
    };
    AppDataServices::install(services);

    loadPreset();
    timing().updateAutoAdvanceContinuePlaying(true);
    EXPECT_TRUE(st().autoAdvanceContinuePlaying);
    EXPECT_FALSE(st().autoVoiceCue);  // no playlist item loaded

    auto playlistItem = item(preset("Song"));
    // The continue-playing flag comes from the item's playlist, so the playlist's own value is set
    // here.
    playlistItem->setlist()->setAutoAdvanceContinuePlayingValue(true);
    app().loadSetlistSong(playlistItem);
    timing().updateAutoAdvanceContinuePlaying(true);
    timing().updateAutoAdvanceSoundInState();
    EXPECT_TRUE(st().autoVoiceCue);
    EXPECT_TRUE(st().cueOneBar);
    // The 3/4 voice cue stays off because the installed cues never set it.
    EXPECT_FALSE(st().voiceCue34);
    EXPECT_TRUE(st().playSoundWhenAdvancing);
    // Ending the auto advance clears the continue-playing flag again.
    timing().autoAdvanceEnded();
    EXPECT_FALSE(st().autoAdvanceContinuePlaying);
}

// A bare label on the manual queue counts down from 5 s. After 2 s it is paused for 10 s, which
// leaves 3 s. Then 4 s of play passes the end: the delegate hears of it once and counting stops.
// Because the delegate returns nullopt, the label shows its own HH:MM:SS texts.
TEST(TimerLabelTest, CountsDownOnVirtualTimeKeepsItsTimeWhilePausedAndEndsOnce) {
    auto queue = ManualMainQueue::install();
    struct Ending : TimerLabelDelegate {
        int finished = 0;
        std::optional<std::string> customTextForTime(TimerLabel&, double) override { return std::nullopt; }
        void countDownFinished(TimerLabel&) override { ++finished; }
    } delegate;
    TimerLabel label;
    std::vector<std::string> shown;
    label.setDelegate(&delegate);
    label.setTextSink([&](const std::string& text) { shown.push_back(text); });
    label.setTimerType(TimerLabel::Type::countDown);
    label.setCountDownTime(5.0);
    label.start();
    queue->advance(2.0);
    label.pause();
    queue->advance(10.0);
    EXPECT_DOUBLE_EQ(label.currentTime(), 3.0);
    label.start();
    queue->advance(4.0);
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_FALSE(label.counting());
    EXPECT_EQ(shown.front(), "00:00:05");
    EXPECT_EQ(shown.back(), "00:00:00");

    // A reset restores the whole count-down time. A count-up label starts again from 0 and reads 3
    // s after 3 s.
    label.reset();
    EXPECT_DOUBLE_EQ(label.currentTime(), 5.0);
    label.setTimerType(TimerLabel::Type::countUp);
    label.reset();
    label.start();
    queue->advance(3.0);
    EXPECT_DOUBLE_EQ(label.currentTime(), 3.0);
}

// Stored timers are clamped to 32767 s, whether they are set from a raw Value or from a number.
// 32767 s is 9h06m07s. The playlist item's override timer is held to the same limit.
TEST_F(TimingAndRepeatsTest, ATimerLongerThanTheStoredRangeIsHeldAtItsEndNotWrappedToANegativeTime) {
    auto p = preset("Long");
    p->setTimerStartSeconds(Value(std::int64_t(40000)));  // as an imported file may hold it
    EXPECT_EQ(p->timerStartSecondsValue(), 32767);
    p->setTimerStartSecondsValue(100000);
    EXPECT_EQ(p->timerStartSecondsValue(), 32767);
    app().loadPreset(p);
    mainQueue->runPending();
    EXPECT_EQ(st().timerMode[std::size_t(st().currentHolder())], 1);
    EXPECT_EQ(label().timerType(), TimerLabel::Type::countDown);
    EXPECT_EQ(screen.timerTexts.back(), "9h06m07s");

    auto playlistItem = item(preset("Song"));
    playlistItem->setOverrideTimerValue(50000);
    EXPECT_EQ(playlistItem->overrideTimerValue(), 32767);
}
