// The audio set-up at launch and the audio's answers to the outside: no sound
// device, a device that goes away while playing, the session's mixing, the
// tuner, phone calls and the background.
#include <gtest/gtest.h>

#include "MainViewFixture.h"
#include "engine/AudioErrorReporter.h"
#include "platform/audio/PacedAudioOutputUnit.h"
#include "platform/data/UserDefaults.h"

using namespace tickora;
using namespace tickora::testing;

namespace {

// Opens offline units, or fails as a machine without a sound card does.
struct AudioSessionUnits {
    // When false, the opener returns the no-default-output error instead of a unit, so a test can
    // make the device vanish or reappear between steps.
    bool available = true;
    // Counts only successful opens, since the failure branch returns before the increment; a
    // failed attempt leaves this unchanged, which is how the tests tell a failed attempt from a
    // successful reopen.
    int opened = 0;
    // Only back() is read, as the latest unit; the units themselves are handed out as owned
    // pointers, so this vector does not keep them alive.
    std::vector<OfflineAudioOutputUnit*> units;
    // The returned callable captures this, so the struct must live as long as the controller may
    // call it; the fixture keeps it as a member for the length of each test.
    AudioSessionController::OpenOutputUnit opener() {
        return [this]() -> Result<std::unique_ptr<AudioOutputUnit>> {
            if (!available) return audioOutputError(kCantFindDefaultOutput, 0);
            ++opened;
            auto unit = std::make_unique<OfflineAudioOutputUnit>(512);
            units.push_back(unit.get());
            // The concrete unit pointer is converted to the base-class pointer that the Result
            // carries; its raw address was recorded above before the move.
            return std::unique_ptr<AudioOutputUnit>(std::move(unit));
        };
    }
};

// Counts what reaches the user and the logs.
struct AudioSessionReports : engine::AudioErrorPresenter {
    // Each override appends rather than overwrites, so tests can check both the exact order of
    // messages and how many times each one was reported.
    std::vector<std::string> diagnostics, crashes, alerts;
    void writeToDiagnosticsLog(const std::string& text) override { diagnostics.push_back(text); }
    void logCrash(const std::string& text) override { crashes.push_back(text); }
    void showAlert(const engine::AudioErrorAlert& alert) override { alerts.push_back(alert.message); }
    // Stays default until a test assigns one; the wording of the restart alert depends on what
    // supportMailAddress returns, as the session-failure test shows.
    std::string address;
    std::string supportMailAddress() override { return address; }
};

}  // namespace

class AudioSessionControllerTest : public MainViewFixture {
  protected:
    void SetUp() override {
        MainViewFixture::SetUp();
        reports = std::make_shared<AudioSessionReports>();
        // The reporter holds the presenter globally, so TearDown clears it again; without that,
        // reports from later tests would land in this fixture's vectors.
        engine::AudioErrorReporter::setPresenter(reports);
        // Every unit the controller opens goes through this fixture's opener, so opens are counted
        // and the latest unit is reachable through current().
        audio().setOutputUnitOpener(units.opener());
    }
    void TearDown() override {
        engine::AudioErrorReporter::setPresenter(nullptr);
        MainViewFixture::TearDown();
    }
    AudioSessionController& audio() { return mvc->audio(); }
    // Precondition: at least one unit has been opened, because back() on an empty vector is
    // undefined.
    OfflineAudioOutputUnit& current() { return *units.units.back(); }

    AudioSessionUnits units;
    std::shared_ptr<AudioSessionReports> reports;
};

// The alert text expected when no device exists: the error message, a blank line, then the note
// about playing without sound.
const std::string kNoDeviceAlert = std::string(kCantFindDefaultOutput) + "\n\n" + kPlayingWithoutSoundNote;

