// The beat shown on screen: a preset rendered offline by the real engine, its
// flash events pumped to the main thread as the application pumps them, and
// the feedback read off a recording screen on virtual time.
#include <gtest/gtest.h>

#include <cmath>

#include "AppDataFixture.h"
#include "engine/AudioEngine.h"
#include "engine/tests/IgnoredEngineEvents.h"
#include "main/state/BeatFeedback.h"
#include "main/state/PresetLoader.h"
#include "main/state/TKState.h"
#include "main/state/tests/RecordingMainPorts.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "preferences/Prefs.h"

using namespace tickora;
using namespace tickora::testing;

namespace {

// Records every view call with the virtual time of the main queue, so tests can check both what
// was shown and when.
struct FeedbackScreen : RecordingBeatFeedbackView {
    struct Timed {
        double at;
        double value;
    };
    struct BigNumber {
        double at;
        std::int64_t number;
        double seconds;
        std::int64_t maxNumber;
    };
    // Without a clock, every recorded time is 0.
    ManualMainQueue* clock = nullptr;
    std::vector<Timed> buttonFlashes, screenFlashes, pendulumMoves, ledFlashes, visibilities, previews;
    std::vector<BigNumber> bigNumbers;
    std::vector<std::pair<std::int64_t, double>> timeSigLeds, timeSigTurns;
    std::vector<std::string> counters, huds, calls;

    double now() const { return clock ? clock->now() : 0.0; }
    void flashButtonsWithDecay(double decay) override { buttonFlashes.push_back({now(), decay}); }
    void flashScreenView(double alpha, double seconds) override {
        screenFlashes.push_back({now(), alpha});
        calls.push_back("screen fades over " + std::to_string(seconds));
    }
    void movePendulum() override { pendulumMoves.push_back({now(), 0}); }
    void flashBigNumber(std::int64_t number, double seconds, std::int64_t maxNumber) override {
        bigNumbers.push_back({now(), number, seconds, maxNumber});
    }
    void ratesFlashLedForMet(std::int64_t line, std::int64_t count, double decay) override {
        if (line == 2) timeSigLeds.emplace_back(count, decay);
    }
    void ratesRotateLineForMet(std::int64_t line, double seconds) override {
        if (line == 2) timeSigTurns.emplace_back(line, seconds);
    }
    void ledDisplayFlashLedForCount(std::int64_t count, double decay) override {
        // Here the at field holds the LED count, not a time.
        ledFlashes.push_back({double(count), decay});
    }
    void setBigNumbersCounterText(const std::string& text) override { counters.push_back(text); }
    void setBigNumbersDisplayVisibility(double v) override { visibilities.push_back({now(), v}); }
    void previewBigNumbers(double seconds) override { previews.push_back({now(), seconds}); }
    void bigNumbersDemoDisplay() override { calls.push_back("demoDisplay"); }
    void setBigNumbersPinned(bool pinned) override { calls.push_back(pinned ? "pinned" : "unpinned"); }
    void setBigNumbersFader(double value) override { calls.push_back("fader " + std::to_string(int(value))); }
    void setRatesDisplayHidden(bool hidden) override {
        calls.push_back(hidden ? "rates hidden" : "rates shown");
    }
    void showInfoHUD(const std::string& title, const std::string&, double, double) override {
        huds.push_back(title);
    }
    void showLibraryIfNotVisible() override { calls.push_back("showLibrary"); }
    void placeRatesDisplay(RatesDisplayPosition p) override {
        calls.push_back("place " + std::to_string(int(p)) + " at " + std::to_string(now()));
    }
    void toggleStartStop() override { calls.push_back("toggleStartStop"); }
};

// The two flash events, as the main screen hands them on.
struct FeedbackEvents : engine::IgnoredEngineEvents {
    // Held by reference, so these forwarders must not outlive the BeatFeedback they were built
    // from.
    BeatFeedback& feedback;
    explicit FeedbackEvents(BeatFeedback& f) : feedback(f) {}
    void flashScreen() override { feedback.flashScreen(); }
    void flashLEDfor16thPartial(std::int64_t sixteenth) override {
        feedback.flashLEDfor16thPartial(sixteenth);
    }
};

class BeatFeedbackTest : public AppDataFixture {
  protected:
    void SetUp() override {
        AppDataFixture::SetUp();
        // Reset both here and in TearDown so that playing and paused state does not leak between
        // tests.
        TKState::resetForTesting();
        engine.state().channelCount = 2;
        // The offline unit produces audio only when pulled, which lets play() advance the engine
        // in exact steps of virtual time.
        auto unit = std::make_unique<OfflineAudioOutputUnit>(512);
        offline = unit.get();
        engine.useOutputUnit(std::move(unit));
        engine.audioUnitSystemStart();
        loader = std::make_unique<PresetLoader>(engine);
        // The loader is installed as the main view controller so that app().loadPreset reaches
        // this engine.
        app().setMainViewControllerInstance(loader.get());
        screen.clock = mainQueue.get();
        // Built after the clock is set, on the same engine state the audio thread writes.
        feedback = std::make_unique<BeatFeedback>(engine.state(), screen);
    }
    void TearDown() override {
        // Destroyed before the loader is uninstalled and the state reset, while everything it
        // refers to still exists.
        feedback.reset();
        app().setMainViewControllerInstance(nullptr);
        TKState::resetForTesting();
        AppDataFixture::TearDown();
    }
    // Plays `seconds` from the top, pumping the events every 5 ms as the
    // application's pump does, with the main queue on the same clock.
    void play(double seconds) {
        engine.startPlayback();
        FeedbackEvents events(*feedback);
        // 0.005 × 44100 = 220.5 truncates to 220 frames, about 4.99 ms per slice; for 1.99 s the
        // loop runs 399 slices, 87,780 frames.
        const auto slice = std::size_t(0.005 * 44100);
        for (std::size_t done = 0; done < std::size_t(seconds * 44100);) {
            offline->pull(slice);
            done += slice;
            engine.pumpEvents(events);
            // The queue is advanced by exactly the audio just pulled, so virtual time and the
            // rendered audio stay in step.
            mainQueue->advance(double(slice) / 44100.0);
        }
        // The extra second lets work that is still delayed, such as flashes held back by the UI
        // latency, run before the test looks.
        mainQueue->advance(1.0);
    }

