// The tempo setter over a real store, the global state, the preset loader and
// the engine, with the screen, the library and the engine side of the main
// screen as recorders. The engine side acts on the engine as the main screen's
// timing does: a change while playing is staged (now, keeping the position, or
// for the next cycle start), one while stopped is installed at once; its clock
// is the main queue's virtual time.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "AppDataFixture.h"
#include "engine/AudioEngine.h"
#include "main/state/PresetLoader.h"
#include "main/state/TempoSetter.h"
#include "platform/MonotonicClock.h"

namespace tickora::testing {

// Each recorder keeps its call names in order, and `called` only tests membership, so a check
// passes however often or in whatever order the call came. Names are compared exactly:
// "computeMetronomeTimingForHolder 120" matches only when 120 was passed as the previous tempo.
struct TempoCallRecorder {
    std::vector<std::string> calls;
    void note(std::string call) { calls.push_back(std::move(call)); }
    bool called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

// HUDs go to `hudsShown`, not to `calls`: the waiting HUD as "title / subtitle", the timed HUD as
// its title alone with both durations dropped. `page` and `libraryVisible` are the answers a test
// sets for which screen is in front, and `keypad` holds the presented model so a test can press
// its keys.
struct RecordingTempoDisplay : TempoDisplayPort, TempoCallRecorder {
    std::vector<std::string> hudsShown;
    std::string multiplierLabel;
    std::shared_ptr<TempoEntryModel> keypad;
    std::int64_t page = 1;
    bool libraryVisible = false;
    void showWaitingForNextCycleHUD(const std::string& title, const std::string& subtitle) override {
        hudsShown.push_back(title + " / " + subtitle);
    }
    void showTimedHUD(const std::string& title, double, double) override { hudsShown.push_back(title); }
    void hideTempoHUDs() override { note("hideHUDs"); }
    void setTempoMultiplierLabel(const std::string& label) override { multiplierLabel = label; }
    void tapTempoActive() override { note("tapTempoActive"); }
    std::int64_t currentPage() override { return page; }
    bool isLibraryPageVisible() override { return libraryVisible; }
    void presentTempoEntry(std::shared_ptr<TempoEntryModel> model, bool fullScreen) override {
        keypad = std::move(model);
        note(fullScreen ? "present full screen" : "present popover");
    }
    void dismissTempoEntry() override { note("dismiss"); }
};

struct RecordingTempoLibrary : TempoLibraryPort, TempoCallRecorder {
    void turnOffTempoLock() override { note("library turnOffTempoLock"); }
    void tempoUpdatedByTapTempo() override { note("tempoUpdatedByTapTempo"); }
    void resetPercentageSliderTo100Percent() override { note("resetPercentageSlider"); }
    void reloadSetlistTableView() override { note("reloadSetlistTableView"); }
};

// Unlike the other recorders, this one drives the real engine and loader as well as noting each
// call.
struct EngineTempoTiming : TempoTimingPort, TempoCallRecorder {
    EngineTempoTiming(engine::AudioEngine& e, PresetLoader& l, AppData& a) : engine(e), loader(l), app(a) {}
    engine::AudioEngine& engine;
    PresetLoader& loader;
    AppData& app;
    std::optional<double> lastRecalc;