TEST_F(AudioSessionControllerTest, WithoutASoundDeviceTheSilentOutputKeepsTimeAndTheUserIsToldOnce) {
    // With no output unit at start, the set-up notification is what must provide one, and with no
    // device available it can only be the silent fallback.
    engine.useOutputUnit(nullptr);
    units.available = false;
    NotificationCenter::defaultCenter().post(kNC_SetUpToneUnit);
    // Posted twice on purpose: the single alert and single diagnostic below show that a repeated
    // set-up does not report the missing device again.
    NotificationCenter::defaultCenter().post(kNC_SetUpToneUnit);
    EXPECT_TRUE(audio().didSetUp());
    EXPECT_EQ(reports->alerts, (std::vector<std::string>{kNoDeviceAlert}));
    EXPECT_EQ(reports->diagnostics.size(), 1u);
    ASSERT_NE(dynamic_cast<PacedAudioOutputUnit*>(engine.outputUnit()), nullptr);
    EXPECT_TRUE(audio().isPlayingWithoutDevice());

    // Playing runs the engine in real time: a second of the clock is a second played.
    loadPreset();
    transport().toggleStartStop();
    EXPECT_TRUE(TKState::isPlaying());
    EXPECT_TRUE(TKState::audioUnitIsRunning());
    const std::int64_t start = st().frameCounter;
    mainQueue->advance(1.0);
    // One second of virtual time at 44100 Hz should advance the counter by about 44100 frames; the
    // tolerance of 512 frames allows for the paced unit's granularity.
    EXPECT_NEAR(double(st().frameCounter - start), 44100.0, 512.0);
    transport().toggleStartStop();
    EXPECT_FALSE(TKState::isPlaying());

    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey(kDefault_noSoundDeviceReported));

    // A device that appears is taken once nothing plays.
    units.available = true;
    mainQueue->advance(AudioSessionController::kReopenRetrySeconds);
    // Still 1, although set-up was tried twice, because both earlier attempts failed and were not
    // counted; this single open is the retry.
    EXPECT_EQ(units.opened, 1);
    EXPECT_EQ(engine.outputUnit(), units.units.back());
    EXPECT_FALSE(audio().isPlayingWithoutDevice());
    // Once a real device is in use, the persisted no-device flag is cleared, so a later loss of
    // the device is reported again.
    EXPECT_FALSE(UserDefaults::standardUserDefaults().boolForKey(kDefault_noSoundDeviceReported));
}

TEST_F(AudioSessionControllerTest, TheSetUpOpensAndStartsTheUnitConfiguresTheSessionAndLoadsTheSamples) {
    // This stub only stores the completion handler, so the test decides when loading finishes and
    // can check the state before and after.
    struct Loading : SampleLoading {
        std::function<void(const engine::SampleBanks&)> done;
        void loadAllSamples(std::function<void(const engine::SampleBanks&)> d) override {
            done = std::move(d);
        }
    } loading;
    engine::SampleBanks banks;
    audio().setSampleLoading(&loading);
    audio().initializeAudioAndSamples();
    EXPECT_EQ(units.opened, 1);
    EXPECT_TRUE(current().isRunning());
    EXPECT_TRUE(TKState::audioUnitIsRunning());
    EXPECT_EQ(st().channelCount, 2);
    auto& session = AudioSession::sharedInstance();
    EXPECT_EQ(session.category(), AudioSession::Category::playback);
    EXPECT_TRUE(session.mixesWithOthers());  // the setting's default
    EXPECT_TRUE(session.isActive());
    EXPECT_FALSE(mvc->properties().didLoadAllSamples);
    ASSERT_TRUE(loading.done);
    // Until the stored completion runs, didLoadAllSamples stays false; calling it is the only
    // thing that sets it here.
    loading.done(banks);
    EXPECT_TRUE(mvc->properties().didLoadAllSamples);
    EXPECT_TRUE(reports->alerts.empty());
}

