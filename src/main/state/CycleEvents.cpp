/*
 * Main-queue handlers for the engine's cycle and item events. Most are forwarded to the library,
 * the line models, the tempo setter, the alarm or the visuals held in the shared context. An item
 * ends by one of two routes: stopAtEndOfCountOff follows a decision the audio callback has already
 * taken, and stopAtEndOfCountOffNow takes the decision itself on the main thread. Both routes run
 * continueWithNextItem or finishItem, then refresh the library's next-item state.
 */
#include "main/state/CycleEvents.h"

#include "main/state/ChangePropagation.h"
#include "main/state/DisplayPoll.h"
#include "main/state/MainLineModels.h"
#include "main/state/TKState.h"
#include "main/state/TempoSetter.h"
#include "main/state/TimerAlarm.h"
#include "main/state/TimingAndRepeats.h"
#include "main/state/Transport.h"

namespace tickora {

void CycleEvents::aboutToReachEndOfOneCycle() {
    AppData& app = c_.appData;
    // The library hears the cycle end only during auto-advance or when a preset was tapped.
    if ((app.playCalledByAutoAdvance || app.lastTappedPreset) && c_.library)
        c_.library->aboutToReachEndOfOneCycle();
    if (!c_.lines) return;
    ShuffleLock& lock = c_.lines->shuffleLock();
    // The shuffle lock acts only once its own point is reached.
    if (lock.haveWeReachedAutoShufflePoint()) lock.executeShuffleLockAction();
}

void CycleEvents::newCycleStarted() {
    // The engine installed a waiting tempo on the cycle's first frame.
    c_.tempo->newCycleStarted();
}

void CycleEvents::finalBarBeforeEndOfLastPattern() {
    if (c_.appData.playCalledByAutoAdvance && c_.library) c_.library->finalBarBeforeEndOfLastPattern();
}

void CycleEvents::aboutToReachEndOfRatesList() {
    // The alarm is queued at the end of the rates list and played only in finishItem, so it rings
    // only when an item finishes rather than continues.
    alarm_.queueTimerAlarm();
    if (c_.appData.playCalledByAutoAdvance && c_.library) c_.library->aboutToReachEndOfLastPattern();
}

void CycleEvents::stopAtEndOfCountOff() {
    // The callback decided on its frame: still playing means it went on into the
    // next item. A stop since then has already run the full stop.
    if (c_.state().isPlaying)
        continueWithNextItem(true);
    else if (TKState::isPlaying())
        finishItem();
    if (c_.library) c_.library->updateStateOfNextItemWillPlayWhenReached();
}

void CycleEvents::stopAtEndOfCountOffNow() {
    auto& st = c_.state();
    if (st.autoAdvanceContinuePlaying) {
        continueWithNextItem(false);
    } else {
        // Sequencing ends at once; the full stop follows on the main queue.
        st.isPlaying = false;
        // Clearing isPlaying here ends sequencing at once; the rest of the stop runs later.
        c_.onMain([this] { finishItem(); });
    }
    // This runs in both branches and captures the context by reference.
    c_.onMain([&c = c_] {
        if (c.library) c.library->updateStateOfNextItemWillPlayWhenReached();
    });
}

void CycleEvents::continueWithNextItem(bool engineRewound) {
    // After an engine rewind, only the label and the loader's bookkeeping follow. Without one, the
    // loader resets the countdown timer and the metronome itself.
    if (engineRewound) {
        timing_.restartCountDownLabel();
        c_.loader.rewoundByEngine();
    } else {
        c_.loader.resetCountdownTimer();
        c_.loader.resetMetronome();
    }
    if (c_.appData.presetWaitingInQueue) c_.appData.presetWaitingInQueue = false;
}

void CycleEvents::finishItem() {
    // Any recording ends before the transport stops.
    if (c_.engine.isRecording()) c_.engine.endRecording();
    transport_.stopBecauseOfEdit(false);
    alarm_.playTimerAlarmIfQueued();
    if (c_.library) c_.library->autoAdvancePlaylistDidFinish();
}

void CycleEvents::flashScreen() {
    c_.visuals().flashScreen();
}

void CycleEvents::flashLEDfor16thPartial(std::int64_t partial) {
    c_.visuals().flashLEDfor16thPartial(partial);
}

void CycleEvents::newMetCycleStartedForMet(std::int64_t line) {
    c_.changes->newMetCycleStartedForMet(line);
    c_.displayPoll->newMetCycleStartedForMet(line);
    c_.visuals().newMetCycleStartedForMet(line);
}

}  // namespace tickora
