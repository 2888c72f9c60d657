/*
 * Builds the main screen's model from its per-concern models, joins them through the shared
 * context, and subscribes each notification it handles to the model or screen part that answers
 * it. The constructor first builds every member, then fills the context's model pointers and the
 * back-links to the tempo host, then runs initialize(). initialize() subscribes, registers with
 * the global state and starts the engine's event pump. Screen-bound calls, from the loader's
 * display, the count-down label and many subscriptions, read the context's view when they fire, so
 * they reach whichever screen is attached then. Destruction cancels queued main-queue work before
 * the pump stops.
 */
#include "main/state/MainViewController.h"

#include "main/state/MainViewNotifications.h"
#include "main/state/TKState.h"
#include "platform/ApplicationLifeCycle.h"
#include "platform/DevLog.h"
#include "platform/audio/AudioSession.h"
#include "preferences/PreferenceNotifications.h"
#include "preferences/Prefs.h"
#include "store/CoreDataManager.h"

namespace tickora {

// The loader's refreshes go to whichever screen is attached now; the count-down
// label's settings go to the label's model.
class MainViewController::LoaderDisplay : public PresetLoaderDisplay {
  public:
    // Holds references only; the controller owns every referent and outlives this object.
    LoaderDisplay(MainViewContext& context, TimingAndRepeats& timing, DisplayPoll& displayPoll,
                  MainLineModels& lines)
        : c_(context), timing_(timing), displayPoll_(displayPoll), lines_(lines) {}

    void hideTimeSigIfAppropriate(bool a, bool b) override { v().hideTimeSigIfAppropriate(a, b); }
    void updateRatesDisplayForEmptyMet(bool a, bool b) override { v().updateRatesDisplayForEmptyMet(a, b); }
    void reloadMetronomeView(std::int64_t line) override { v().reloadMetronomeView(line); }
    void configureQuickSettingsButtons() override { v().configureQuickSettingsButtons(); }
    // Mixer and mute refreshes go to the line models, not straight to the screen, so those models
    // keep their own state in step.
    void updateMixerVolumes() override { lines_.mixerLayout().updateMixerVolumes(); }
    void updateStaticUI() override { displayPoll_.updateStaticUI(); }
    void updateMuteButtonForMet(std::int64_t line) override { lines_.sounds().updateMuteButtonForMet(line); }
    void updateSwingLabelForMet(std::int64_t line) override { lines_.mixerLayout().updateSwingLabelForMet(line); }
    void updateSeqLayoutHidingSeq2(bool hide) override { v().updateSeqLayoutHidingSeq2(hide); }
    void layoutChanged() override { v().layoutChanged(); }
    void isMixerLockOn() override { lines_.mixer().isMixerLockOn(); }
    void setTimeSignatureLabels(std::int64_t line, const std::string& top,
                                const std::string& bottom) override {
        v().setTimeSignatureLabels(line, top, bottom);
    }
    void updateLedTimeSig(std::int64_t top, std::int64_t bottom) override {
        v().updateLedTimeSig(top, bottom);
    }
    void updateRateForMet(std::int64_t index, std::int64_t num, std::int64_t base) override {
        v().updateRateForMet(index, num, base);
    }
    void updateTempoUI(std::int64_t tempo, std::int64_t decimal) override {
        v().updateTempoUI(tempo, decimal);
    }
    void resetRepeats(std::int64_t repeats, bool usingTimer, bool usingPlaylist) override {
        v().resetRepeats(repeats, usingTimer, usingPlaylist);
    }
    void hideHUDs() override { v().hideHUDs(); }
    void updateMultiplierImage() override { v().updateMultiplierImage(); }
    void updateBigNumbers(const std::string& name, const std::string& tempo) override {
        v().updateBigNumbers(name, tempo);
    }
    // The count-down label's three calls go to the timing model, which drives the label model; the
    // label then writes through the current view.
    void updateCountDownTimerLabel(std::int64_t seconds) override { timing_.showCountDownTime(seconds); }
    void resetCountdownTimerLabel() override { timing_.resetCountDownLabel(); }
    void restartCountdownTimerLabel() override { timing_.restartCountDownLabel(); }

