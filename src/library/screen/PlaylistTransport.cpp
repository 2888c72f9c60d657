/*
 * Steps the loaded playlist forward when the transport advances: it finds the next playable row,
 * and on a wrap applies the loop rules before highlighting the row and loading or queueing its
 * item. The loop rules count passes, change the tempo per pass, hold it at the playlist's
 * boundaries and act on a hit. Three one-shot flags in the shared settings cache carry a boundary
 * action to the next wrap, and updateStaticPlaylistVars clears them whenever a playlist's settings
 * are reloaded. Cue sounds, the next item's will-play state and the slider reset after an advance
 * also run from here.
 */
#include "library/screen/PlaylistTransport.h"

#include <algorithm>
#include <cmath>

#include "library/screen/EndOfItemEvents.h"
#include "library/screen/LoopSounds.h"
#include "library/screen/PlaylistItemLoading.h"
#include "library/screen/TransportControls.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "rhythm/tools/ClassicalTempo.h"
#include "sounds/TKSounds.h"

namespace tickora {

namespace {

// The percentage the tempo calculation applies: below 10 it counts as 100.
std::int64_t effectivePercent(std::int64_t percent) {
    // effectivePercent(5) is 100 and effectivePercent(80) is 80, so a stored 0 leaves the tempo at
    // full value.
    return percent < 10 ? 100 : percent;
}

}  // namespace

bool PlaylistTransport::moveToNextAppropriateRowInSetlistAndHighlight() {
    auto playlist = c_.loadedPlaylist();
    // With no playlist or no items there is nothing to move to, and the auto-advance is not ended
    // on this path.
    if (!playlist || playlist->setlistSongsCount() == 0) {
        DevLog::write("Empty");
        return false;
    }
    LibraryScreenState& st = c_.state;
    const std::int64_t old = st.mSetlistSelectedRow;
    const std::int64_t next = playlist->indexOfNextPlayableSetlistSongInListAfterIndex(old, true);
    // A result of -1 means no playable item follows; the engine hears that auto-advance ended and
    // the selected row keeps its old value.
    if (next == -1) {
        c_.main.timing().autoAdvanceEnded();
        return false;
    }
    st.mSetlistSelectedRow = next;
    // One playable item wraps on every advance.
    const bool wrapped = next <= old && !playlist->isSectionRepeatCounterActive();
    // Only a wrap spends a pass or changes the tempo; when the loop rules end playback, the row
    // has already moved but is not highlighted.
    if (wrapped && !applyLoopRules()) return false;
    highlightSelectedRow();
    return true;
}

// Runs once per completed pass and returns false when playback must end: a stop scheduled by an
// earlier boundary hit, or the last pass used up. Otherwise, with tempo change on, it computes the
// next pass's tempo, holds it at a passed boundary, pushes it to the slider and records its
// direction for the loop sound.
bool PlaylistTransport::applyLoopRules() {
    LibraryScreenState& st = c_.state;
    AppData& app = c_.appData;
    PlaylistTransportSettings& s = c_.playlistState();
    if (s.setlistShouldStopNextTime) {
        c_.main.timing().autoAdvanceEnded();
        return false;
    }
    // Next pressed while stopped does not use up a pass.
    if (TKState::isPlaying() && --st.setlistLoopsRemaining == 0) {
        // A counter of 2 ends on the second wrap while playing; one already at 0 or below only
        // goes further negative and never ends the loop here.
        c_.main.timing().autoAdvanceEnded();
        return false;
    }
    // Stays 0 when tempo change is off, and the loop sound is then played with kind 0.
    std::int64_t kind = 0;
    auto playlist = c_.loadedPlaylist();
    if (playlist && playlist->bpmChangeEnabledValue()) {
        PassTempo pass = candidateTempo(s);
        // A reset scheduled by a boundary hit replaces the candidate: the slider returns to the
        // playlist's initial value, and in BPM mode the adjustment also returns to 0.
        if (s.setlistShouldResetAdjustmentNextTime) {
            if (!s.usePercent) {
                app.tempoAdjustment = 0;
                pass.adjustment = 0;
            }
            pass.slider = app.currentlyLoadedSetlistInitialPercentageSliderValue;
            c_.controls->setSliderValue(float(pass.slider));
            s.setlistShouldResetAdjustmentNextTime = false;
        }
        const TempoCalculation calc = app.calculateTempoWithTempoAdjustment(pass.adjustment, pass.slider);
        if (s.tempoBoundaryEnabled) {
            // Percent boundaries compare the slider value; BPM boundaries compare the tempo with
            // the percentage applied, together with the direction of travel.
            const TempoBoundary result = s.usePercentForBoundary
                                             ? app.boundariesArePassedWithSliderValue(pass.slider)
                                             : app.boundariesArePassedWithTempo(calc.newTempoWithPercentage,
                                                                                pass.direction > 0);
            if (result != TempoBoundary::notPassed) {
                ++st.mCountOfBoundaryHit;
                // Upper passed holds at tempoBoundaryMax, lower at tempoBoundaryMin; the hit count
                // incremented just above feeds reverseThenStop.
                const std::int64_t bound =
                    result == TempoBoundary::upperPassed ? s.tempoBoundaryMax : s.tempoBoundaryMin;
                holdAtBoundary(s, bound, calc.underlyingTempo, pass);
                applyBoundaryAction(s);
            }
        }
        // Set on every pass, whether or not a boundary held it.
        c_.controls->setSliderValue(float(pass.slider));
        c_.controls->tempoPercentageSliderChanged();
        c_.controls->setSliderTapEnabled(true);

        // Compares the slider in percent mode and the adjustment in BPM mode with the last pass.
        // An unchanged value, such as one held at a boundary, takes the candidate's direction;
        // otherwise kind is the sign of the change.
        const std::int64_t now = s.usePercent ? pass.slider : pass.adjustment;
        if (!s.usePercent) app.tempoAdjustment = pass.adjustment;
        kind = now == st.mPreviousTempoAdjustment ? pass.direction : now > st.mPreviousTempoAdjustment ? 1 : -1;
        st.mPreviousTempoAdjustment = now;
    }
    if (s.playSoundWhenLooping) playSoundOfType(kind);
    return true;
}

// Proposes the next pass before any boundary. In percent mode, slider 100 with a change of 5 gives
// 105, clamped to the slider's range. In BPM mode, adjustment 10 with a change of -5 gives 5 and
// direction -1; ±1000 instead aims at the next classical tempo from the one in use.
PlaylistTransport::PassTempo PlaylistTransport::candidateTempo(const PlaylistTransportSettings& s) {
    AppData& app = c_.appData;
    PassTempo pass;
    const std::int64_t change = s.bpmChange;
    if (s.usePercent) {
        // A classical step has no meaning as a percentage: ±1000 stays a
        // percentage and is held inside the slider's range.
        pass.slider = std::clamp<std::int64_t>(std::int64_t(c_.state.tempoPercentageSliderValue) + change,
                                               TransportControls::kSliderMinimum, TransportControls::kSliderMaximum);
        // A change of 0 counts as downward.
        pass.direction = change >= 1 ? 1 : -1;
        return pass;
    }
    if (std::llabs(change) == PlaylistTransportSettings::kClassicalStep) {
        const bool up = change > 0;
        const int next = ClassicalTempo::getNextTempoFrom(int(app.tempoBeingUsed), up);
        pass.adjustment = next - app.tempoUnderlyingTempo;
        pass.direction = up ? 1 : -1;
    } else {
        pass.adjustment = app.tempoAdjustment + change;
        pass.direction = change >= 1 ? 1 : -1;
    }
    // The percentage as the tempo calculation applies it (below 10 it is 100).
    pass.slider = effectivePercent(app.tempoPercentageMultipler);
    return pass;
}

// Moves the candidate onto the passed boundary, truncating in BPM mode. Percent boundaries are
// slider values and are taken as they are. A BPM bound of 120 on an underlying tempo of 100 gives
// slider 120 in percent mode. In BPM mode at 80 percent it gives adjustment 120/0.8 - 100 = 50.
void PlaylistTransport::holdAtBoundary(const PlaylistTransportSettings& s, std::int64_t bound,
                                       std::int64_t underlying, PassTempo& pass) {
    if (s.usePercentForBoundary) {
        pass.slider = bound;
        return;
    }
    // Without a tempo there is nothing to hold (and nothing to divide by).
    if (underlying <= 0) return;
    if (s.usePercent) {
        pass.slider = std::llround(double(bound) / double(underlying) * 100.0);
    } else {
        const float percent = float(effectivePercent(c_.appData.tempoPercentageMultipler)) / 100.0f;
        pass.adjustment = std::int64_t(float(bound) / percent) - underlying;
    }
}

// Stop and reset only set flags that act on the next wrap. Reverse and hold change the cached
// bpmChange at once through the port, so later candidates move the other way or not at all.
void PlaylistTransport::applyBoundaryAction(PlaylistTransportSettings& s) {
    PlaylistStatePort& port = c_.playlistStatePort();
    switch (BoundaryPassedActionType(s.tempoBoundaryActionType)) {
        case BoundaryPassedActionType::doNothing:
            break;
        case BoundaryPassedActionType::stop:
            s.setlistShouldStopNextTime = true;
            break;
        case BoundaryPassedActionType::reset:
            // Every second hit schedules a reset; the one between only holds.
            if (s.setlistShouldSkipResetCheck) {
                s.setlistShouldSkipResetCheck = false;
            } else {
                s.setlistShouldSkipResetCheck = true;
                s.setlistShouldResetAdjustmentNextTime = true;
            }
            break;
        case BoundaryPassedActionType::reverseDirection:
            port.reverseDirection();
            break;
        case BoundaryPassedActionType::holdBoundaryTempo:
            port.stayAtTempo();
            break;
        case BoundaryPassedActionType::reverseThenStop:
            // The count already includes this hit, so it reverses while fewer than two hits are
            // counted and stops after that.
            if (c_.state.mCountOfBoundaryHit < 2)
                port.reverseDirection();
            else
                s.setlistShouldStopNextTime = true;
            break;
    }
}

void PlaylistTransport::highlightSelectedRow() {
    const std::int64_t row = c_.state.mSetlistSelectedRow;
    c_.view->selectSetlistRow(row);
    c_.view->scrollSetlistRowIntoPlace(row, 1, true);
}

// Drops any pending tempo, then advances and loads the item at the new row, at once when force is
// set and otherwise as loadOrQueueSetlistSong decides. Nothing loads when the advance fails or the
// row holds no item.
void PlaylistTransport::loadNextSongImmediately(bool force) {
    c_.appData.tempoWaitingToBeSet = false;
    if (!moveToNextAppropriateRowInSetlistAndHighlight()) return;
    auto playlist = c_.loadedPlaylist();
    auto item = playlist ? playlist->setlistSongAtIndexPath(c_.state.mSetlistSelectedRow) : nullptr;
    if (!item) return;
    const PlaylistTransportSettings& s = c_.playlistState();
    // With the one-bar-early cue the engine's final-bar event has given it.
    if (!s.cue1Bar) {
        auto preset = item->preset();
        if (s.autoVoiceCue || (preset && preset->cueSoundIndex() >= 1)) {
            DevLog::write("in play cue sound");
            scheduleCueForSetlistSong(item);
        }
    }
    c_.loading->loadOrQueueSetlistSong(item, force);
}

void PlaylistTransport::scheduleCueForSetlistSong(const SetlistSong::Ptr& item) {
    // Timed for the end of the current pattern plus the grace-note delay; a negative total is
    // scheduled with no delay.
    const double delay = EndOfItemEvents::secondsBeforeEndOfPattern(c_.appData) + c_.appData.graceNoteSecondsDelay;
    c_.onMainAfter(std::max(0.0, delay), [this, item] { playCueSoundForSetlistSong(item); });
}

void PlaylistTransport::playCueSoundForSetlistSong(const SetlistSong::Ptr& item) {
    auto preset = item ? item->preset() : nullptr;
    if (!preset) return;
    // A nonzero cue sound takes precedence; only index 0 with auto voice cue on speaks, using the
    // cue text or, when that is missing or empty, the preset's name.
    if (preset->cueSoundIndex() != 0) {
        // An index past the catalogue plays nothing.
        sounds::TKSounds::shared().playSoundWithIndex(preset->cueSoundIndex(), kCueSoundVolume);
        return;
    }
    if (!c_.playlistState().autoVoiceCue) return;
    const std::string cue = preset->cueText().value_or("");
    c_.events->speak(cue.empty() ? preset->name() : cue);
}

void PlaylistTransport::playSoundOfType(std::int64_t kind) {
    if (c_.loopSounds) c_.loopSounds->playSoundOfType(kind);
}

void PlaylistTransport::updateStateOfNextItemWillPlayWhenReached() {
    auto playlist = c_.loadedPlaylist();
    bool willPlay = false;
    // True only when the playlist continues playing on advance and the next playable item's preset
    // has reach action 0.
    if (playlist && playlist->autoAdvanceContinuePlayingValue()) {
        auto next = playlist->nextPlayableSetlistSongInListAfterSetlistSong(c_.appData.currentlyLoadedSetlistSong, false);
        auto preset = next ? next->preset() : nullptr;
        willPlay = preset && preset->autoAdvanceActionWhenReached() == 0;
    }
    c_.main.timing().updateNextAvailableItemWillPlayWhenReached(willPlay);
}

void PlaylistTransport::autoAdvancePlaylistDidFinish() {
    c_.onMainAfter(TransportControls::kSettleSeconds, [this] { c_.controls->resetSliderToInitialPosition(); });
}

void PlaylistTransport::tickoraStarted() {
    // Records the loaded item's index when playback begins; with no item loaded the previous value
    // stays.
    if (const auto& item = c_.appData.currentlyLoadedSetlistSong)
        c_.state.mSetlistSelectedRowWhenPlaybackStarted = item->songIndex();
}

void PlaylistTransport::updateStaticPlaylistVars() {
    PlaylistTransportSettings& s = c_.playlistState();
    // loadSetlistAndMakeActive calls this before the first item loads: the one-shot flags are
    // cleared so none carries into the new playlist, since the refresh that follows keeps them.
    s.setlistShouldStopNextTime = false;
    s.setlistShouldResetAdjustmentNextTime = false;
    s.setlistShouldSkipResetCheck = false;
    if (auto playlist = c_.loadedPlaylist()) c_.playlistStatePort().updateWithPlaylist(*playlist);
    c_.main.timing().updateAutoAdvanceSoundInState();
}

}  // namespace tickora