    // The engine keeps two holders, and `updateTempo` refreshes both: with the current holder at 0
    // the other is 1 - 0 = 1, and the reverse.
    std::size_t current() const { return std::size_t(engine.state().currentHolder()); }
    void addToPracticeLog() override { note("addToPracticeLog"); }
    void updateTempo() override {
        loader.updateTempoForHolder(current());
        loader.updateTempoForHolder(1 - current());
    }
    void updateTempoForHolder(std::size_t h) override { loader.updateTempoForHolder(h); }
    void computeMetronomeTiming() override {
        note("computeMetronomeTiming");
        computeMetronomeTimingForHolder(current(), 0);
        markThatTempoRecalcHappened();
    }
    // For the current holder, a known previous tempo (1 or more) or playback routes through
    // `changeTempo` with staging for the next cycle off. Otherwise, while stopped, the holder's
    // timing is recomputed directly. A non-current holder while playing gets nothing from the
    // engine, though the call is still noted.
    void computeMetronomeTimingForHolder(std::size_t h, std::int64_t previous) override {
        note("computeMetronomeTimingForHolder " + std::to_string(previous));
        auto& st = engine.state();
        if (h == current() && (previous >= 1 || st.isPlaying))
            engine.changeTempo(st.tempo[h], previous, app.tempoMultiplierTypeValue, false);
        else if (!st.isPlaying)
            engine.computeMetronomeTimingForHolder(h);
    }
    // The tempo comes from the holder's figure in the engine state, so the setter must have
    // written `tempo[h]` before calling; the final `true` stages it for the next cycle start.
    void stageTempoForNextCycle(std::int64_t previous) override {
        note("stageTempoForNextCycle");
        engine.changeTempo(engine.state().tempo[current()], previous, app.tempoMultiplierTypeValue, true);
    }
    // `secondsSinceLastPlayedOrChangedTempo` measures from this mark and returns nullopt until the
    // first one, which the tests treat as a start just made.
    void markThatTempoRecalcHappened() {
        note("markThatTempoRecalcHappened");
        lastRecalc = MonotonicClock::now();
    }
    // Installing a staged tempo resets the mark, so the window in which changes apply at once
    // begins again there.
    void stagedTempoInstalled() override { markThatTempoRecalcHappened(); }
    std::optional<double> secondsSinceLastPlayedOrChangedTempo() override {
        if (!lastRecalc) return std::nullopt;
        return MonotonicClock::now() - *lastRecalc;
    }
    void resetMetronomeAlsoResetRepsAndTimer(bool reps) override {
        note(reps ? "resetMetronome" : "resetMetronome keeping repeats");
        loader.resetMetronomeAlsoResetRepsAndTimer(reps);
    }
    void initializePreset() override {
        note("initializePreset");
        loader.initializePreset();
    }
    void resetMetronome() override { resetMetronomeAlsoResetRepsAndTimer(true); }
    void toggleStartStop() override { note("toggleStartStop"); }
    void playTapTempoSound() override { note("tap sound"); }
    void tellCurrentPresetToLoop() override { note("tellCurrentPresetToLoop"); }
    void updatePreset(Preset&) override { note("updatePreset"); }
};

// Each test gets a fresh engine, loader, setter and timing wired to the recorders, plus a count of
// tempo-updated posts.
class TempoSetterFixture : public AppDataFixture {
  protected:
    void SetUp() override {
        AppDataFixture::SetUp();
        engine.state().channelCount = 2;
        // Made after the fixture has given the global state its fresh instance.
        loader = std::make_unique<PresetLoader>(engine, app());
        setter = std::make_unique<TempoSetter>(engine, app());
        timing = std::make_unique<EngineTempoTiming>(engine, *loader, app());
        // The loader stands in as the main view controller, and TearDown clears it again before
        // the loader is destroyed.
        app().setMainViewControllerInstance(loader.get());
        setter->setDisplay(&display);
        setter->setLibrary(&library);
        setter->setTiming(timing.get());
        // The observer lives in a ScopedObserver so it is removed on reset; `tempoUpdatedPosts`
        // counts every kNC_TempoUpdated post for the test's checks.
        tempoUpdates =
            ScopedObserver(NotificationCenter::defaultCenter(),
                           NotificationCenter::defaultCenter().addObserver(
                               kNC_TempoUpdated, [this](const Notification&) { ++tempoUpdatedPosts; }));
    }
    // The setter is released before the timing and loader because it holds a raw pointer to the
    // timing, and the observer goes first so no post reaches a lambda whose fixture is going away.
    void TearDown() override {
        tempoUpdates.reset();
        app().setMainViewControllerInstance(nullptr);
        setter.reset();
        timing.reset();
        loader.reset();
        AppDataFixture::TearDown();
    }

    Preset::Ptr loadPreset(std::int16_t tempo = 120) {
        auto p = preset("Groove", tempo);
        app().loadPreset(p);
        // Anything the load queued on the main queue has run before the test acts on the preset.
        mainQueue->runPending();
        return p;
    }
    // Playing, with the last start `secondsAgo` behind.
    void playingFor(double secondsAgo) {
        engine.startPlayback();
        // Backdating on the virtual clock sets how far behind the last start lies, e.g.
        // playingFor(120.0) puts it 120 seconds back; clearing `calls` keeps the start's own calls
        // out of later checks.
        timing->lastRecalc = MonotonicClock::now() - secondsAgo;
        timing->calls.clear();
    }
    engine::EngineState& st() { return engine.state(); }

    engine::AudioEngine engine;
    std::unique_ptr<PresetLoader> loader;
    std::unique_ptr<TempoSetter> setter;
    RecordingTempoDisplay display;
    RecordingTempoLibrary library;
    std::unique_ptr<EngineTempoTiming> timing;
    ScopedObserver tempoUpdates;
    int tempoUpdatedPosts = 0;
};

}  // namespace tickora::testing