TEST_F(AudioSessionControllerTest, ALostDeviceIsReplacedByTheDefaultOneAndPlayingGoesOn) {
    audio().initializeAudioAndSamples();
    loadPreset();
    transport().start();
    // Pulls one second of audio, 44100 frames, so there is a nonzero position to check continuity
    // against after the swap.
    current().pull(44100);
    const std::int64_t position = st().frameCounter;

    // The device goes away on the sound system's thread.
    current().failStream();
    // The stream failure is handed to the main queue, so the reopen happens only once the pending
    // work runs; checking before this would still see the first unit.
    mainQueue->runPending();
    EXPECT_EQ(units.opened, 2);
    EXPECT_EQ(engine.outputUnit(), units.units.back());
    EXPECT_TRUE(current().isRunning());
    EXPECT_TRUE(st().isPlaying);
    current().pull(4410);
    // The counter continues from where the lost unit stopped: after the 4410 frames pulled from
    // the new unit it is exactly position + 4410, so playback neither restarted nor skipped.
    EXPECT_EQ(st().frameCounter, position + 4410);
    EXPECT_EQ(reports->diagnostics.size(), 1u);
    EXPECT_TRUE(reports->alerts.empty());

    // With no device at all the beat goes on silently at once, the user hears
    // of it once, and the device is looked for again once playing stops.
    units.available = false;
    // This time the reopen fails, so the controller falls back to the paced silent unit while the
    // transport keeps running.
    current().failStream();
    mainQueue->runPending();
    ASSERT_NE(dynamic_cast<PacedAudioOutputUnit*>(engine.outputUnit()), nullptr);
    EXPECT_TRUE(TKState::audioUnitIsRunning());
    const std::int64_t silentFrom = st().frameCounter;
    mainQueue->advance(60.0);
    // Sixty seconds at 44100 Hz is 2,646,000 frames, again within 512 frames.
    EXPECT_NEAR(double(st().frameCounter - silentFrom), 60.0 * 44100.0, 512.0);
    EXPECT_EQ(reports->alerts, (std::vector<std::string>{kNoDeviceAlert}));
    // Still 2, so the failed attempt was not counted and no further opens were attempted while
    // playing.
    EXPECT_EQ(units.opened, 2);
    units.available = true;
    // Stopping is what allows the reopen retry; the next open then succeeds and becomes the third
    // unit.
    transport().toggleStartStop();
    mainQueue->advance(AudioSessionController::kReopenRetrySeconds);
    EXPECT_EQ(units.opened, 3);
    EXPECT_EQ(engine.outputUnit(), units.units.back());
}

