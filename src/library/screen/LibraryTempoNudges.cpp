/*
 * Nudges the library's tempo up or down, by steps or by jumps, and switches the playlist's tempo
 * lock. A nudge goes to the percentage slider when it is visible. Otherwise it goes to the chosen
 * items while editing, to a loaded section header's whole section, or to the loaded item or the
 * lock through changeTempoByValue. The lock state is kept in two places: the app data's
 * tempoLockIsOn and manualOverrideTempo, and the playlist's stored lock value plus the value saved
 * when the lock was turned off automatically. The turn-on and turn-off methods keep the view
 * switch and the flag in step, and each restores the unsaved-changes flag it found.
 */
#include "library/screen/LibraryTempoNudges.h"

#include <algorithm>

#include "library/screen/LibraryItemLists.h"
#include "library/screen/LibraryTempoEntry.h"
#include "library/screen/PlaylistItemLoading.h"
#include "library/screen/PlaylistLoading.h"
#include "library/screen/TransportControls.h"
#include "main/state/TempoCalculation.h"
#include "main/state/TempoEntryModel.h"
#include "main/state/TempoSetter.h"
#include "preferences/Prefs.h"
#include "rhythm/tools/ClassicalTempo.h"
#include "rhythm/tools/DecimalTempoHelper.h"

