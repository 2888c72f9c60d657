/*
 * Records edits and schedules redraws. A plain edit only raises AppData's unsaved flag. A
 * computed-display edit posts a rebuild of a line's views to the main queue, guarded by a token
 * that the destructor cancels. A new cycle applies any recalculation queued in AppData.
 */
#include "main/state/ChangePropagation.h"

#include "main/state/AppData.h"

namespace tickora {

void ChangePropagation::changesMade() {
    app_.unsavedChanges = true;
}

void ChangePropagation::changesMadeIfNotPartOfPlaylist() {
    auto preset = app_.currentlyLoadedPreset();
    // A loaded preset that belongs to any setlist leaves the flag alone. With no preset loaded,
    // the edit is still marked.
    if (preset && preset->songInSetlists()) return;
    changesMade();
}

void ChangePropagation::changesMadeThatWillAffectComputedDisplayForMet(std::int64_t line) {
    if (line != 0 && line != 1) return;
    DispatchQueue::main().async([this, alive = alive_, line] {
        if (!alive.isCancelled()) view_->rebuildCalculatedLineViews(line);
    });
}

void ChangePropagation::changesMadeThatWillAffectComputedDisplay() {
    changesMadeThatWillAffectComputedDisplayForMet(0);
    changesMadeThatWillAffectComputedDisplayForMet(1);
}

void ChangePropagation::newMetCycleStartedForMet(std::int64_t line) {
    const bool waiting =
        (line == 0 && app_.recalcRequiredForMet0) || (line == 1 && app_.recalcRequiredForMet1);
    if (!waiting) return;
    const bool met0 = app_.recalcRequiredForMet0, met1 = app_.recalcRequiredForMet1;
    // Both flags are passed, so one line's cycle start also applies a change queued for the other.
    // The preset is rebuilt only when the engine did not apply the change itself.
    if (!host_->rhythmChangeAppliedByEngine(met0, met1)) {
        host_->reinitializePresetResettingMet0AndMet1(met0, met1);
        host_->computeMetronomeTiming();
    }
    // Both flags are cleared, even when only one line started.
    app_.recalcRequiredForMet0 = false;
    app_.recalcRequiredForMet1 = false;
}

}  // namespace tickora
