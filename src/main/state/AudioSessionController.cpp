/*
 * Readies the audio once on the main thread: the session, an output unit, the samples, the unit's
 * start and a route-change observer. When an open device's stream ends, its handler hops to the
 * main queue, where the unit is replaced by the default device. When no device opens, a paced
 * silent unit plays and a reopen is retried every kReopenRetrySeconds. The flags reopening_,
 * restartAfterReopen_ and withoutDevice_ tie these paths together: only one retry chain runs at a
 * time, and what was running is restarted afterwards. The tuner and incoming calls pause and
 * resume through the transport's togglePause, so each pause must be paired with one resume.
 */
#include "main/state/AudioSessionController.h"

#include "engine/AudioErrorReporter.h"
#include "main/state/OutputUnitTransport.h"
#include "main/state/TKAudiobus.h"
#include "main/state/TKState.h"
#include "main/state/TimingAndRepeats.h"
#include "main/state/Transport.h"
#include "platform/ApplicationLifeCycle.h"
#include "platform/DevLog.h"
#include "platform/audio/AudioSession.h"
#include "platform/audio/PacedAudioOutputUnit.h"
#include "platform/data/UserDefaults.h"
#include "preferences/Prefs.h"

namespace tickora {

using engine::AudioErrorReporter;

namespace {

// Uses the unknown-error text when the error has no description; otherwise the prefix plus the
// description.
std::string describe(const Status& status, const char* prefix, const char* unknown) {
    if (status.error().localizedDescription.empty()) return unknown;
    return std::string(prefix) + status.error().localizedDescription;
}

// A pointer to member lets one helper call any void() service, and it skips a service that is not
// installed.
void callService(std::function<void()> AppDataServices::*service) {
    auto services = AppDataServices::current();
    if (const auto& call = (*services).*service) call();
}

}  // namespace

// By default the unit is the system's default device; setOutputUnitOpener replaces this opener for
// every later open and reopen.
AudioSessionController::AudioSessionController(MainViewContext& context, Transport& transport,
                                               OutputUnitTransport& output, TimingAndRepeats& timing)
    : c_(context), transport_(transport), output_(output), timing_(timing), openUnit_([] {
          return AudioOutputUnit::openDevice();
      }) {}

AudioSessionController::~AudioSessionController() {
    // The engine outlives this controller; its unit must not call back here. A
    // stopped unit's stream has ended on purpose, so its thread calls nothing
    // while the handler is taken away.
    if (AudioOutputUnit* unit = c_.engine.outputUnit()) {
        (void)unit->stop();
        unit->setStreamEndedHandler({});
    }
}

// ---------------------------------------------------------------- set-up

void AudioSessionController::initializeAudioAndSamples() {
    if (!isMainThread()) {
        c_.onMain([this] { initializeAudioAndSamples(); });
        return;
    }
    // setUp_ is raised before any work, so a second call, or a call posted twice from other
    // threads, does nothing.
    if (setUp_) return;
    setUp_ = true;
    MainViewProperties& props = c_.properties;
    props.soundChoicesWhileInitializing.clear();
    props.soundChoicesToHideInSoundPickerPage.clear();
    c_.state().channelCount = 2;
    // Raised before configureAudioSession, so a successful activation during set-up shows no
    // alert.
    sessionStored_ = true;
    configureAudioSession();

    // The result is not needed here: on failure createToneUnit has already switched to the silent
    // output.
    createToneUnit();
    if (sampleLoading_) {
        // The banks arrive later on the main queue; the alive token drops them if the context has
        // been cancelled by then.
        sampleLoading_->loadAllSamples([&c = c_, alive = c_.alive](const engine::SampleBanks& banks) {
            if (alive.isCancelled()) return;
            c.loader.setStaticSounds(banks);
            c.properties.didLoadAllSamples = true;
        });
    }
    output_.startAudioUnit(nullptr);
    // The observer lives in observers_ for the controller's lifetime. The latency is also computed
    // once at once for the current route.
    observers_.push_back(observe(kAudioSessionRouteChangeNotification,
                                 [this](const Notification&) { timing_.updateUILatency(); }));
    timing_.updateUILatency();
}

bool AudioSessionController::createToneUnit() {
    auto unit = openUnit_();
    if (!unit) {
        playWithoutDevice(unit.error());
        reportNoDevice(unit.error());
        return false;
    }
    installOutputUnit(std::move(*unit));
    return true;
}

// The route is reported as the built-in speaker so route-dependent code sees an output. The
// reopening_ guard starts at most one retry chain; a chain started from here restarts from
// wasRunning in reopenOutputUnit.
void AudioSessionController::playWithoutDevice(const Error& error) {
    withoutDevice_ = true;
    c_.engine.useOutputUnit(std::make_unique<PacedAudioOutputUnit>());
    AudioSession::sharedInstance().setCurrentRouteOutputs(
        {AudioSessionPortDescription{"Speaker", kAudioSessionPortBuiltInSpeaker}});
    DevLog::write("No sound device (" + error.localizedDescription + "): playing on the silent output");
    if (!reopening_) {
        reopening_ = true;
        restartAfterReopen_ = false;
        c_.onMainAfter(kReopenRetrySeconds, [this] { reopenOutputUnit(); });
    }
}

void AudioSessionController::reportNoDevice(const Error& error) {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // The user is told once; installOutputUnit clears the flag when a device opens.
    if (defaults.boolForKey(kDefault_noSoundDeviceReported)) return;
    defaults.setBool(true, kDefault_noSoundDeviceReported);
    std::string text = error.localizedDescription;
    // A nonzero code is appended, so the description "X" with code 5 reads "X: 5".
    if (error.code != 0) text += ": " + std::to_string(error.code);
    AudioErrorReporter::handleAudioErrorWithMessage(text + "\n\n" + kPlayingWithoutSoundNote, 0);
}

void AudioSessionController::installOutputUnit(std::unique_ptr<AudioOutputUnit> unit) {
    withoutDevice_ = false;
    UserDefaults::standardUserDefaults().removeObjectForKey(kDefault_noSoundDeviceReported);
    // The name is read before the unit is moved into the engine.
    const std::string name = unit->deviceName();
    unit->setStreamEndedHandler([this, alive = c_.alive](const Error& error) {
        if (!alive.isCancelled()) outputUnitFailed(error);
    });
    c_.engine.useOutputUnit(std::move(unit));
    AudioSession::sharedInstance().setCurrentRouteOutputs(
        {name.empty() ? AudioSessionPortDescription{"Speaker", kAudioSessionPortBuiltInSpeaker}
                      : AudioSession::portForDeviceName(name)});
}

// ---------------------------------------------------------------- the output device fails

void AudioSessionController::outputUnitFailed(const Error& error) {
    // Always later, on the main queue: the failing unit is still in its own call
    // and is replaced (destroyed) here.
    c_.onMain([this, error] { replaceFailedOutputUnit(error); });
}

void AudioSessionController::replaceFailedOutputUnit(const Error& error) {
    // Further failures while a reopen is pending are dropped. The restart decision is taken now,
    // while the old unit's state is still known.
    if (reopening_) return;
    reopening_ = true;
    restartAfterReopen_ = TKState::audioUnitIsRunning() || c_.state().isPlaying;
    AudioErrorReporter::writeToDiagnosticsLog(error.localizedDescription + ": reopening the default output");
    reopenOutputUnit();
}

void AudioSessionController::reopenOutputUnit() {
    if (withoutDevice_ && c_.state().isPlaying) {
        // The silent output keeps the beat; the sound system is restarted once
        // playing stops.
        c_.onMainAfter(kReopenRetrySeconds, [this] { reopenOutputUnit(); });
        return;
    }
    // Captured before the old unit is dropped; it lets a device that replaces a running silent
    // output start again.
    const bool wasRunning = TKState::audioUnitIsRunning();
    // The old stream is closed first, so the sound system can be restarted to
    // see the devices present now.
    if (!withoutDevice_) {
        // Only a real device is closed here. A silent unit keeps playing until installOutputUnit
        // replaces it.
        c_.engine.useOutputUnit(nullptr);
        TKState::setAudioUnitIsRunning(false);
    }
    AudioOutputUnit::refreshDeviceList();
    auto unit = openUnit_();
    if (!unit) {
        if (!withoutDevice_) {
            // The device went away: the beat goes on silently at once.
            const bool restart = restartAfterReopen_;
            reopening_ = false;
            playWithoutDevice(unit.error());
            reportNoDevice(unit.error());
            if (restart && !TKState::isPaused()) output_.audioUnitSystemStart();
            return;
        }
        // Still silent: reopening_ stays true, so this single chain keeps retrying.
        c_.onMainAfter(kReopenRetrySeconds, [this] { reopenOutputUnit(); });
        return;
    }
    // Restart when a failed device was running or playing, or when the silent output was running.
    // No unit is restarted while paused.
    const bool restart = restartAfterReopen_ || (withoutDevice_ && wasRunning);
    installOutputUnit(std::move(*unit));
    DevLog::write("Playing on the sound device " + c_.engine.outputUnit()->deviceName());
    reopening_ = false;
    if (restart && !TKState::isPaused()) output_.audioUnitSystemStart();
}

// ---------------------------------------------------------------- the session

void AudioSessionController::configureAudioSession() {
    if (!isMainThread()) {
        c_.onMain([this] { configureAudioSession(); });
        return;
    }
    AudioSession& session = AudioSession::sharedInstance();
    (void)session.setActive(false);
    Status category;
    if (Prefs::mixAudioWithOthers()) {
        callService(&AppDataServices::endReceivingEvents);
        category = session.setCategory(AudioSession::Category::playback, AudioSession::kModeDefault,
                                       AudioSession::mixWithOthers);
        DevLog::write("Command: MIX with others");
    } else {
        category = session.setCategory(AudioSession::Category::playback, AudioSession::kModeDefault,
                                       AudioSession::none);
        DevLog::write("COMMAND: DON'T Mix with others");
        callService(&AppDataServices::beginReceivingEvents);
    }
    // This text is replaced by the category error, if any, and is what the alert shows when
    // activation fails.
    std::string text = "No Audio Session";
    if (!category) {
        text = describe(category, "Error setting AVAudioSessionCategory: ",
                        "Unknown error occurred while setting audio session.");
        AudioErrorReporter::writeToDiagnosticsLog(text);
        AudioErrorReporter::logCrash(text);
    }
    const Status active = session.setActive(true);
    if (active) {
        // Successful activation returns; the alert appears here only when this runs before set-up
        // has stored the session.
        if (!sessionStored_) showSessionErrorAlert(text);
        return;
    }
    text = describe(active, "Error initializing audio session: ",
                    "Unknown error occurred while initializing audio session.");
    AudioErrorReporter::writeToDiagnosticsLog(text);
    AudioErrorReporter::logCrash(text);
    showSessionErrorAlert(text);
}

void AudioSessionController::showSessionErrorAlert(const std::string& text) {
    // A desktop restarts the program, not the device; the support address is
    // named only where this build has one.
    const std::string address = engine::AudioErrorReporter::supportMailAddress();
    const std::string message =
        std::string("Please restart Tickora. If you see this multiple times, please take a screenshot") +
        (address.empty() ? std::string() : " and send it to " + address) + ".\n\n" + text;
    // The alert has a single "OK" button with no handler. With no support address the message ends
    // "…a screenshot.", followed by a blank line and the error text.
    c_.transportView().presentAlert(kAudioSessionErrorTitle, message, {{"OK", {}}});
}

// Switches to play-and-record so the tuner can use the microphone. If the category fails, the
// session is left inactive.
void AudioSessionController::audioSessionEnableRecord() {
    AudioSession& session = AudioSession::sharedInstance();
    (void)session.setActive(false);
    const Status category = session.setCategory(AudioSession::Category::playAndRecord,
                                                AudioSession::kModeDefault, AudioSession::none);
    if (!AudioErrorReporter::checkAudioSuccess(category.ok(), "Error setting AVAudioSessionCategory",
                                               category.ok() ? nullptr : &category.error()))
        return;
    (void)session.setActive(true);
}

void AudioSessionController::willLoadTuner() {
    // The pause comes before the recording session. didDismissTuner restores the session and
    // toggles back, so the two calls must come in pairs.
    transport_.togglePause();
    audioSessionEnableRecord();
}

void AudioSessionController::didDismissTuner() {
    configureAudioSession();
    transport_.togglePause();
}

void AudioSessionController::showTuner() {
    if (auto open = AppDataServices::current()->openPage) open(kTunerPage);
}

// ---------------------------------------------------------------- calls and the background

void AudioSessionController::callObserverCallChanged(const Call& call) {
    // A call on hold changes nothing.
    if (call.onHold) return;
    if (call.ended) {
        // Only a pause the call made is undone; an outgoing call, or one that
        // came while stopped, leaves playing as it is.
        if (!pausedByCall_) return;
        pausedByCall_ = false;
        c_.onMain([this] {
            if (TKState::isPaused()) transport_.togglePause();
        });
        return;
    }
    // Only an incoming call that is still ringing can pause.
    if (call.connected || call.outgoing) return;
    c_.onMain([this] {
        // The beat pauses only while playing or while the transcribe view shows, and not if it is
        // already paused. pausedByCall_ records whether the toggle really paused, so the call's
        // end undoes only that.
        if (!c_.state().isPlaying && !TKState::isShowingTranscribeView()) return;
        if (TKState::isPaused()) return;
        transport_.togglePause();
        pausedByCall_ = TKState::isPaused();
    });
}

void AudioSessionController::stopAudioUnitIfNotPlaying() {
    DevLog::write("stopAudioUnitIfNotPlaying called...");
    if (c_.state().isPlaying) {
        DevLog::write("stopAudioUnitIfNotPlaying - playing, so ignore");
        return;
    }
    // Stopped, yet isOkToStopAudioProcessing can still keep the unit running.
    if (!isOkToStopAudioProcessing(nullptr)) return;
    DevLog::write("stopAudioUnitIfNotPlaying - audiobus not connected, or mac>> STOP AUDIO UNIT");
    transport_.stopAudioUnit();
}

void AudioSessionController::tickoraReturnedFromBackground() {
    // The size is recalculated on the main queue after kReturnedFromBackgroundDelay, which is 0.1
    // s.
    c_.onMainAfter(kReturnedFromBackgroundDelay, [&c = c_] { c.operations().recalcSizeAfterChange(); });
}

}  // namespace tickora
