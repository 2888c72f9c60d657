/*
 * Runs the metronome's play state from the main screen. toggleStartStop and
 * toggleStartStopFromLibrary either stop a running or counting metronome through
 * stopBecauseOfEdit, or send a start through an optional count-in to start. start and
 * stopBecauseOfEdit mirror each other: they set the transport notices, the display poll timer, the
 * timer label, the practice logger and the bulk-job flag in opposite directions. togglePause only
 * flips the paused state of a metronome that is already playing; it pauses or restarts the output
 * unit and the timer label. All engine, view and store work goes through the shared
 * MainViewContext.
 */
#include "main/state/Transport.h"

#include "engine/CountIn.h"
#include "engine/TKHapticEngine.h"
#include "main/state/DisplayPoll.h"
#include "main/state/MainLineModels.h"
#include "main/state/OutputUnitTransport.h"
#include "main/state/PendulumAndProgress.h"
#include "main/state/PracticeLogger.h"
#include "main/state/TKAudiobus.h"
#include "main/state/TKState.h"
#include "main/state/TimerLabel.h"
#include "main/state/TimingAndRepeats.h"
#include "platform/ApplicationLifeCycle.h"
#include "platform/DevLog.h"
#include "platform/MonotonicClock.h"
#include "preferences/Prefs.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

namespace {

// Posts the name alone, with no payload; listeners elsewhere react to the start and stop notices.
void postTransportNotice(const char* name) {
    NotificationCenter::defaultCenter().post(name);
}

}  // namespace

Transport::Transport(MainViewContext& context, PracticeLogger& logger, OutputUnitTransport& output,
                     TimingAndRepeats& timing, TimerLabel& timerLabel)
    : c_(context), logger_(logger), output_(output), timing_(timing), timerLabel_(timerLabel) {}

Transport::~Transport() {
    // Its completion would start a transport that is gone.
    if (engine::CountIn::shared().isCounting()) engine::CountIn::shared().cancelCountIn();
}

// A repeated YES or NO returns here, so the app data's bulk-operation flag changes only on a real
// transition, even when a stop is reached twice (stopAudioUnit, then another stop).
void Transport::holdBulkJob(bool hold) {
    if (hold == bulkJobHeld_) return;
    bulkJobHeld_ = hold;
    c_.appData.setBulkOperationInProgress(hold);
}

// ---------------------------------------------------------------- start and stop

void Transport::toggleStartStop() {
    engine::TKHapticEngine::shared().prepareHaptics();
    timing_.markThatTempoRecalcHappened();
    auto& st = c_.state();
    AppData& app = c_.appData;
    auto& countIn = engine::CountIn::shared();

    // A press while playing or counting in is always a stop. The count-in is cancelled first so
    // its completion cannot call start after the stop, and a running recording ends before the
    // full stop.
    if (st.isPlaying || countIn.isCounting()) {
        countIn.cancelCountIn();
        if (c_.engine.isRecording()) c_.engine.endRecording();
        c_.transportView().setStartStopButtonPlaying(false);
        // Set before stopBecauseOfEdit, which adds the practice log; a start sets it back to
        // false.
        st.logAfterMinimumSeconds = true;
        st.autoAdvanceContinuePlaying = false;
        app.playCalledByAutoAdvance = false;
        stopBecauseOfEdit(false);
        return;
    }

    // A playlist item plays through the playlist transport, when there is one.
    auto preset = app.currentlyLoadedPreset();
    // Only a loaded playlist whose loaded preset belongs to a playlist, with a library screen
    // present, hands the press over; anything else starts here.
    if (app.isSetlistLoaded() && preset && preset->songInSetlists() && c_.library) {
        c_.library->toggleStartStop();
        return;
    }
    // Zero sixteenths in the first rhythm's pattern means rhythm 1 is empty, so the start is
    // refused and the alert is shown instead.
    if (st.sixteenthsInPattern[st.getStateMetronome(0, false)] == 0) {
        showNoRhythmSetAlert();
        return;
    }
    // A start by hand plays at 100 percent and clears the auto-advance flags, so it is never taken
    // for an auto-advance start.
    app.tempoPercentageMultipler = 100;
    st.autoAdvanceContinuePlaying = false;
    app.playCalledByAutoAdvance = false;
    st.logAfterMinimumSeconds = false;
    c_.visuals().turnOnFullScreenNotationIfAppropriate();
    // With a count-in, start runs later from the count-in's completion.
    if (countIn.useCountIn())
        playCountIn(Prefs::defaultCountInBarsForPreset());
    else
        start();
    c_.appData.markCurrentlyLoadedPresetAndPlaylistAsModifiedNow();
}