  private:
    // Read at each call, so a screen attached after the loader's display was made still gets the
    // refreshes; never null, because setView swaps null for the detached port.
    PresetLoaderDisplay& v() { return *c_.view; }

    MainViewContext& c_;
    TimingAndRepeats& timing_;
    DisplayPoll& displayPoll_;
    MainLineModels& lines_;
};

// Uses the global AppData; the second constructor lets tests pass their own.
MainViewController::MainViewController(engine::AudioEngine& engine)
    : MainViewController(engine, AppData::data()) {}

// Members are built in their declaration order in the header, not this list's order: context_
// comes first and only stores its three references, so holding loader_ before loader_ is built is
// fine. Every model after it may keep the context, but its model pointers stay null until the body
// runs.
MainViewController::MainViewController(engine::AudioEngine& engine, AppData& appData)
    : context_(engine, appData, loader_),
      loader_(engine, appData),
      countDownLabel_(),
      logger_(context_),
      output_(context_),
      timing_(context_, countDownLabel_),
      alarm_(context_),
      transport_(context_, logger_, output_, timing_, countDownLabel_),
      cycleEvents_(context_, transport_, alarm_, timing_),
      audio_(context_, transport_, output_, timing_),
      remote_(context_, transport_),
      tempoHost_(context_, timing_, transport_, logger_, countDownLabel_),
      tempo_(engine, appData),
      progress_(engine.state()),
      pendulum_(engine.state()),
      changes_(appData),
      displayPoll_(engine.state(), appData, progress_, changes_),
      lines_(context_, changes_, displayPoll_, transport_, timing_, alarm_) {
    // Filled only now, when every model exists; code that runs during member construction must not
    // use these pointers.
    context_.tempo = &tempo_;
    context_.displayPoll = &displayPoll_;
    context_.changes = &changes_;
    context_.pendulum = &pendulum_;
    context_.lines = &lines_;
    // tempoHost_ is built before tempo_, displayPoll_ and changes_, so these links are set
    // afterwards rather than passed in.
    tempo_.setTiming(&tempoHost_);
    displayPoll_.setHost(&tempoHost_);
    changes_.setHost(&tempoHost_);
    // Made after lines_ exists because it keeps a reference to it; the loader gets a plain pointer
    // and this unique_ptr owns the object.
    loaderDisplay_ = std::make_unique<LoaderDisplay>(context_, timing_, displayPoll_, lines_);
    loader_.setDisplay(loaderDisplay_.get());
    // Captures the context, not the view, so text set while no widget is attached goes to the
    // detached port and is dropped.
    countDownLabel_.setTextSink(
        [&c = context_](const std::string& text) { c.timingView().setCountDownTimerText(text); });
    timing_.setStopAtEndOfCountOff([this] { cycleEvents_.stopAtEndOfCountOffNow(); });
    // Last, because the subscriptions and the event pump call into the members wired above.
    initialize();
}

MainViewController::~MainViewController() {
    // Cancelled first, so tasks already queued through onMain or onMainAfter find the token
    // cancelled and do nothing.
    context_.alive.cancel();
    context_.engine.stopEventPump();
    // Clears the registration only if it is still this controller's, so a registration made by
    // another instance is left alone.
    if (context_.appData.mainViewControllerInstance() == this)
        context_.appData.setMainViewControllerInstance(nullptr);
}

void MainViewController::setView(MainViewPort* view) {
    // The context never holds null; the models below get the raw pointer, null included, and
    // handle a missing screen themselves.
    context_.view = view ? view : &MainViewContext::noScreen;
    tempo_.setDisplay(view);
    displayPoll_.setView(view);
    changes_.setView(view);
    pendulum_.setView(view);
    progress_.setView(view);
    // The screen's set-up: from now on pedals, the action notification, links
    // and the menus' notifications reach the dispatcher (once; the screen stays).
    if (view) {
        // Runs on every non-null view passed in, not only the first.
        remote_.configureListenForExecuteFunctionNotifications();
        remote_.airTurnSetup();
    }
}

void MainViewController::setDelegate(TickoraPlayStateDelegate* library) {
    context_.library = library;
    // The tempo model keeps its own copy of the library pointer, so both must be updated together.
    tempo_.setLibrary(library);
}

void MainViewController::subscribe(const char* name, std::function<void(const Notification&)> handler) {
    // Each subscription lasts as long as its ScopedObserver; observers_ is the last member
    // declared, so it is destroyed first and no handler fires into models already torn down.
    observers_.push_back(observe(name, std::move(handler)));
}

void MainViewController::initialize() {
    // Logs the current inter-app audio setting once at start.
    audiobusPrefChanged();
    MainViewContext& c = context_;
    // The handlers of concerns built beside the transport go to the screen that is attached when they arrive.
    const auto handler = [&c](void (SubscriptionHandlers::*call)()) {
        return [&c, call](const Notification&) { (c.handlers().*call)(); };
    };
    const auto handlerWith = [&c](void (SubscriptionHandlers::*call)(const Notification&)) {
        return [&c, call](const Notification& n) { (c.handlers().*call)(n); };
    };
    // Notifications with a model of their own go straight to it; the rest go to the screen's
    // SubscriptionHandlers.
    subscribe(kTimerSecondElapsed, [this](const Notification& n) { lines_.repeats().handleTimerNotification(n); });
    subscribe(kNC_playStateChanged, [this](const Notification&) { updateListenersAboutPlayStateChange(); });
    subscribe(kNC_hideBottomBar, handler(&SubscriptionHandlers::bottomBarCloseButtonTouched));
    subscribe(kNC_practiceLogDidClose, handler(&SubscriptionHandlers::updatePracticeLogRelatedElements));
    subscribe(kTriggerMVCmethod, handlerWith(&SubscriptionHandlers::handleTriggerMethodNotification));
    subscribe(kNShowPlaylist, handler(&SubscriptionHandlers::showPlaylist));
    subscribe(kNC_viewPresetsWithTag, handlerWith(&SubscriptionHandlers::viewPresetsWithTag));
    subscribe(kNC_viewPlaylistsWithTag, handlerWith(&SubscriptionHandlers::viewPlaylistsWithTag));
    subscribe(kNC_setTempo, [this](const Notification& n) { tempo_.handleTempoNotification(n); });
    subscribe(kLibraryViewDidLoad, handler(&SubscriptionHandlers::libraryViewDidLoad));
    subscribe(kNC_PresetRenamed, handler(&SubscriptionHandlers::listenerForPresetWasManuallyRenamed));
    subscribe(kNC_PresetWasLoaded, handler(&SubscriptionHandlers::listenerForPresetWasLoaded));
    subscribe(kNC_SetUpToneUnit, [this](const Notification&) { audio_.initializeAudioAndSamples(); });
    subscribe(kNC_panChanged, [this](const Notification& n) { lines_.mixer().panChanged(n); });
    subscribe(kNC_preferencesUpdated, handler(&SubscriptionHandlers::updateAudioSettingPrefs));
    subscribe(kNC_updateDisplaySettings, handler(&SubscriptionHandlers::updateDisplaySettingPrefs));
    subscribe(kNC_updateAirturnKeyCommands, handler(&SubscriptionHandlers::updateAirturnKeyCommands));
    subscribe(kNCTempoEntryFinished, [this](const Notification&) { tempo_.updateMultiplierImage(); });
    subscribe(kNC_updateDemoFiles, handler(&SubscriptionHandlers::attemptToDownloadDemoFiles));
    subscribe(kDidFinishLaunchingWithNoOptions,
              handler(&SubscriptionHandlers::showDidFinishLaunchingWithNoOptionsAlerts));
    subscribe(kDidBecomeActive, handler(&SubscriptionHandlers::showDidBecomeActiveAlerts));
    subscribe(kNC_loadingPreset, handler(&SubscriptionHandlers::aPresetIsLoading));
    subscribe(kNC_showDailyJournal, handler(&SubscriptionHandlers::showDailyJournal));
    subscribe(kNC_CCPlay, [this](const Notification&) { remote_.controlCentrePlay(); });
    subscribe(kNC_CCPause, [this](const Notification&) { remote_.controlCentrePause(); });
    subscribe(kNC_CCNext, [this](const Notification&) { remote_.controlCentreNext(); });
    subscribe(kNC_CCPrevious, [this](const Notification&) { remote_.controlCentrePrevious(); });
    // A change in the selected playlist items re-runs the mixer-lock check.
    subscribe(kNCselectedPlaylistItemsChanged, [this](const Notification&) { lines_.mixer().isMixerLockOn(); });
    subscribe(kMetronomesNeedReInitializing,
              [this](const Notification&) { lines_.rhythmEditor().changesMadeSoReInitializeMetronomes(); });

    // What the application delegate hands the screen: the background, the return from it.
    subscribe(kUIApplicationDidEnterBackgroundNotification,
              [this](const Notification&) { audio_.stopAudioUnitIfNotPlaying(); });
    // Coming back to the foreground and becoming active both run the same return-from-background
    // step.
    subscribe(kUIApplicationWillEnterForegroundNotification,
              [this](const Notification&) { audio_.tickoraReturnedFromBackground(); });
    subscribe(kUIApplicationDidBecomeActiveNotification,
              [this](const Notification&) { audio_.tickoraReturnedFromBackground(); });
    // The tuner page takes the microphone while it shows; the mixing setting
    // changes how the session shares the output.
    subscribe(kAudioSession_reset, [this](const Notification&) { audio_.configureAudioSession(); });
    subscribe(kAudioSession_willLoadTuner, [this](const Notification&) { audio_.willLoadTuner(); });
    subscribe(kAudioSession_didDismissTuner, [this](const Notification&) { audio_.didDismissTuner(); });

    // The global state asks this screen to close stretches and load the engine,
    // and its services ask whether the metronome plays.
    context_.appData.setMainViewControllerInstance(this);
    // Copies the installed services, replaces only isPlaying and installs the copy, so every other
    // service is kept; a set must already be installed, since current() is dereferenced.
    AppDataServices services = *AppDataServices::current();
    services.isPlaying = [] { return TKState::isPlaying(); };
    AppDataServices::install(std::move(services));

    // The engine's events come while playing, and are handed over in each frame
    // the screen draws; stopped, the pump looks in rarely, so an idle program
    // does not wake for nothing.
    context_.engine.startEventPump(cycleEvents_, kIdleEventInterval);
    // While playing, events are handed over once per drawn frame; when play stops they return to
    // the idle interval of 0.1 s, at most ten times a second.
    subscribe(kNC_TickoraStarted, [this](const Notification&) { context_.engine.pumpEventsEachFrame(cycleEvents_); });
    subscribe(kNC_TickoraStopped, [this](const Notification&) {
        context_.engine.startEventPump(cycleEvents_, kIdleEventInterval);
    });
}

std::shared_ptr<ManagedObjectContext> MainViewController::managedObjectContext() {
    // A new shared pointer from the store's manager on each call; callers should not cache it
    // across store resets.
    return CoreDataManager::sharedManager().viewContext();
}

void MainViewController::audiobusPrefChanged() {
    DevLog::write(Prefs::isAudioBusEnabled() ? "!Enable Audiobus" : "!Disable Audiobus");
}

void MainViewController::updateListenersAboutPlayStateChange() {
    if (TKAudiobus* wrapper = audiobusWrapper()) {
        DevLog::write("Letting Audiobus know");
        wrapper->setTickoraPlayState(TKState::isPlaying());
    }
}

// ---------------------------------------------------------------- the global state's calls

void MainViewController::updateAutoAdvanceContinuePlaying(bool continuePlaying) {
    // The global state's calls below each forward to the one model that owns that concern.
    timing_.updateAutoAdvanceContinuePlaying(continuePlaying);
}

void MainViewController::addToPracticeLog() {
    logger_.addToPracticeLog();
}

void MainViewController::pullShuffleLockSettingsFromPreset() {
    lines_.shuffleLock().pullShuffleLockSettingsFromPreset();
}

void MainViewController::showTranscribeViewIfAppropriateForPreset(Preset& preset) {
    // Goes through the current view, so with no widget attached this call does nothing.
    context_.operations().showTranscribeViewIfAppropriateForPreset(preset);
}

void MainViewController::initializePreset() {
    // The loader does the work and reports back through LoaderDisplay.
    loader_.initializePreset();
}

void MainViewController::initializePresetIntoBackupHolder() {
    loader_.initializePresetIntoBackupHolder();
}

void MainViewController::resetMetronome() {
    loader_.resetMetronome();
}

}  // namespace tickora
