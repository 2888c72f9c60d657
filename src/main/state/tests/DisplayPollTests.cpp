// The display poll over an engine record set by hand, as the render callback
// leaves it: the progress of repeats, timers and endless items, flags that gate
// each piece of work, the rates hidden while playing, the cycle counter, and the
// poll's timer on virtual time. The pendulum and the progress bar's own rules.
#include <gtest/gtest.h>

#include <cmath>

#include "AppDataFixture.h"
#include "main/state/DisplayPoll.h"
#include "main/state/tests/RecordingMainPorts.h"

using namespace tickora;
using namespace tickora::testing;

namespace {

// One recorder stands behind every port that the poll, change propagation, progress and pendulum
// call. Void calls append a short text to calls. Values pushed to the bar, the big numbers,
// pendulum frames, glides and alphas go to vectors of their own. The query methods return fields
// that the test sets.
struct RecordingPlayVisuals : RecordingDisplayPollView,
                              RecordingDisplayPollHost,
                              RecordingPresetProgressView,
                              RecordingPendulumView {
    std::vector<std::string> calls;
    std::vector<float> progress, bigNumbers;
    std::vector<PendulumFrame> frames;
    std::vector<std::pair<double, double>> glides;
    std::vector<double> alphas;
    // Returned as the count-down's seconds left. A 60 s timer with 45 s left is 15/60 = 0.25 done,
    // so the bar expects 0.75.
    double timeRemaining = 0.0;
    // Set to false, the poll is told the rate numbers are hidden, which suppresses rate and LED
    // work while playing.
    bool numbersVisible = true;
    // Pendulum travel width. With 300 the tests expect the right-hand glide target to be 298.
    double travel = 300.0;

    void note(std::string call) { calls.push_back(std::move(call)); }
    void setPresetProgress(float p) override { progress.push_back(p); }
    void setBigNumbersPercentComplete(float f) override { bigNumbers.push_back(f); }
    double countDownTimeRemaining() override { return timeRemaining; }
    void refreshRepsLabel() override { note("reps"); }
    void updateRhythmPanel(std::int64_t line, const RhythmPanelPosition& p) override {
        // Packs the panel position into one string so that a single comparison checks the line,
        // sixteenth, count and both flags. For example, slot 1 with three notes played arrives as
        // "panel 1 at 5 count 2 playing muted".
        note("panel " + std::to_string(line) + " at " + std::to_string(p.current16thNoteInList) + " count " +
             std::to_string(p.totalCountsPlayed) + (p.isPlaying ? " playing" : "") +
             (p.noteIsMuted ? " muted" : ""));
    }
    void rebuildCalculatedLineViews(std::int64_t line) override { note("rebuild " + std::to_string(line)); }
    void updateCurrentCycle(std::int64_t line, std::int64_t cycle) override {
        note("cycle " + std::to_string(line) + " " + std::to_string(cycle));
    }
    bool rateNumbersVisible() override { return numbersVisible; }
    void updateRateForMet(std::int64_t line, std::int64_t notes, std::int64_t sixteenths) override {
        note("rate " + std::to_string(line) + " " + std::to_string(notes) + "/" + std::to_string(sixteenths));
    }
    void rotateLineForMet(std::int64_t line, double seconds) override {
        // Seconds are rounded to whole milliseconds so durations compare as text, for example 0.5
        // s becomes 500ms.
        note("rotate " + std::to_string(line) + " " + std::to_string(int(std::lround(seconds * 1000))) +
             "ms");
    }
    void flashLedForMet(std::int64_t line, std::int64_t count, double decay) override {
        // The decay is rounded to milliseconds the same way, so a 0.25 s decay reads 250ms.
        note("led " + std::to_string(line) + " " + std::to_string(count) + " " +
             std::to_string(int(std::lround(decay * 1000))) + "ms");
    }
    void updatePresetTitle(const std::string& name) override { note("title " + name); }
    void setCurrentPresetName(const std::string& name) override { note("log name " + name); }
    void updateTempoUI() override { note("tempo"); }
    void setPendulumAlpha(double alpha) override { alphas.push_back(alpha); }
    void setPendulumFrame(const PendulumFrame& frame) override { frames.push_back(frame); }
    void animatePendulumToX(double x, double seconds) override { glides.push_back({x, seconds}); }
    double pendulumTravelWidth() override { return travel; }
};

}  // namespace

