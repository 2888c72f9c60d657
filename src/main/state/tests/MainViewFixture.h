// The main screen's model over a real store, the real engine with an offline
// output unit, and the manual main queue: a screen and a library that record
// what they are asked, and helpers that play on virtual time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppDataFixture.h"
#include "engine/AudioEngine.h"
#include "engine/SamplePlayer.h"
#include "engine/SamplerEngine.h"
#include "main/state/MainViewController.h"
#include "main/state/TKState.h"
#include "main/state/tests/RecordingLibraryPorts.h"
#include "main/state/tests/RecordingMainPorts.h"
#include "platform/ApplicationLifeCycle.h"
#include "platform/MonotonicClock.h"
#include "platform/audio/AudioSession.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "sounds/SoundFiles.h"
#include "store/PracticeEvent.h"

namespace tickora::testing {

// Records what the models ask of the screen, as short lines.
struct RecordingScreen : RecordingMainViewPort {
    // Each request adds one short line, in the order it arrives. Tests clear this before the step
    // they check, so comparing it with a one-element vector asserts that exactly one request was
    // made.
    std::vector<std::string> calls;
    // One presented alert, kept whole, so a test can inspect the offered choices afterwards.
    struct Alert {
        std::string title, message;
        std::vector<AlertChoice> actions;
    };
    std::vector<Alert> alerts;
    std::vector<InfoHUD> huds;
    // Every countdown text is kept in order, unlike bigNumbersCounter, which keeps only the
    // latest.
    std::vector<std::string> timerTexts;
    std::string bigNumbersCounter;
    // setLockButtonOn writes this and lockButtonIsOn reads it back, so the model sees its own last
    // setting.
    bool lockOn = false;
    // The last alpha passed to setLockButtonAlpha; the second argument of that call is ignored.
    double lockAlpha = 0.0;
    double overlayAlpha = 0.0;

    // The overrides build their line before calling this, so editRudimentsForMet(2, 5) records
    // "editRudimentsForMet 2 5".
    void note(std::string call) { calls.push_back(std::move(call)); }
    // Looks for an exact match anywhere in calls, whatever its position or count; compare the
    // whole vector when order or repeats matter.
    bool called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    void presentAlert(const std::string& title, const std::string& message,
                      std::vector<AlertChoice> actions) override {
        alerts.push_back({title, message, std::move(actions)});
    }
    void showInfoHUD(const InfoHUD& hud) override { huds.push_back(hud); }
    // Recorded as a line in calls, so pause-icon changes appear among the handler lines.
    void showPauseIcon(bool paused) override { note(paused ? "pauseIcon on" : "pauseIcon off"); }
    void setTapToStopOverlayAlpha(double alpha) override { overlayAlpha = alpha; }
    void setCountDownTimerText(const std::string& text) override { timerTexts.push_back(text); }
    void setBigNumbersCounterText(const std::string& text) override { bigNumbersCounter = text; }
    void editRudimentsForMet(std::int64_t line, std::int64_t highlight) override {
        note("editRudimentsForMet " + std::to_string(line) + " " + std::to_string(highlight));
    }
    void hideTempoHUDs() override { note("hideTempoHUDs"); }
    void tapTempoActive() override { note("tapTempoActive"); }
    // Prefixed with "multiplier ", so a label of q is checked as "multiplier q".
    void setTempoMultiplierLabel(const std::string& label) override { note("multiplier " + label); }
    void loadDefault() override { note("loadDefault"); }
    void toggleQuickLook() override { note("toggleQuickLook"); }
    void recalcSizeAfterChange() override { note("recalcSizeAfterChange"); }
    void setLockButtonOn(bool on) override { lockOn = on; }
    bool lockButtonIsOn() override { return lockOn; }
    void setLockButtonAlpha(double alpha, double) override { lockAlpha = alpha; }
    // Recorded under the short name "bounce".
    void drawAttentionToPracticeEventButton() override { note("bounce"); }