TEST_F(AudioSessionControllerTest, MixingWithOthersGivesUpTheLockScreenTransport) {
    std::vector<std::string> remote;
    // Copies the installed services and replaces only the two remote-event callbacks, so every
    // other service keeps working during the test.
    AppDataServices services = *AppDataServices::current();
    services.beginReceivingEvents = [&] { remote.push_back("begin"); };
    services.endReceivingEvents = [&] { remote.push_back("end"); };
    AppDataServices::install(services);

    // The setting announces itself; the session is configured again on each change.
    prefs().mixAudioWithOthers = false;
    EXPECT_FALSE(AudioSession::sharedInstance().mixesWithOthers());
    prefs().mixAudioWithOthers = true;
    EXPECT_TRUE(AudioSession::sharedInstance().mixesWithOthers());
    // Turning mixing off begins receiving remote events and turning it back on ends them, giving
    // exactly begin then end.
    EXPECT_EQ(remote, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(AudioSessionControllerTest, ASessionThatCannotStartIsLoggedAndTheUserIsAskedToRestart) {
    audio().initializeAudioAndSamples();
    // With the injected failure, both setting the category and activating the session fail, which
    // yields two diagnostics and two crash logs but only one alert on screen.
    AudioSession::sharedInstance().setFailureForTesting(Error("AudioSession", 1, "busy"));
    audio().configureAudioSession();
    EXPECT_EQ(reports->diagnostics, (std::vector<std::string>{"Error setting AVAudioSessionCategory: busy",
                                                              "Error initializing audio session: busy"}));
    EXPECT_EQ(reports->crashes.size(), 2u);
    ASSERT_EQ(screen.alerts.size(), 1u);
    EXPECT_EQ(screen.alerts[0].title, "Error");
    EXPECT_EQ(screen.alerts[0].message,
              "Please restart Tickora. If you see this multiple times, please take a screenshot.\n\n"
              "Error initializing audio session: busy")
        << "no support address in this build: the line names none";
    // With an address supplied, the alert text adds a request to send the screenshot to that
    // address.
    reports->address = "help@maker.test";
    audio().configureAudioSession();
    ASSERT_EQ(screen.alerts.size(), 2u);
    EXPECT_EQ(screen.alerts[1].message,
              "Please restart Tickora. If you see this multiple times, please take a screenshot and send it to "
              "help@maker.test.\n\nError initializing audio session: busy");
    ASSERT_EQ(screen.alerts[0].actions.size(), 1u);
    EXPECT_EQ(screen.alerts[0].actions[0].title, "OK");
}

TEST_F(AudioSessionControllerTest, TheTunerPausesWithTheMicrophoneAndResumesWithPlaybackAgain) {
    audio().initializeAudioAndSamples();
    loadPreset();
    transport().start();
    NotificationCenter::defaultCenter().post(kAudioSession_willLoadTuner);
    // Loading the tuner both pauses playback and switches the session to play-and-record;
    // dismissing it resumes and restores the playback category.
    EXPECT_TRUE(TKState::isPaused());
    EXPECT_EQ(AudioSession::sharedInstance().category(), AudioSession::Category::playAndRecord);
    NotificationCenter::defaultCenter().post(kAudioSession_didDismissTuner);
    EXPECT_FALSE(TKState::isPaused());
    EXPECT_EQ(AudioSession::sharedInstance().category(), AudioSession::Category::playback);
}

TEST_F(AudioSessionControllerTest, OnlyAnIncomingCallPausesAndItsEndResumes) {
    using Call = AudioSessionController::Call;
    audio().initializeAudioAndSamples();
    loadPreset();

    // While stopped nothing happens.
    audio().callObserverCallChanged(Call{});
    audio().callObserverCallChanged(Call{.ended = true});
    mainQueue->runPending();
    EXPECT_FALSE(TKState::isPlaying());

    transport().start();
    // An outgoing call, from start to end, leaves playback unpaused.
    audio().callObserverCallChanged(Call{.outgoing = true});
    audio().callObserverCallChanged(Call{.outgoing = true, .ended = true});
    mainQueue->runPending();
    EXPECT_FALSE(TKState::isPaused());

    audio().callObserverCallChanged(Call{});  // ringing
    mainQueue->runPending();
    EXPECT_TRUE(TKState::isPaused());
    // Answering and holding the call keep playback paused; only the call ending resumes it.
    audio().callObserverCallChanged(Call{.connected = true});
    audio().callObserverCallChanged(Call{.onHold = true});
    mainQueue->runPending();
    EXPECT_TRUE(TKState::isPaused());
    audio().callObserverCallChanged(Call{.ended = true});
    mainQueue->runPending();
    EXPECT_FALSE(TKState::isPaused());
    EXPECT_TRUE(TKState::isPlaying());
}

TEST_F(AudioSessionControllerTest, TheBackgroundStopsTheUnitOnlyWhenNothingPlays) {
    audio().initializeAudioAndSamples();
    loadPreset();
    transport().start();
    // While playing, entering the background keeps the unit running so the beat stays audible.
    ApplicationLifeCycle::setState(ApplicationState::Background);
    NotificationCenter::defaultCenter().post(kUIApplicationDidEnterBackgroundNotification);
    EXPECT_TRUE(current().isRunning());

    transport().toggleStartStop();
    // Stopped in the background: the unit stops once its voices are done.
    EXPECT_FALSE(current().isRunning());
    transport().start();
    EXPECT_TRUE(current().isRunning());
    // This stop leaves the unit running until the next background notification arrives, which then
    // stops it.
    transport().stopBecauseOfEdit(false);
    NotificationCenter::defaultCenter().post(kUIApplicationDidEnterBackgroundNotification);
    EXPECT_FALSE(current().isRunning());

    ApplicationLifeCycle::setState(ApplicationState::Active);
    NotificationCenter::defaultCenter().post(kUIApplicationWillEnterForegroundNotification);
    // The foreground work runs after a delay, so the queue is advanced before checking that the
    // view recalculated its size.
    mainQueue->advance(0.1);
    EXPECT_TRUE(screen.called("recalcSizeAfterChange"));
}