class DisplayPollTest : public AppDataFixture {
  protected:
    void SetUp() override {
        AppDataFixture::SetUp();
        // Propagation is built on the fixture's AppData and handed to the poll together with the
        // engine record and progress. TearDown resets the poll before propagation, the reverse of
        // their construction.
        changes = std::make_unique<ChangePropagation>(app());
        poll = std::make_unique<DisplayPoll>(st, app(), progress, *changes);
        changes->setView(&display);
        changes->setHost(&display);
        poll->setView(&display);
        poll->setHost(&display);
        progress.setView(&display);
        // Holder 0: rhythm 1 a bar of 16 sixteenths, the longest line; 120 BPM.
        st.longestLineSlot[0] = 0;
        st.sixteenthsInPattern[0] = 16;
        // Derived from 120 BPM: 60/120 = 0.5 s a beat, and a quarter of that, 0.125 s, a
        // sixteenth.
        st.secondsPerBeat[0] = 0.5f;
        st.secondsPerSixteenth[0] = 0.125f;
        // Left playing because stopped progress always shows an empty bar. The stopped behaviour
        // is checked separately.
        st.isPlaying = true;
    }
    void TearDown() override {
        poll.reset();
        changes.reset();
        AppDataFixture::TearDown();
    }
    // Lowers all four flags in every one of engine::kSlots, so a test begins with no pending poll
    // work.
    void clearFlags() {
        for (std::size_t s = 0; s < engine::kSlots; ++s)
            st.tickFlag[s] = st.noteFlag[s] = st.groupStartFlag[s] = st.patternWrapFlag[s] = false;
    }

    engine::EngineState st;
    RecordingPlayVisuals display;
    // Progress reads the same record as the poll, so st.isPlaying decides whether the bar empties.
    PresetProgress progress{st};
    std::unique_ptr<ChangePropagation> changes;
    std::unique_ptr<DisplayPoll> poll;
};

TEST_F(DisplayPollTest, ProgressIsThePartPlayedOfRepeatsOrTimerAndAnEndlessItemShowsAnEmptyBar) {
    struct Case {
        std::int64_t timerMode, repeats, played, timerSeconds;
        double remaining;
        float bar, bigNumbers;
    };
    // Each row holds timer mode, repeats, sixteenths played, timer seconds, seconds left, and the
    // expected bar and big-number fraction. With 16 sixteenths a bar and two repeats, 8 played is
    // 8/32 = 0.25 done, and the bar shows 1 − 0.25 = 0.75. Rows at or past the end, and the
    // endless rows, expect the values listed.
    const Case cases[] = {
        {0, 2, 8, 0, 0.0, 0.75f, 0.25f},    // a quarter of two bars played
        {0, 2, 32, 0, 0.0, 0.0f, 1.0f},     // all played
        {0, 2, 64, 0, 0.0, 0.0f, 0.0f},     // twice over: shown as complete
        {0, 0, 40, 0, 0.0, 0.0f, 0.0f},     // endless: nothing to show
        {0, 0, 0, 0, 0.0, 0.0f, 0.0f},      // endless at its start (0 / 0)
        {1, 0, 0, 60, 45.0, 0.75f, 0.25f},  // a minute's timer with 45 s left
    };
    for (const auto& c : cases) {
        display.progress.clear();
        display.bigNumbers.clear();
        st.timerMode[0] = c.timerMode;
        st.repeats[0] = c.repeats;
        st.sixteenthsPlayed[0] = c.played;
        st.timerSecondsForHolder[0] = c.timerSeconds;
        display.timeRemaining = c.remaining;
        // The longest line's tick flag has to be raised, or the poll reports no progress at all.
        st.tickFlag[0] = true;
        poll->updateCountUIElements();
        ASSERT_EQ(display.progress.size(), 1u) << c.played;
        EXPECT_FLOAT_EQ(display.progress[0], c.bar) << c.played;
        EXPECT_FLOAT_EQ(display.bigNumbers[0], c.bigNumbers) << c.played;
    }
    // Stopped, the bar is empty whatever is passed.
    st.isPlaying = false;
    progress.moveProgressBarToPercentComplete(0.25f);
    EXPECT_FLOAT_EQ(display.progress.back(), 0.0f);
}

