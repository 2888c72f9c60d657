/*
 * Opens the tempo keypad as a number picker for repeats or the shuffle lock's repetitions, plus
 * the preset-timer and session-timer pages, and writes their results into the app state, the
 * current preset and the loader. Each page or keypad callback captures the main screen's cancel
 * token and returns at once when it is cancelled, so a result arriving after teardown changes
 * nothing. picker_ holds the keypad last presented. Every setter ends by having the loader
 * recompute the count-down timer and the current holder's repeats, and by marking changes.
 */
#include "main/state/RepeatsAndTimers.h"

#include "main/state/ChangePropagation.h"
#include "main/state/ShuffleLock.h"
#include "main/state/TempoEntryModel.h"
#include "main/state/TempoSetter.h"
#include "main/state/TimerAlarm.h"
#include "store/Preset.h"

namespace tickora {

// ---------------------------------------------------------------- repeats

void RepeatsAndTimers::repeatsButtonTouched() {
    showNumberPickerForType(kTempoCallerRepeatsPicker);
}

// Loads the regular preset through the tempo setter when a setlist is loaded and returns true, so
// the caller drops its own action; otherwise it returns false.
bool RepeatsAndTimers::leftPlaylistMode() {
    if (!c_.app().isSetlistLoaded()) return false;
    c_.main.tempo->loadRegularPreset();
    return true;
}

void RepeatsAndTimers::showNumberPickerForType(std::int64_t type) {
    auto keypad = std::make_shared<TempoEntryModel>();
    std::function<void(std::int64_t)> take;
    // For a type other than these two codes, take stays empty: the keypad is still stored and
    // presented, but no caller code, loop key or completion is set.
    if (type == kTempoCallerShuffleLockRepetitions) {
        keypad->title = kRepsBeforeActionTitle;
        keypad->tempoValue = c_.shuffleLock->shuffleDisplaceSettings().repsBeforeAction;
        take = [this](std::int64_t value) { c_.shuffleLock->setShuffleCounterWithValue(value); };
    } else if (type == kTempoCallerRepeatsPicker) {
        // Returning here presents nothing and leaves picker_ as it was.
        if (leftPlaylistMode()) return;
        keypad->title = kRepeatsPickerTitle;
        keypad->tempoValue = c_.app().repeats();
        take = [this](std::int64_t value) { setRepeatsWithValue(value); };
    }
    if (take) {
        keypad->calledBy = type;
        keypad->showLoopForeverButton = true;
        keypad->loopForeverButtonTitle = kLoopKeyTitle;
        // The completion holds only a weak reference, so the keypad does not keep itself alive
        // through its own completion block.
        std::weak_ptr<TempoEntryModel> weak = keypad;
        keypad->completionBlock = [this, alive = c_.main.alive, weak, take](const TempoEntryResult& result) {
            if (alive.isCancelled()) return;
            // A cancelled result skips the value but may still close the window.
            if (!result.cancelled) take(result.tempo);
            // Only the keypad still stored in picker_ dismisses and clears it, so an older keypad
            // finishing late cannot close a newer one.
            if (result.closeTempoWindow && weak.lock() == picker_) {
                c_.main.view->dismissTempoEntry();
                picker_.reset();
            }
        };
    }
    picker_ = keypad;
    // The tempo keypad's own page; its caller code tells the screen where to
    // anchor it (the repeats control, the shuffle counter, else the tempo control).
    c_.main.view->presentTempoEntry(keypad, false);
}

void RepeatsAndTimers::setRepeatsWithValue(std::int64_t repeats) {
    c_.changes.changesMadeIfNotPartOfPlaylist();
    c_.app().setRepeats(repeats);
    // Repeats and a preset timer exclude each other, so setting repeats zeroes any timer of one
    // second or more before the loader recomputes both.
    if (auto preset = c_.preset(); preset && preset->timerStartSecondsValue() >= 1)
        preset->setTimerStartSecondsValue(0);
    c_.loader().updateRepeatsForHolder(c_.main.currentHolder());
    c_.loader().updateCountDownTimer();
}

void RepeatsAndTimers::tellCurrentPresetToLoop() {
    if (auto preset = c_.preset()) preset->setTimerStartSecondsValue(0);
    c_.app().setRepeats(0);
    c_.loader().updateCountDownTimer();
    const std::size_t h = c_.main.currentHolder();
    // The endless marker is written straight into the current holder's remaining count, after
    // repeats were set to 0, so the holder's refresh shows it looping.
    c_.state().repeatsRemaining[h] = kEndlessRepeatsRemaining;
    c_.loader().updateRepeatsForHolder(h);
    c_.changes.changesMadeIfNotPartOfPlaylist();
    c_.updateStaticUI();
}

// ---------------------------------------------------------------- preset timer

void RepeatsAndTimers::callCountDownTimer() {
    if (leftPlaylistMode()) return;
    c_.editors->presentPresetTimer([this, alive = c_.main.alive](const PresetTimerResult& result) {
        if (alive.isCancelled()) return;
        // The result is applied on the main queue, not in the page's callback.
        c_.main.onMain([this, result] { presetTimerFinished(result); });
    });
}

void RepeatsAndTimers::presetTimerFinished(const PresetTimerResult& result) {
    if (auto preset = c_.preset()) {
        // The alarm state is written as 2 with the alarm on and 1 with it off.
        preset->updateCountDownAlarmStateTo(result.alarmOn ? 2 : 1);
        preset->setCountDownAlarmSoundIndex(result.alarmSoundIndex);
    }
    // Splits the total for the properties, e.g. 125 seconds gives 2 minutes and 5 seconds;
    // timePickerChanged joins them back into 125.
    c_.properties().mCountDownMins = result.totalSeconds / 60;
    c_.properties().mCountDownSecs = result.totalSeconds % 60;
    timePickerChanged();
}

void RepeatsAndTimers::timePickerChanged() {
    const std::int64_t seconds = c_.properties().mCountDownMins * 60 + c_.properties().mCountDownSecs;
    // The stored field holds at most 32,767 seconds; the setter keeps it there.
    if (auto preset = c_.preset()) preset->setTimerStartSecondsValue(seconds);
    // A timer clears the repeats, the other half of their exclusion.
    c_.app().setRepeats(0);
    c_.loader().updateCountDownTimer();
    c_.loader().updateRepeatsForHolder(c_.main.currentHolder());
    c_.changes.changesMadeIfNotPartOfPlaylist();
    c_.updateStaticUI();
}

// ---------------------------------------------------------------- session timer

void RepeatsAndTimers::showSessionTimer() {
    c_.editors->presentSessionTimer([this, alive = c_.main.alive](std::int64_t alarmSoundIndex) {
        if (!alive.isCancelled()) c_.alarm.sessionTimerFinished(alarmSoundIndex);
    });
}

void RepeatsAndTimers::handleTimerNotification(const Notification& notification) {
    const std::string text = notification.userInfo[kTimeRemainingKey].toString();
    // The bar item is added or removed only when the text switches between empty and non-empty;
    // the button text and its shown state are set on every notification.
    if (!text.empty() && !sessionTimerItemPresent_) {
        sessionTimerItemPresent_ = true;
        c_.view().setSessionTimerBarItem(true);
    } else if (text.empty() && sessionTimerItemPresent_) {
        sessionTimerItemPresent_ = false;
        c_.view().setSessionTimerBarItem(false);
    }
    c_.view().setSessionTimerButton(text, !text.empty());
}

void RepeatsAndTimers::pickerSheetDidFinish() {
    c_.editors->dismissPresented(true);
}

}  // namespace tickora