    // The subscriptions' handlers.
    void handleTimerNotification(const Notification&) override { note("handleTimerNotification"); }
    // Each handler records exactly its own method name, the string the subscription tables compare
    // against.
    void bottomBarCloseButtonTouched() override { note("bottomBarCloseButtonTouched"); }
    void updatePracticeLogRelatedElements() override { note("updatePracticeLogRelatedElements"); }
    void handleTriggerMethodNotification(const Notification&) override {
        note("handleTriggerMethodNotification");
    }
    void showPlaylist() override { note("showPlaylist"); }
    void viewPresetsWithTag(const Notification&) override { note("viewPresetsWithTag"); }
    void viewPlaylistsWithTag(const Notification&) override { note("viewPlaylistsWithTag"); }
    void libraryViewDidLoad() override { note("libraryViewDidLoad"); }
    void listenerForPresetWasManuallyRenamed() override { note("listenerForPresetWasManuallyRenamed"); }
    void listenerForPresetWasLoaded() override { note("listenerForPresetWasLoaded"); }
    void panChanged(const Notification&) override { note("panChanged"); }
    void updateAudioSettingPrefs() override { note("updateAudioSettingPrefs"); }
    void updateDisplaySettingPrefs() override { note("updateDisplaySettingPrefs"); }
    void updateAirturnKeyCommands() override { note("updateAirturnKeyCommands"); }
    void updateMultiplierImage() override { note("updateMultiplierImage"); }
    void attemptToDownloadDemoFiles() override { note("attemptToDownloadDemoFiles"); }
    void showDidFinishLaunchingWithNoOptionsAlerts() override {
        note("showDidFinishLaunchingWithNoOptionsAlerts");
    }
    void showDidBecomeActiveAlerts() override { note("showDidBecomeActiveAlerts"); }
    void aPresetIsLoading() override { note("aPresetIsLoading"); }
    void showDailyJournal() override { note("showDailyJournal"); }
    void isMixerLockOn() override { note("isMixerLockOn"); }
};

// Records what the main screen asks of the library's playlist transport.
struct RecordingLibrary : RecordingPlayStateDelegate {
    std::vector<std::string> calls;
    // An optional hook, run after the call is recorded, so a test can act when the pattern end
    // nears; left empty, nothing more happens.
    std::function<void()> onAboutToReachEndOfLastPattern;
    void toggleStartStop() override { calls.push_back("toggleStartStop"); }
    void previousItem() override { calls.push_back("previousItem"); }
    void nextItem() override { calls.push_back("nextItem"); }
    // The direction flag is folded into the text "tempo up" or "tempo down".
    void tempoTweakStepWithDirectionUp(bool up) override { calls.push_back(up ? "tempo up" : "tempo down"); }
    void aboutToReachEndOfLastPattern() override {
        calls.push_back("aboutToReachEndOfLastPattern");
        if (onAboutToReachEndOfLastPattern) onAboutToReachEndOfLastPattern();
    }
    void autoAdvancePlaylistDidFinish() override { calls.push_back("autoAdvancePlaylistDidFinish"); }
};

class MainViewFixture : public AppDataFixture {
  protected:
    // Order matters here: the store fixture comes first, then the global play state and the audio
    // session are reset, so the model built at the end starts from a known state. The offline unit
    // is installed in the engine before the sampler and the model are created over that engine.
    void SetUp() override {
        AppDataFixture::SetUp();
        TKState::resetForTesting();
        AudioSession::sharedInstance().resetForTesting();
        engine.state().channelCount = 2;
        auto unit = std::make_unique<OfflineAudioOutputUnit>(512);
        // A raw pointer is kept before ownership moves into the engine; it stays valid as long as
        // the engine, which is declared first and destroyed last.
        offline = unit.get();
        engine.useOutputUnit(std::move(unit));
        // Single sounds (count-ins, alarms) play on the engine's lane.
        // A single sound starts the unit again when it was stopped, as in the application.
        sampler = std::make_unique<engine::SamplerEngine>(engine.oneShots(), sounds::soundsFolder(), [this] {
            // Restarts through the model only when a model exists, the state is not paused and the
            // unit has stopped; the check on mvc covers sounds before the model is assigned and
            // after TearDown resets it.
            if (mvc && !TKState::isPaused() && !offline->isRunning())
                mvc->outputUnit().audioUnitSystemStart();
        });
        // The shared pointer refers to the fixture-owned sampler, so TearDown clears it before
        // that member is destroyed.
        engine::SamplerEngine::setShared(sampler.get());
        engine::SamplePlayer::resetSharedForTesting();
        mvc = std::make_unique<MainViewController>(engine);
        mvc->setView(&screen);
    }
    // Releases the model first, while the engine and sampler still exist. Then it clears the
    // shared players and puts the life-cycle state back to Active, so a test that changed it does
    // not affect the next one.
    void TearDown() override {
        mvc.reset();
        engine::SamplePlayer::resetSharedForTesting();
        engine::SamplerEngine::setShared(nullptr);
        TKState::resetForTesting();
        ApplicationLifeCycle::setState(ApplicationState::Active);
        AppDataFixture::TearDown();
    }

    Transport& transport() { return mvc->transport(); }
    engine::EngineState& st() { return engine.state(); }

    // Loads a stand-alone preset of a 4/4 bar of quarters; the screen's record
    // starts after the load's refreshes.
    Preset::Ptr loadPreset(const std::string& name = "Groove", std::int16_t tempo = 120) {
        auto p = preset(name, tempo);
        app().loadPreset(p);
        // Flushes the main-queue work the load posted; the calls record is cleared afterwards, so
        // the test sees only what follows.
        mainQueue->runPending();
        screen.calls.clear();
        return p;
    }
    // Renders `seconds` of output and lets the main queue catch up with it,
    // in slices, as the device and the main thread would run side by side.
    std::vector<float> play(double seconds, double slice = 0.02) {
        std::vector<float> out;
        // Rounded to the nearest sample, while the step is truncated. For example, play(0.05)
        // gives total 2205 and step 882, so it pulls slices of 882, 882 and 441 and advances the
        // queue by 0.02 s, 0.02 s and 0.01 s.
        const auto total = static_cast<std::size_t>(seconds * 44100.0 + 0.5);
        const auto step = static_cast<std::size_t>(slice * 44100.0);
        for (std::size_t done = 0; done < total;) {
            const std::size_t n = std::min(step, total - done);
            const auto block = offline->pull(n);
            out.insert(out.end(), block.begin(), block.end());
            done += n;
            // The queue advances by the length of this slice only, so main-thread work due within
            // it runs before the next pull.
            mainQueue->advance(double(n) / 44100.0);
        }
        return out;
    }
    std::vector<PracticeEvent::Ptr> events() {
        auto all = PracticeEvent::getAllPracticeEventsInManagedObjectContext(*view);
        // Returns an empty vector when the store returns nothing, so size checks need no null
        // test.
        return all ? *all : std::vector<PracticeEvent::Ptr>{};
    }

    engine::AudioEngine engine;
    OfflineAudioOutputUnit* offline = nullptr;
    std::unique_ptr<engine::SamplerEngine> sampler;
    RecordingScreen screen;
    RecordingLibrary library;
    // Declared last, so it is destroyed first, before the screen it points at and the engine it
    // was built over; TearDown also resets it explicitly.
    std::unique_ptr<MainViewController> mvc;
};

}  // namespace tickora::testing