TEST_F(DisplayPollTest, EachPieceOfWorkWaitsForItsFlagAndLowersOnlyThat) {
    // With every flag down, the poll touches no view and pushes no progress.
    clearFlags();
    poll->updateCountUIElements();
    EXPECT_TRUE(display.calls.empty());
    EXPECT_TRUE(display.progress.empty());

    // Rhythm 2 moved: its panel alone, and the other slots' flags stand.
    st.tickFlag[1] = true;
    st.noteFlag[0] = true;
    st.sixteenthInPattern[1] = 5;
    st.notesPlayed[1] = 3;
    st.isRandomlyMuted[1] = true;
    st.noteIndexInPattern[0] = 2;
    st.tickFlag[2] = true;  // the spare holder's: not this poll's
    // The expected calls are reps first, then slot 1's panel, then slot 0's LED for note index 2.
    // Each flag the poll handled is lowered, while slot 2's flag is left for another poll.
    poll->updateCountUIElements();
    EXPECT_EQ(display.calls,
              (std::vector<std::string>{"reps", "panel 1 at 5 count 2 playing muted", "led 0 2 250ms"}));
    EXPECT_TRUE(display.progress.empty());  // the longest line did not move
    EXPECT_FALSE(st.tickFlag[1]);
    EXPECT_FALSE(st.noteFlag[0]);
    EXPECT_TRUE(st.tickFlag[2]);

    // A wrapped pattern rebuilds its line views; a new group shows its rate and turns the line.
    display.calls.clear();
    st.tickFlag[0] = true;
    st.patternWrapFlag[0] = true;
    st.noteFlag[0] = true;
    st.groupStartFlag[0] = true;
    st.currentGroupNoteCount[0] = 3;
    st.currentGroupNoteRate[0] = 4;
    // The order matters. The panel comes first, then the group start's rate 3/4 and rotation, then
    // the LED, and the pattern-wrap rebuild is last. The wrap and group flags are lowered
    // afterwards.
    poll->updateCountUIElements();
    mainQueue->runPending();
    EXPECT_EQ(display.calls, (std::vector<std::string>{"reps", "panel 0 at 0 count -1 playing", "rate 0 3/4",
                                                       "rotate 0 500ms", "led 0 2 250ms", "rebuild 0"}));
    EXPECT_FALSE(st.patternWrapFlag[0]);
    EXPECT_FALSE(st.groupStartFlag[0]);
}

TEST_F(DisplayPollTest, HiddenRateNumbersSkipTheLedsWhilePlayingAndAStopShowsTheRatesOnce) {
    clearFlags();
    // Hidden numbers suppress the rate and LED calls while playing, even with the note and group
    // flags raised.
    display.numbersVisible = false;
    st.noteFlag[0] = true;
    st.groupStartFlag[0] = true;
    st.currentGroupNoteCount[0] = 3;
    st.currentGroupNoteRate[0] = 4;
    st.noteIndexInPattern[0] = 2;
    poll->updateCountUIElements();
    EXPECT_TRUE(display.calls.empty());

    st.isPlaying = false;
    poll->updateRatesIfStopped();
    EXPECT_EQ(display.calls,
              (std::vector<std::string>{"rate 0 0/4", "led 0 0 250ms", "rate 1 0/0", "led 1 0 250ms"}));
    // Playing, it does nothing.
    display.calls.clear();
    st.isPlaying = true;
    poll->updateRatesIfStopped();
    EXPECT_TRUE(display.calls.empty());
}

TEST_F(DisplayPollTest, TheStaticRefreshShowsTheRatesAtOnceAndTheTempoAndTitleOnTheMainQueue) {
    app().loadPreset(preset("Groove"));
    mainQueue->runPending();
    clearFlags();
    display.calls.clear();
    st.isPlaying = false;
    // The rates and LEDs are sent at once (four calls). The tempo, logged name and title arrive
    // only after the main queue runs, in that order.
    poll->updateStaticUI();
    EXPECT_EQ(display.calls.size(), 4u);  // the two rates and LEDs
    mainQueue->runPending();
    EXPECT_EQ(std::vector<std::string>(display.calls.begin() + 4, display.calls.end()),
              (std::vector<std::string>{"tempo", "log name Groove", "title Groove"}));
}

TEST_F(DisplayPollTest, TheCycleCounterShownIsNeverBelowZero) {
    // The number shown is cyclesStarted − 1, floored at zero, so 0 and 1 both show 0 and 4 shows
    // 3. Slot 2 produces no call, and the stored counter is left unchanged.
    for (std::int64_t cycles : {0, 1, 4}) {
        st.cyclesStarted[1] = cycles;
        poll->newMetCycleStartedForMet(1);
    }
    poll->newMetCycleStartedForMet(2);
    EXPECT_EQ(display.calls, (std::vector<std::string>{"cycle 1 0", "cycle 1 0", "cycle 1 3"}));
    EXPECT_EQ(st.cyclesStarted[1], 4);
}

