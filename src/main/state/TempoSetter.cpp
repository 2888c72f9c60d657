/*
 * Applies a new tempo, whichever control asks for it: main-screen swipes, nudges and jumps, the
 * tap pedal and outside tempo notifications, the library, and the tempo keypad. Every route ends
 * in setTempoWithValue. It logs practice, decides whether the tempo goes to the loaded preset, the
 * playlist's tempo lock or the playlist item's override, then applies it at once or stages it for
 * the next cycle. A staged tempo is installed when newCycleStarted sees the staged timing gone.
 * Main-queue blocks capture `alive_`, which the destructor cancels, so blocks still queued do
 * nothing once the setter is gone.
 */
#include "main/state/TempoSetter.h"

#include <algorithm>
#include <cstdlib>

#include "main/state/AppData.h"
#include "main/state/TKState.h"
#include "preferences/Prefs.h"
#include "rhythm/tools/ClassicalTempo.h"

namespace tickora {

TempoSetter::TempoSetter(engine::AudioEngine& engine, AppData& appData) : engine_(engine), app_(appData) {
    // Makes tap results arrive in tapTempoDetectedTempo, which hops to the main queue before
    // setting the tempo.
    tapTempo_.setDelegate(this);
}

TempoSetter::~TempoSetter() {
    // Cancelled first so main-queue blocks already posted by this setter return early. The tap
    // delegate and the open keypad's completion are then cut so neither calls back into a
    // destroyed setter.
    alive_.cancel();
    tapTempo_.setDelegate(nullptr);
    if (tempoEntry_) tempoEntry_->completionBlock = nullptr;
}

// ---------------------------------------------------------------- the setter

void TempoSetter::setTempoWithValue(std::int64_t tempo, std::int64_t calledBy, std::int64_t decimalPortion) {
    // Zero means no tempo; loadRegularPreset relies on this when an item has no override tempo.
    if (tempo == 0) return;
    const std::int64_t old = app_.tempoBeingUsed;
    // The stretch played so far belongs to the old tempo; the next one is logged
    // only when it reaches the minimum length.
    timing_->addToPracticeLog();
    state().logAfterMinimumSeconds = true;

    // The tempo being left, which the timing computation is given; only the tempo-lock branch
    // rereads it.
    std::int64_t previous = old;
    const auto item = app_.currentlyLoadedSetlistSong;
    // With no playlist item loaded, any tempo lock is switched off and the loaded preset takes the
    // tempo.
    if (!item) {
        if (app_.tempoLockIsOn) library_->turnOffTempoLock();
        changeCurrentPresetTempoTo(tempo, decimalPortion);
    } else if (calledBy == kTempoCallerLibrary && app_.tempoLockIsOn) {
        // The lock's value alone changes; the item and its preset keep theirs.
        previous = app_.tempoBeingUsed;
        app_.manualOverrideTempo = tempo;
        app_.tempoBeingUsed = tempo;
        app_.tempoBeingUsedDecimalPortion = decimalPortion;
        if (auto playlist = app_.currentlyLoadedSetlist()) playlist->updateTempoLockValueTo(float(tempo));
    } else if (calledBy == kTempoCallerLibrary) {
        // Stored in 16 unsigned bits: a tempo outside the range would wrap round.
        item->setOverrideTempoValue(static_cast<std::uint16_t>(std::clamp(tempo, kMinTempo, kMaxTempo)));
        if (auto preset = item->preset())
            preset->setTempoDecimalValue(static_cast<std::int16_t>(decimalPortion));
        app_.tempoBeingUsedDecimalPortion = decimalPortion;
        library_->tempoUpdatedByTapTempo();
    } else {
        // Any caller other than the library, with an item loaded, first returns to the item's
        // preset and then puts the tempo on that preset.
        loadRegularPreset();
        changeCurrentPresetTempoTo(tempo, decimalPortion);
    }

    timing_->updateTempoForHolder(std::size_t(state().currentHolder()));
    // Chosen with the old tempo read before any branch changed `tempoBeingUsed`.
    if (appliesAtOnce(old, tempo))
        implementNewTempoWithPreviousTempo(previous);
    else
        queueNewTempo(previous);
    NotificationCenter::defaultCenter().post(kNC_TempoUpdated);
}

bool TempoSetter::appliesAtOnce(std::int64_t oldTempo, std::int64_t newTempo) {
    // Stopped, or within the window after play started or the last change, the tempo applies at
    // once. Otherwise only a step of one applies at once: 120→121 applies now, while 120→125 waits
    // for the next cycle.
    if (!state().isPlaying) return true;
    const auto since = timing_->secondsSinceLastPlayedOrChangedTempo();
    if (!since || *since < kImmediateWindowSeconds) return true;
    return std::llabs(oldTempo - newTempo) <= 1;
}

void TempoSetter::changeCurrentPresetTempoTo(std::int64_t tempo, std::int64_t decimalPortion) {
    // The adjustment is cleared so the tempo set next is taken as it stands.
    app_.tempoAdjustment = 0;
    app_.setTempo(tempo);
    app_.tempoBeingUsedDecimalPortion = decimalPortion;
    const auto portion = static_cast<std::int16_t>(decimalPortion);
    if (auto preset = app_.currentlyLoadedPreset()) preset->setTempoDecimalValue(portion);
    // While paused the undo copy of the preset gets the decimal portion too, so restoring it does
    // not bring back the old decimal.
    if (TKState::isPaused()) {
        if (auto undo = app_.currentlyLoadedPresetUndoVersion()) undo->setTempoDecimalValue(portion);
    }
}

// Leaves the playlist item. It resets the percentage slider and the tempo lock, tells the user
// with a HUD and reloads the playlist table. It then loads the item's preset and plays the item's
// override tempo.
void TempoSetter::loadRegularPreset() {
    const auto item = app_.currentlyLoadedSetlistSong;
    if (!item) return;
    library_->resetPercentageSliderTo100Percent();
    turnOffTempoLock();
    display_->showTimedHUD(kPlaylistOffTitle, kPlaylistOffHUDSeconds, kPlaylistOffHUDDelay);
    library_->reloadSetlistTableView();

    const std::int64_t overrideTempo = item->overrideTempoValue();
    const auto preset = item->preset();
    if (preset) {
        timing_->updatePreset(*preset);
        // Loading a preset clears the loaded playlist item.
        app_.loadPreset(preset);
    }
    // No override tempo (0) is ignored by the setter.
    setTempoWithValue(overrideTempo, kTempoCallerMainScreen, preset ? preset->tempoDecimalValue() : 0);
    timing_->tellCurrentPresetToLoop();
    app_.unsavedChanges = false;
}

void TempoSetter::turnOffTempoLock() {
    library_->turnOffTempoLock();
    timing_->updateTempo();
}

void TempoSetter::implementNewTempoWithPreviousTempo(std::int64_t previousTempo) {
    // A known previous tempo lets timing be computed for the current holder from it. Otherwise
    // timing is computed afresh and the metronome reset, with reps and timer kept (`false`).
    if (previousTempo >= 1) {
        timing_->computeMetronomeTimingForHolder(std::size_t(state().currentHolder()), previousTempo);
    } else {
        timing_->computeMetronomeTiming();
        timing_->resetMetronomeAlsoResetRepsAndTimer(false);
    }
    hideHUDs();
}

void TempoSetter::queueNewTempo(std::int64_t previousTempo) {
    // Only a playing metronome can wait for a cycle. appliesAtOnce already returns true when
    // stopped, so this guards direct calls.
    if (!state().isPlaying) return;
    app_.tempoWaitingToBeSet = true;
    // Computed here, installed by the render callback on the cycle's first frame.
    timing_->stageTempoForNextCycle(previousTempo);
    display_->showWaitingForNextCycleHUD(kWaitingForNewCycleTitle, kWaitingForNewCycleSubtitle);
}

void TempoSetter::newCycleStarted() {
    // Nothing was queued, so a cycle start has nothing to install.
    if (!app_.tempoWaitingToBeSet) return;
    // An event of a cycle start that came before the tempo was staged: the
    // tempo waits for the next one.
    if (state().timingIsStaged()) return;
    implementNewTempo();
    app_.tempoWaitingToBeSet = false;
}

void TempoSetter::implementNewTempo() {
    // The timing is in place; what is left is the main thread's part of a full
    // computation, with the date that opens the next window of immediate changes.
    timing_->stagedTempoInstalled();
    hideHUDs();
}

void TempoSetter::hideHUDs() {
    // Hidden on a later main-queue turn, skipped if the setter has been destroyed meanwhile.
    DispatchQueue::main().async([this, alive = alive_] {
        if (!alive.isCancelled()) display_->hideTempoHUDs();
    });
}

// ---------------------------------------------------------------- nudge and jump

void TempoSetter::nudgeTempoUp(bool up) {
    const int old = int(app_.tempoBeingUsed);
    const std::int64_t nudge = Prefs::tempoNudge();
    // A nonzero nudge preference steps by that amount: 120 with a nudge of 5 gives 125 up or 115
    // down. A zero nudge takes the next classical tempo. No bound is applied here.
    const std::int64_t tempo =
        nudge != 0 ? (up ? old + nudge : old - nudge) : ClassicalTempo::getNextTempoFrom(old, up);
    setTempoWithValue(tempo, kTempoCallerMainScreen, 0);
}

void TempoSetter::tempoTweakJumpWithDirectionUp(bool up) {
    const int old = int(app_.tempoBeingUsed);
    const std::int64_t hold = Prefs::tempoNudgeHold();
    std::int64_t tempo = 0;
    // The hold preference picks the jump: 1 is the next classical tempo, 0 the Ten variant, and
    // any other value is passed as the step size.
    if (hold == 1)
        tempo = ClassicalTempo::getNextTempoFrom(old, up);
    else if (hold == 0)
        tempo = ClassicalTempo::getNextTempoTenFrom(old, up);
    else
        tempo = ClassicalTempo::getNextTempoInStepFrom(old, int(hold), up);
    setTempoWithValue(tempo, kTempoCallerMainScreen, 0);
}

// ---------------------------------------------------------------- tempo control, taps, notification

void TempoSetter::tempoControlSwipeEndedWithTempo(std::int64_t tempo) {
    // A swipe that ends where it began changes nothing. After a real change the tap history is
    // reset, so earlier taps do not mix with later ones.
    if (tempo == app_.tempoBeingUsed) return;
    setTempoWithValue(tempo, kTempoCallerMainScreen, 0);
    tapTempo_.reset();
}

void TempoSetter::tapPedalPressed() {
    // The sound follows the preference, and the display shows tap tempo as active on every press.
    if (Prefs::isTapTempoSoundEnabled()) timing_->playTapTempoSound();
    tapTempo_.tapped();
    display_->tapTempoActive();
}

void TempoSetter::tapTempoDetectedTempo(int tempo) {
    DispatchQueue::main().async([this, alive = alive_, tempo] {
        if (alive.isCancelled()) return;
        // A tap heard while the library is in front acts on its playlist item.
        std::int64_t calledBy = display_->currentPage() == 1 ? kTempoCallerMainScreen : kTempoCallerLibrary;
        if (display_->isLibraryPageVisible() && app_.currentlyLoadedSetlistSong)
            calledBy = kTempoCallerLibrary;
        setTempoWithValue(tempo, calledBy, 0);
    });
}

void TempoSetter::handleTempoNotification(const Notification& notification) {
    const Value& tempo = notification.userInfo[kSetTempoUserInfoKey];
    // Outside input of the wrong type is ignored. A valid value takes the tap path, so its caller
    // is chosen just as for a tap.
    if (!tempo.isNumber()) return;
    const std::int64_t value = tempo.toInt();
    // Outside input: only a tempo the metronome can play is taken.
    if (value < kMinTempo || value > kMaxTempo) return;
    tapTempoDetectedTempo(int(value));
}

// ---------------------------------------------------------------- the keypad

void TempoSetter::showTempoControllerWithFirstDigit(std::int64_t firstDigit) {
    auto keypad = std::make_shared<TempoEntryModel>();
    keypad->calledBy = kTempoCallerMainScreen;
    keypad->settingTempoCanLockPage = true;
    keypad->showNoteValueUI = true;
    // When stopped, Done becomes a play key, and its result asks to toggle play.
    keypad->turnDoneButtonIntoPlayButton = !state().isPlaying;
    keypad->tempoValue = app_.tempoBeingUsed;
    keypad->firstTempoDigit = firstDigit;
    keypad->tempoDecimalPortion = app_.tempoBeingUsedDecimalPortion;
    keypad->title = kTempoEntryTitle;
    if (auto preset = app_.currentlyLoadedPreset()) {
        keypad->multiplierType = preset->tempoMultiplierType();
        keypad->customMultiplierComponents = preset->customMultiplierComponents();
    }
    keypad->decimalTempoEnabled = Prefs::isTempoDecimalEnabled();
    keypad->playTapSound = Prefs::isTapTempoSoundEnabled();
    // The completion holds the keypad only weakly, because the keypad owns the completion, and a
    // strong capture would keep both alive.
    std::weak_ptr<TempoEntryModel> weakKeypad = keypad;
    keypad->completionBlock = [this, alive = alive_, weakKeypad](const TempoEntryResult& result) {
        if (alive.isCancelled()) return;
        // A cancel changes nothing, but may still close the window.
        if (!result.cancelled) updateTempoTo(result);
        // Only the keypad that is open closes (a result of one replaced meanwhile does not).
        if (result.closeTempoWindow && weakKeypad.lock() == tempoEntry_) {
            display_->dismissTempoEntry();
            tempoEntry_.reset();
        }
    };
    // Replaces any open keypad; that keypad's later results can still set a tempo but no longer
    // close the page.
    tempoEntry_ = keypad;
    display_->presentTempoEntry(keypad, keypad->isFullScreenSet());
}

void TempoSetter::updateTempoTo(const TempoEntryResult& result) {
    auto preset = app_.currentlyLoadedPreset();
    // The decimal portion is stored on the preset before either branch sets the tempo.
    if (preset) preset->setTempoDecimalValue(static_cast<std::int16_t>(result.decimalPortion));
    // With no preset, or the same note value, the tempo is set directly.
    if (!preset || result.multiplierType == preset->tempoMultiplierType()) {
        setTempoWithValue(result.tempo, kTempoCallerMainScreen, result.decimalPortion);
    } else {
        // A new beat unit restarts the rhythm, playing or not.
        preset->updateTempoMultiplierToType(result.multiplierType);
        preset->updateCustomMultiplierComponentsTo(result.multiplierComponents);
        app_.currentlyLoadedPresetTupletMultiplierComponents = result.multiplierComponents;
        app_.refreshTempoMultiplierValue();
        setTempoWithValue(result.tempo, kTempoCallerMainScreen, result.decimalPortion);
        timing_->initializePreset();
        timing_->resetMetronome();
        updateMultiplierImage();
    }
    NotificationCenter::defaultCenter().post(kNCTempoEntryFinished);
    // Toggled only after the new tempo is in place, so starting plays it.
    if (result.shouldTogglePlayState) timing_->toggleStartStop();
}

void TempoSetter::updateMultiplierImage() {
    // The label is read from the preset on a later main-queue turn, after the multiplier change
    // above.
    DispatchQueue::main().async([this, alive = alive_] {
        if (alive.isCancelled()) return;
        if (auto preset = app_.currentlyLoadedPreset())
            display_->setTempoMultiplierLabel(preset->tempoMultiplierNoteLabel());
    });
}

}  // namespace tickora