void Transport::toggleStartStopFromLibrary() {
    auto& st = c_.state();
    auto& countIn = engine::CountIn::shared();
    // TKState's playing flag is also checked here, so this button stops if any of the three says
    // playing. Unlike toggleStartStop, it neither ends a recording nor clears the auto-advance
    // flags.
    if (st.isPlaying || countIn.isCounting() || TKState::isPlaying()) {
        countIn.cancelCountIn();
        st.logAfterMinimumSeconds = true;
        stopBecauseOfEdit(false);
        return;
    }
    st.logAfterMinimumSeconds = false;
    c_.visuals().turnOnFullScreenNotationIfAppropriate();
    // The bar count comes from the cues rather than the count-in setting; 0 or less starts at
    // once.
    const std::int64_t bars = AppDataServices::cues().countInReps;
    if (bars >= 1)
        playCountIn(bars);
    else
        start();
}

void Transport::playCountIn(std::int64_t bars) {
    auto& st = c_.state();
    const std::size_t h = c_.currentHolder();
    const std::size_t line0 = 2 * h;
    engine::CountIn::shared().playCountInNumberOfBars(
        int(bars), int(st.tempo[h]), int(st.timeSignatureTop[line0]), int(st.barlineBottom[line0]),
        int(st.graceDelayFrames[h]),
        [&c = c_](int bar, int beat) { c.visuals().flashTapTempoNumberWithNumber(bar, beat); },
        [this] { start(); });
}

void Transport::showNoRhythmSetAlert() {
    std::vector<AlertChoice> actions;
    actions.push_back({kCancelAction, {}});
    // The editor opens only when the line models exist; Cancel carries no action.
    actions.push_back({kEnterRhythmAction, [&c = c_] {
        if (c.lines) c.lines->rhythmEditor().editSeq1();
    }});
    c_.transportView().presentAlert(kNoRhythmSetTitle, kNoRhythmSetMessage, std::move(actions));
}

void Transport::start() {
    auto& st = c_.state();
    AppData& app = c_.appData;
    MainViewProperties& props = c_.properties;
    // The bulk job is held before anything else, so store refreshes are paused for the whole
    // start.
    holdBulkJob(true);

    PlayVisuals& visuals = c_.visuals();
    c_.pendulum->playbackStarted();
    visuals.bigNumbersAlpha(props.mBigNumbersAlpha);
    visuals.showRatesUI(props.mRateNumbersVisible);
    postTransportNotice(kNC_TickoraStarted);

    st.timerEndsThisCycle = false;
    // The auto-advance sound, the tempo and both holders' tempos are settled before the engine is
    // rewound and started.
    timing_.updateAutoAdvanceSoundInState();
    timing_.updateTempo();
    timing_.resetTemposForBothHolders();
    toggleUIUpdateTimerSetOn(true);
    TKState::setIsPlayingTo(true);
    timerLabel_.start();
    app.timerIsWaitingToPlay = false;
    app.presetWaitingInQueue = false;

    // The rewind (which switches a waiting holder in) comes before the engine
    // plays, so the callback never sequences the old position.
    c_.loader.resetMetronome();
    c_.engine.startPlayback();
    c_.transportView().refreshStartStopButton();
    // The practice stretch opens only after the engine has started.
    logger_.openStretch();
    c_.displayPoll->updateStaticUI();

    // In the transcribe view, the output unit is told to stop when its samples finish instead of
    // being started, and transcription drives playback.
    if (TKState::isShowingTranscribeView()) {
        output_.audioUnitSystemStopWhenSamplesFinished();
        c_.operations().transcribeStart();
        if (DeviceInfo::isIpad()) c_.transportView().showSequencerIfNotVisible();
    } else {
        output_.audioUnitSystemStart();
    }
}

bool Transport::shouldStopOutputUnit(bool byEdit) const {
    // If the inter-app audio wrapper refuses, the unit keeps running whatever else holds.
    // Otherwise it stops for battery saving when the preset needs no taps before playback, in the
    // background, or for an edit. For example, with battery saving on, a preset needing 2 taps,
    // the app in the foreground and no edit, it does not stop.
    if (!isOkToStopAudioProcessing(audiobusWrapper_)) return false;
    auto preset = c_.appData.currentlyLoadedPreset();
    const bool batterySaving =
        Prefs::batterySavingMode() && preset && preset->tapsBeforePlaybackStartsValue() == 0;
    return batterySaving || ApplicationLifeCycle::state() == ApplicationState::Background || byEdit;
}