TEST_F(DisplayPollTest, TheTimerPollsEveryFrameWhileOnAndOnceMoreWhenSwitchedOff) {
    clearFlags();
    // Switched on twice. The timer then reports running, and every kUIUpdateInterval of virtual
    // time lowers the raised tick flag, so a poll ran in each of the five intervals.
    poll->toggleUIUpdateTimerSetOn(true);
    poll->toggleUIUpdateTimerSetOn(true);
    ASSERT_TRUE(poll->uiUpdateTimerRunning());
    int polls = 0;
    for (int tick = 0; tick < 5; ++tick) {
        st.tickFlag[0] = true;
        mainQueue->advance(DisplayPoll::kUIUpdateInterval);
        polls += st.tickFlag[0] ? 0 : 1;
    }
    EXPECT_EQ(polls, 5);
    st.tickFlag[0] = true;
    // Switching off polls once more at once, which drops the raised flag. After that, no amount of
    // virtual time polls again.
    poll->toggleUIUpdateTimerSetOn(false);
    EXPECT_FALSE(st.tickFlag[0]);
    EXPECT_FALSE(poll->uiUpdateTimerRunning());
    st.tickFlag[0] = true;
    mainQueue->advance(1.0);
    EXPECT_TRUE(st.tickFlag[0]);
}

TEST_F(DisplayPollTest, EditsAreMarkedUnlessOfAPlaylistItemsCopyAndAQueuedRhythmChangeWaitsForItsLine) {
    auto p = preset("Groove");
    app().loadPreset(p);
    // Editing a loaded preset marks unsaved changes, but the same call on a playlist item's preset
    // does not.
    changes->changesMadeIfNotPartOfPlaylist();
    EXPECT_TRUE(app().unsavedChanges);
    app().unsavedChanges = false;
    auto song = item(p);
    app().loadPreset(song->preset());
    changes->changesMadeIfNotPartOfPlaylist();
    EXPECT_FALSE(app().unsavedChanges);

    // Overrides the reinitialize hook to record which of the two lines would be reset.
    struct Recalc : RecordingPlayVisuals {
        void reinitializePresetResettingMet0AndMet1(bool met0, bool met1) override {
            note(std::string("reinit") + (met0 ? " 0" : "") + (met1 ? " 1" : ""));
        }
    } recalc;
    changes->setHost(&recalc);
    // A queued recalc for rhythm 2 waits for that line's own cycle start. Running it clears the
    // queued flag.
    app().recalcRequiredForMet1 = true;
    changes->newMetCycleStartedForMet(0);  // rhythm 1's cycles do not serve rhythm 2
    EXPECT_TRUE(recalc.calls.empty());
    changes->newMetCycleStartedForMet(1);
    EXPECT_EQ(recalc.calls, std::vector<std::string>{"reinit 1"});
    app().recalcRequiredForMet0 = app().recalcRequiredForMet1 = true;
    changes->newMetCycleStartedForMet(0);  // both: the first cycle start of either
    EXPECT_EQ(recalc.calls.back(), "reinit 0 1");
    EXPECT_FALSE(app().recalcRequiredForMet1);
}

TEST_F(DisplayPollTest, ThePendulumCrossesOncePerPulseOnlyForItsSettingsAndStartsLeftAfterAStart) {
    // Glide durations come from secondsPerPulse, which is 0.5 s here.
    Pendulum pendulum(st);
    pendulum.setView(&display);
    st.secondsPerPulse[0] = 0.5f;
    // Setup leaves the pendulum hidden (alpha 0).
    pendulum.setupPendulum();
    EXPECT_EQ(display.frames.back(), (PendulumFrame{0, 60, 4, 4}));
    EXPECT_EQ(display.alphas.back(), 0.0);

    pendulum.movePendulum(2);  // beat lamps only
    EXPECT_EQ(display.alphas.back(), 0.0);
    EXPECT_TRUE(display.glides.empty());

    // After a start, the next two pulses make it visible and glide it right to 298, then back to
    // 0, each over the 0.5 s pulse.
    pendulum.playbackStarted();
    EXPECT_EQ(display.frames.back(), (PendulumFrame{0, 0, 2, 63}));
    pendulum.movePendulum(3);
    pendulum.movePendulum(1);
    EXPECT_EQ(display.alphas.back(), 1.0);
    EXPECT_EQ(display.frames.back(), (PendulumFrame{298, 0, 2, 63}));
    EXPECT_EQ(display.glides, (std::vector<std::pair<double, double>>{{298.0, 0.5}, {0.0, 0.5}}));

    // A stop and a new start: the first sweep runs from left to right again.
    pendulum.movePendulum(1);
    pendulum.playbackStarted();
    pendulum.movePendulum(1);
    EXPECT_EQ(display.glides.back(), (std::pair<double, double>{298.0, 0.5}));
    // Once stopped, a further pulse hides it again.
    st.isPlaying = false;
    pendulum.movePendulum(1);
    EXPECT_EQ(display.alphas.back(), 0.0);

    // The big-number detail text joins the name, the rep or counter text and the tempo with
    // newlines, and appends " BPM" to the tempo.
    EXPECT_EQ(textForBigNumberDetailsWithRepOrCounter("Groove", "Rep 2", 120), "Groove\nRep 2\n120 BPM");
}