    engine::AudioEngine engine;
    OfflineAudioOutputUnit* offline = nullptr;
    std::unique_ptr<PresetLoader> loader;
    FeedbackScreen screen;
    std::unique_ptr<BeatFeedback> feedback;
};

TEST_F(BeatFeedbackTest, FourFourAt120FlashesThePlayButtonsOncePerBeatAfterTheOutputLatency) {
    prefs().flashType = FlashType::playButton;
    prefs().flashPeriod = FlashPeriod::everyQuarterNote;
    app().UILatency = 0.16f;
    app().loadPreset(preset("Groove", 120));
    ASSERT_EQ(engine.state().flashPeriod, 4);

    // At 120 bpm a beat lasts 0.5 s, so 1.99 s contains the beats at 0, 0.5, 1.0 and 1.5: four
    // flashes.
    play(1.99);
    ASSERT_EQ(screen.buttonFlashes.size(), 4u);
    EXPECT_TRUE(screen.screenFlashes.empty());
    for (std::size_t beat = 0; beat < 4; ++beat) {
        EXPECT_DOUBLE_EQ(screen.buttonFlashes[beat].value, 0.25) << beat;
        // The beat sounds at beat × 0.5 s; the pump and the queue add at most a slice.
        EXPECT_NEAR(screen.buttonFlashes[beat].at, 0.5 * double(beat) + 0.16, 0.012) << beat;
    }
    // Each beat flashes the big numbers 1 to 4, half a second each, and the time
    // signature's LED; the bar's first beat sends its hand round over the bar.
    ASSERT_EQ(screen.bigNumbers.size(), 4u);
    for (std::size_t beat = 0; beat < 4; ++beat) {
        EXPECT_EQ(screen.bigNumbers[beat].number, std::int64_t(beat) + 1);
        EXPECT_DOUBLE_EQ(screen.bigNumbers[beat].seconds, 0.5);
        EXPECT_EQ(screen.bigNumbers[beat].maxNumber, 4);
        EXPECT_EQ(screen.timeSigLeds[beat].first, std::int64_t(beat));
    }
    ASSERT_EQ(screen.timeSigTurns.size(), 1u);
    // The hand turns over the whole bar, 4 beats × 0.5 s = 2.0 s.
    EXPECT_DOUBLE_EQ(screen.timeSigTurns[0].second, 2.0);
}

TEST_F(BeatFeedbackTest, ThePendulumFollowsThePulseWhileTheBigNumbersFollowTheBeat) {
    struct Case {
        std::int64_t top, bottom;
        std::size_t sixteenthsPerPulse, sixteenthsPerBeat;
    };
    // In 3/16 each sixteenth is a beat and three make a pulse; in 4/4 both are four.
    for (const Case c : {Case{4, 4, 4, 4}, Case{3, 16, 3, 1}}) {
        // Assigning a fresh screen also clears its clock, so the clock is set again for each case.
        screen = FeedbackScreen{};
        screen.clock = mainQueue.get();
        app().loadPreset(preset("Pulse", 120, c.top, c.bottom));
        play(3.0);
        // Stopping makes the next case's play() start again from the top.
        engine.stopPlayback();
        const std::size_t ticks = screen.counters.size();
        ASSERT_GE(ticks, 12u);
        // Ceiling division, since a partly played pulse still starts with a move; for example 24
        // ticks give 6 moves in 4/4 and 8 in 3/16.
        EXPECT_EQ(screen.pendulumMoves.size(), (ticks + c.sixteenthsPerPulse - 1) / c.sixteenthsPerPulse)
            << c.top << "/" << c.bottom;
        EXPECT_EQ(screen.bigNumbers.size(), (ticks + c.sixteenthsPerBeat - 1) / c.sixteenthsPerBeat)
            << c.top << "/" << c.bottom;
    }
}

TEST_F(BeatFeedbackTest, TheBeatFlashFlashesTheScreenOrOnlyTheHapticWhenFlashingIsOff) {
    auto& st = engine.state();
    st.secondsPerSixteenth[st.currentHolder()] = 0.125f;
    st.flashPeriod = 4;
    prefs().flashType = FlashType::wholeScreen;
    feedback->flashScreen();
    mainQueue->runPending();
    ASSERT_EQ(screen.screenFlashes.size(), 1u);
    EXPECT_DOUBLE_EQ(screen.screenFlashes[0].value, 0.9);
    EXPECT_EQ(screen.calls.back(), "screen fades over 0.300000");
    EXPECT_TRUE(screen.buttonFlashes.empty());

    // A flash that still arrives after flashing was switched off flashes nothing.
    st.flashPeriod = 0;
    prefs().flashType = FlashType::playButton;
    feedback->flashScreen();
    mainQueue->runPending();
    EXPECT_EQ(screen.screenFlashes.size(), 1u);
    EXPECT_TRUE(screen.buttonFlashes.empty());
}

TEST_F(BeatFeedbackTest, TheRepeatCounterCountsUpToTheRepeatsOrFromMinusTenWhenEndless) {
    struct Case {
        std::int64_t timerMode, repeats, remaining;
        const char* shown;  // null: the counter is left alone
    };
    // Endless repeats count up from −10, so −10 shows Rep 0 and −11 shows Rep 1; with 4 repeats
    // the count is 4 minus the remaining ones, so 3 left shows 1 of 4; timer mode 1 leaves the
    // counter alone.
    const Case cases[] = {
        {0, 0, -10, "Rep 0"}, {0, 0, -11, "Rep 1"}, {0, 4, 3, "1 of 4"},
        {0, 4, 0, "4 of 4"},  {1, 4, 3, nullptr},
    };
    auto& st = engine.state();
    const std::size_t h = std::size_t(st.currentHolder());
    for (const Case& c : cases) {
        screen.counters.clear();
        st.timerMode[h] = c.timerMode;
        st.repeats[h] = c.repeats;
        st.repeatsRemaining[h] = c.remaining;
        feedback->flashLEDfor16thPartial(1);
        mainQueue->runPending();
        if (c.shown)
            EXPECT_EQ(screen.counters, std::vector<std::string>{c.shown});
        else
            EXPECT_TRUE(screen.counters.empty());
    }
}

TEST_F(BeatFeedbackTest, BigNumbersAndPolyrhythmVisualsAnnounceTheirSwitchWhileStopped) {
    // Stopped: on shows a preview that fades out over 1.8 s; off says so.
    prefs().bigNumbersAlpha = 0.0f;
    BeatFeedback fresh(engine.state(), screen);
    fresh.toggleBigNumbers();
    ASSERT_EQ(screen.previews.size(), 1u);
    EXPECT_DOUBLE_EQ(screen.previews[0].value, 1.8);
    EXPECT_EQ(Prefs::bigNumbersAlpha(), 1.0);
    fresh.toggleBigNumbers();
    EXPECT_EQ(screen.huds, std::vector<std::string>{"Big Numbers OFF"});
    EXPECT_EQ(Prefs::bigNumbersAlpha(), 0.0);
    // Turning on runs the demo display and opens the fader fully; turning off unpins the display
    // and closes the fader.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"demoDisplay", "fader 100", "unpinned", "fader 0"}));

    // Playing: on shows the display at once, and no message appears.
    TKState::setIsPlayingTo(true);
    fresh.toggleBigNumbers();
    EXPECT_DOUBLE_EQ(screen.visibilities.back().value, 1.0);
    // Still one message: the only message is the OFF message from while stopped.
    EXPECT_EQ(screen.huds.size(), 1u);
    TKState::setIsPlayingTo(false);

    screen.huds.clear();
    fresh.turnRatesDisplayOn(true);
    // The repeated on request adds no second message, so only actual changes are announced.
    fresh.turnRatesDisplayOn(true);
    fresh.turnRatesDisplayOn(false);
    EXPECT_EQ(screen.huds, (std::vector<std::string>{"Polyrhythm Visuals ON", "Polyrhythm Visuals OFF"}));
}

TEST_F(BeatFeedbackTest, TheRatesDisplayMovesToTheLibraryOnceThePaneIsIn) {
    feedback->ratesPositionChangedWithPosition(2);
    // The second request comes while the library is still opening, so it neither opens the library
    // again nor replaces the pending position.
    feedback->ratesPositionChangedWithPosition(7);
    EXPECT_EQ(screen.calls, std::vector<std::string>{"showLibrary"});
    mainQueue->advance(0.1);
    // Placed 0.1 s later at the first requested position, 2, not the later 7.
    EXPECT_EQ(screen.calls.back(), "place 2 at 0.100000");
    feedback->ratesPositionChangedWithPosition(0);
    // Once the library is in, a new position is placed at once, with no further delay.
    EXPECT_EQ(screen.calls.back(), "place 0 at 0.100000");
    feedback->ratesViewTapped();
    EXPECT_EQ(screen.calls.back(), "toggleStartStop");
}

}  // namespace