namespace tickora {

std::int64_t LibraryTempoNudges::putValue(std::int64_t value, std::int64_t min, std::int64_t max) {
    return std::min(std::max(value, min), max);
}

float LibraryTempoNudges::lockValueFor(std::int64_t tempo, std::int64_t decimalPortion) {
    // The lock is stored as a single float: the integer tempo plus the fraction the helper derives
    // from the decimal portion.
    return float(tempo) + DecimalTempoHelper::decimalSuffixFrom(int(decimalPortion));
}

// The result is a delta to add to base, not a new tempo.
std::int64_t LibraryTempoNudges::nudgeAmountFrom(std::int64_t base, bool up, bool jump) {
    std::int64_t amount = up ? 1 : -1;
    const int from = int(base);
    // Without the playlist preference a plain step is ±1. With it, the user's nudge size is used,
    // or a step to the next classical tempo when that size is 0.
    if (Prefs::shouldUseDefaultTempoNudgeForPlaylist()) {
        if (const auto nudge = Prefs::tempoNudge(); nudge != 0)
            amount = up ? nudge : -nudge;
        else
            amount = putValue(ClassicalTempo::getNextTempoFrom(from, up), kMinTempo, kMaxTempo) - base;
    }
    // A jump ignores the step above. The hold preference picks the target: 0 moves to the next
    // ten, 1 to the next classical tempo, and any other value steps by that amount.
    if (!jump) return amount;
    std::int64_t next = 0;
    switch (const auto hold = Prefs::tempoNudgeHold()) {
        case 0: next = ClassicalTempo::getNextTempoTenFrom(from, up); break;
        case 1: next = ClassicalTempo::getNextTempoFrom(from, up); break;
        default: next = ClassicalTempo::getNextTempoInStepFrom(from, int(hold), up); break;
    }
    // The target is clamped before subtracting, so near a limit the delta only just reaches that
    // limit.
    return putValue(next, kMinTempo, kMaxTempo) - base;
}

void LibraryTempoNudges::applyNudgeDirection(bool up, bool jump) {
    if (!c_.tempoEntry->checkPresetIsLoaded()) return;
    AppData& app = c_.appData;
    // With the percentage slider showing, the nudge moves the percentage instead: ±1, or to the
    // next ten on a jump, clamped to the percentage range.
    if (c_.view->isTempoPercentageSliderVisible()) {
        const auto value = c_.controls->sliderPercent();
        std::int64_t amount = up ? 1 : -1;
        if (jump)
            amount = putValue(ClassicalTempo::getNextTempoTenFrom(int(value), up), kMinPercentage, kMaxPercentage) - value;
        c_.controls->setSliderValue(float(putValue(value + amount, kMinPercentage, kMaxPercentage)));
        c_.controls->tempoPercentageSliderChanged();
        return;
    }
    const auto& loaded = app.currentlyLoadedSetlistSong;
    // Without the lock, a loaded item is required, because its override tempo is the base the
    // delta is computed from.
    if (!app.tempoLockIsOn && !loaded) return;
    const std::int64_t base = app.tempoLockIsOn ? app.manualOverrideTempo : loaded->overrideTempoValue();
    const std::int64_t amount = nudgeAmountFrom(base, up, jump);
    const auto& selected = c_.state.selectedSetlistSongs;
    const bool editing = c_.view->isTableEditing(LibraryTable::playlist);
    // While editing with a selection, the delta is applied to every selected item, and neither the
    // main tempo nor the loaded item changes.
    if (editing && !selected.empty() && !app.tempoLockIsOn) {
        SetlistSong::changeTempoBy(amount, selected);
        c_.view->reloadSetlistTableView();
        return;
    }
    // A loaded section header stands for its section: the first selected item, or the header, plus
    // the section's rows without system rows. All of them get the same delta, computed from the
    // loaded item's tempo.
    if (!editing && loaded && loaded->isSectionHeader() && !app.tempoLockIsOn) {
        const auto first = selected.empty() ? loaded : selected.front();
        LibraryItemLists::Items items = {first};
        if (auto section = first->setlistSongsInSection())
            for (const auto& item : SetlistSong::stripSystemRowsFromSetlistSongs(*section)) items.push_back(item);
        SetlistSong::changeTempoBy(amount, items);
        c_.view->reloadSetlistTableView();
        return;
    }
    changeTempoByValue(amount);
}

void LibraryTempoNudges::changeTempoByValue(std::int64_t amount) {
    AppData& app = c_.appData;
    const bool unsaved = app.unsavedChanges;
    std::int64_t tempo = 0;
    // Under the lock, only the main tempo moves, from manualOverrideTempo; no item is written.
    if (app.tempoLockIsOn) {
        tempo = putValue(app.manualOverrideTempo + amount, kMinTempo, kMaxTempo);
    } else {
        const auto& item = app.currentlyLoadedSetlistSong;
        if (!item) return;
        // The item's tempo is held in 16 bits and the program plays 1 to 2000 BPM.
        tempo = putValue(std::int64_t(item->overrideTempoValue()) + amount, kMinTempo, kMaxTempo);
        item->setOverrideTempoValue(static_cast<std::uint16_t>(tempo));
        // The count-in follows the item, so both keep the same override tempo.
        if (auto countIn = item->retrieveCountIn()) countIn->setOverrideTempoValue(static_cast<std::uint16_t>(tempo));
    }
    // The decimal portion in use is kept; only the integer tempo changes.
    c_.main.tempo().setTempoWithValue(tempo, kTempoCallerLibrary, app.tempoBeingUsedDecimalPortion);
    c_.playlistLoading->refreshSetlistValues();
    c_.view->refreshPlaylistView();
    // As in the keypad path, a nudge leaves the unsaved flag as it found it.
    if (!unsaved) app.unsavedChanges = false;
}

// ---------------------------------------------------------------- the tempo lock

void LibraryTempoNudges::checkAndLoadFirstItemInPlaylist() {
    auto playlist = c_.loadedPlaylist();
    if (!playlist || playlist->isEmpty()) return;
    auto first = playlist->setlistSongAtIndexPath(0);
    // With unsaved changes, the first item is queued rather than loaded, so those changes are not
    // dropped.
    if (c_.appData.canProceedAsThereAreNoUnsavedChanges())
        c_.loading->loadSetlistSongAppropriately(first);
    else
        c_.appData.queuedItemToLoad = first;
}

void LibraryTempoNudges::tempoLockSwitched(bool on) {
    AppData& app = c_.appData;
    const bool unsaved = app.unsavedChanges;
    // The flag is set before changeTempoByValue(0) below. With the lock off, that call takes the
    // item branch and re-applies the loaded item's override tempo.
    app.tempoLockIsOn = on;
    auto playlist = c_.loadedPlaylist();
    if (on) {
        // The lock starts from the tempo in use, and the playlist stores it, e.g. 120 with its
        // decimal portion becomes 120 plus that fraction.
        app.manualOverrideTempo = app.tempoBeingUsed;
        if (playlist) playlist->updateTempoLockValueTo(lockValueFor(app.manualOverrideTempo, app.tempoBeingUsedDecimalPortion));
    } else {
        // The loaded item's own tempo returns.
        changeTempoByValue(0);
        // A stored value of 0 means that no lock is set.
        if (playlist) playlist->updateTempoLockValueTo(0.0f);
    }
    c_.view->refreshPlaylistView();
    if (!unsaved) app.unsavedChanges = false;
    c_.playlistLoading->refreshSetlistValues();
}

void LibraryTempoNudges::tempoLockSwitchedManually(bool on) {
    AppData& app = c_.appData;
    auto playlist = c_.loadedPlaylist();
    const float saved = playlist ? playlist->tempoLockValueWhenAutoDisabled() : 0.0f;
    if (on) {
        if (!app.currentlyLoadedSetlistSong) checkAndLoadFirstItemInPlaylist();
        // A value saved by an automatic turn-off is restored into the tempo in use, so
        // tempoLockSwitched copies it into the lock instead of the current tempo.
        if (saved > 0.0f) {
            app.tempoBeingUsed = DecimalTempoHelper::getIntegerPortionFromTempoWithValue(saved);
            app.tempoBeingUsedDecimalPortion = DecimalTempoHelper::getDecimalPortionFromTempoWithValue(saved);
        }
    } else if (playlist) {
        playlist->turnOffTempoLock();
    }
    c_.view->setTempoLockOn(on);
    tempoLockSwitched(on);
    // Under the lock, a zero nudge pushes manualOverrideTempo into the main tempo setter.
    if (on) changeTempoByValue(0);
}

void LibraryTempoNudges::turnOffTempoLock() {
    AppData& app = c_.appData;
    // Nothing happens if neither the switch nor the flag is on.
    if (!c_.view->isTempoLockOn() && !app.tempoLockIsOn) return;
    const bool unsaved = app.unsavedChanges;
    // The lock value is saved as the one from an automatic turn-off, so
    // turnOnTempoLockIfAppropriate or a manual turn-on can bring it back.
    if (auto playlist = c_.loadedPlaylist())
        playlist->updateTempoLockValueWhenAutoDisabledTo(
            lockValueFor(app.manualOverrideTempo, app.tempoBeingUsedDecimalPortion));
    c_.view->setTempoLockOn(false);
    tempoLockSwitched(false);
    if (!unsaved) app.unsavedChanges = false;
}

void LibraryTempoNudges::turnOnTempoLockIfAppropriate() {
    auto playlist = c_.loadedPlaylist();
    if (!playlist) return;
    const float locked = playlist->tempoLockValue();
    const float whenAutoDisabled = playlist->tempoLockValueWhenAutoDisabled();
    // The saved value wins only when the playlist stores no lock: stored 0 and saved 132.5 give
    // 132.5, while stored 120 and saved 132.5 give 120.
    const float value = whenAutoDisabled > 0.0f && locked == 0.0f ? whenAutoDisabled : locked;
    // Zero, negative and NaN values all leave the lock off.
    if (!(value > 0.0f)) return;
    turnOnTempoLock();
    c_.main.tempo().setTempoWithValue(DecimalTempoHelper::getIntegerPortionFromTempoWithValue(value),
                                      kTempoCallerLibrary,
                                      DecimalTempoHelper::getDecimalPortionFromTempoWithValue(value));
    // Here the unsaved flag is cleared unconditionally, not restored.
    c_.appData.unsavedChanges = false;
}

void LibraryTempoNudges::turnOnTempoLock() {
    AppData& app = c_.appData;
    // Nothing happens if either the switch or the flag is already on, so the lock is never
    // switched on twice.
    if (c_.view->isTempoLockOn() || app.tempoLockIsOn) return;
    const bool unsaved = app.unsavedChanges;
    c_.view->setTempoLockOn(true);
    tempoLockSwitched(true);
    if (!unsaved) app.unsavedChanges = false;
}

}  // namespace tickora