void Transport::stopBecauseOfEdit(bool byEdit) {
    auto& st = c_.state();
    AppData& app = c_.appData;
    const std::size_t h = c_.currentHolder();
    app.tempoWaitingToBeSet = false;

    PlayVisuals& visuals = c_.visuals();
    c_.pendulum->hidePendulum();
    visuals.bigNumbersAlpha(0.0);
    visuals.showRatesUI(false);
    visuals.clearBigNumbersDisplay();
    visuals.fullScreenNotation(false);

    // A stop during a pause ends the pause too; the paused time is no practice.
    if (TKState::isPaused()) logger_.excludePause(MonotonicClock::now() - st.pauseStartTime);
    TKState::setIsPlayingTo(false);
    postTransportNotice(kNC_TickoraStopped);
    st.isPlaying = false;
    // The jump-to-top notice goes out only for a stop that is not an edit and not in the
    // transcribe view.
    if (!byEdit && !TKState::isShowingTranscribeView()) postTransportNotice(kNC_TickoraStoppedCheckJumpToTop);

    // Only the shuffle lock's counter display is wanted here.
    if (c_.lines) c_.lines->shuffleLock().haveWeReachedAutoShufflePoint();
    c_.transportView().refreshStartStopButton();
    c_.view->hideHUDs();
    toggleUIUpdateTimerSetOn(false);

    logger_.addToPracticeLog();
    // The current holder's remaining repeats go back to its full count, so the next start counts
    // from the top.
    st.repeatsRemaining[h] = st.repeats[h].load();

    // The label is paused and reset before the count-down is recomputed from the settings.
    timerLabel_.pause();
    timerLabel_.reset();
    timing_.updateCountDownTimer();
    // The adjustment is zeroed first, so updateTempo works from the unadjusted tempo.
    app.tempoAdjustment = 0;
    timing_.updateTempo();

    st.tickFlag[2 * h] = true;
    st.tickFlag[2 * h + 1] = true;
    // The rhythms rewind and the screen shows the stopped state (the line
    // models' reset and refresh); a screen without them only redraws.
    if (c_.lines) {
        c_.lines->rhythmEditor().redrawMainScreenMetronomeThings();
    } else {
        c_.displayLoop().redrawMainScreenMetronomeThings();
    }
    c_.displayPoll->updateCountUIElements();

    // Released only after the redraws, matching the hold taken in start.
    holdBulkJob(false);
    postTransportNotice(kNC_UpdatePracticeEventEditorTodayProgress);

    if (shouldStopOutputUnit(byEdit)) {
        DevLog::write("!!! STOP AUDIO UNIT: not connected to audiobus, bat saving on, or in background");
        output_.audioUnitSystemStopWhenSamplesFinished();
    }
    if (!byEdit && TKState::isShowingTranscribeView()) c_.operations().transcribeStop();
}

// After the full stop, which may already have asked the unit to stop once its samples finish, the
// unit is stopped at once.
void Transport::stopAudioUnit() {
    stopBecauseOfEdit(false);
    output_.stopAudioUnitImmediately();
}

// ---------------------------------------------------------------- pause

void Transport::togglePause() {
    // In the transcribe view, pause acts as start and stop.
    if (TKState::isShowingTranscribeView()) {
        toggleStartStop();
        return;
    }
    auto& st = c_.state();
    if (!st.isPlaying) return;

    // The HUD appears after 0.2 s for 2.2 s, with a description only when pausing.
    const bool resuming = TKState::isPaused();
    InfoHUD hud;
    hud.title = resuming ? kResumedTitle : kPausedTitle;
    hud.description = resuming ? "" : kPausedDescription;
    hud.displayTime = kPauseHUDSeconds;
    hud.afterDelay = kPauseHUDDelay;
    c_.transportView().showInfoHUD(hud);

    // One clock reading serves both branches. For example, paused at 100.0 and resumed at 130.5,
    // 30.5 s are excluded from practice.
    const double now = MonotonicClock::now();
    if (resuming) {
        TKState::setIsPausedTo(false);
        logger_.excludePause(now - st.pauseStartTime);
        output_.audioUnitSystemStart();
        timerLabel_.start();
        c_.transportView().showPauseIcon(false);
    } else {
        TKState::setIsPausedTo(true);
        st.pauseStartTime = now;
        output_.pauseAudioUnit();
        timerLabel_.pause();
        c_.transportView().showPauseIcon(true);
    }
}

// Each interruption call toggles the pause, so a second call resumes.
void Transport::InterruptionListenerCalled() {
    DevLog::write("!\u00a3 interruption listener called");
    togglePause();
}

// Does nothing without a library screen, and the same holds for the next button.
void Transport::prevItemTouched() {
    if (c_.library) c_.library->previousSongButtonTouched();
}

void Transport::nextItemTouched() {
    if (c_.library) c_.library->nextSongButtonTouched();
}

void Transport::toggleUIUpdateTimerSetOn(bool on) {
    c_.displayPoll->toggleUIUpdateTimerSetOn(on);
}

bool Transport::uiUpdateTimerRunning() const {
    return c_.displayPoll->uiUpdateTimerRunning();
}

}  // namespace tickora
