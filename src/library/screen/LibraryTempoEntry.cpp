/*
 * Turns the library screen's tempo keypads into changes of the playlist and its items. Every
 * keypad is built by makeKeypad and shares the single completion from setupTempoCompletionBlock.
 * That completion sends each result to numberPickerDone, which dispatches on the keypad's caller
 * id. Tempo results end in tempoToBeSetCalledByTag, which writes the items' tempo overrides and
 * hands the loaded item's tempo to the main tempo setter. The items a keypad acts on are captured
 * into the screen state's setlistSongsToPerformActionOn when the tempo keypad opens, and cleared
 * once they are used. checkPlaylistHasSomethingToPlay guards the tempo keypad and playback, and
 * can load the first playable item as it does so.
 */
#include "library/screen/LibraryTempoEntry.h"

#include <algorithm>

#include "library/screen/LibraryRowSelection.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/PlaylistItemLoading.h"
#include "library/screen/TransportControls.h"
#include "main/state/TKState.h"
#include "main/state/TempoSetter.h"
#include "platform/DevLog.h"
#include "platform/data/UserDefaults.h"
#include "rhythm/tools/DecimalTempoHelper.h"
#include "store/SetlistSongSelection.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

// ---------------------------------------------------------------- labels

void LibraryTempoEntry::tempoChangedTo(std::int64_t tempo, std::int64_t decimalPortion) {
    // While stopped, the labels show the tempo passed in, and they are marked as overridden only
    // when the tempo adjustment is on.
    const AppData& app = c_.appData;
    bool overridden = app.tempoAdjustmentIsOn;
    if (!TKState::isPlaying()) {
        updateTempoLabelsTo(tempo, decimalPortion, overridden);
        return;
    }
    // While playing, the label shows the tempo that the percentage control produces. Any
    // difference from the underlying tempo marks the labels as overridden, even with the
    // adjustment off.
    const std::int64_t used = c_.controls->updateTempoPercentageLabel();
    if (used != app.tempoUnderlyingTempo) overridden = true;
    updateTempoLabelsTo(used, decimalPortion, overridden);
}

void LibraryTempoEntry::updateTempoLabelsTo(std::int64_t tempo, std::int64_t decimalPortion, bool overridden) {
    if (tempo == 0) DevLog::write("Library tempo label set to 0");
    // The integer part is followed by whatever decimal suffix the helper builds from the decimal
    // portion.
    const std::string text = std::to_string(tempo) + DecimalTempoHelper::decimalStringFrom(int(decimalPortion));
    c_.view->setTempoLabels(text, overridden);
}

// ---------------------------------------------------------------- keypads

void LibraryTempoEntry::setupTempoCompletionBlock() {
    // The closure holds a copy of the alive token, so a keypad that outlives this object is a
    // no-op. A cancelled result still dismisses the keypad when it asks to close.
    tempoEntryCompletionBlock_ = [this, alive = alive_](const TempoEntryResult& result) {
        if (alive.isCancelled()) return;
        if (!result.cancelled) numberPickerDone(result);
        if (result.closeTempoWindow && keypad_) {
            c_.view->dismissKeypad();
            keypad_.reset();
        }
    };
}

std::shared_ptr<TempoEntryModel> LibraryTempoEntry::makeKeypad(std::int64_t calledBy, const std::string& title) {
    // The completion is built lazily, once, and every keypad shares it; the caller id set here is
    // how numberPickerDone tells results apart.
    if (!tempoEntryCompletionBlock_) setupTempoCompletionBlock();
    auto keypad = std::make_shared<TempoEntryModel>();
    keypad->calledBy = calledBy;
    keypad->title = title;
    keypad->completionBlock = tempoEntryCompletionBlock_;
    keypad->isTablet = DeviceInfo::isIpad();
    return keypad;
}

void LibraryTempoEntry::present(const std::shared_ptr<TempoEntryModel>& keypad,
                                const LibraryKeypadPresentation& how) {
    // The keypad is kept so the completion can dismiss it and so keypad() can report it.
    keypad_ = keypad;
    c_.view->presentKeypad(keypad, how);
}

void LibraryTempoEntry::editTempo(std::int64_t calledBy) {
    // The library's own tempo keypad goes through the guarded path, which may refuse to open it.
    if (calledBy == kTempoCallerLibrary) {
        showLibraryTempoController();
        return;
    }
    std::shared_ptr<TempoEntryModel> keypad;
    switch (calledBy) {
        case kTempoCallerCopies:
        case kTempoCallerCopiesNumbered:
        case kTempoCallerCopiesWithSections:
            keypad = makeKeypad(calledBy, kNumberOfCopiesTitle);
            // The counts of copies and reps start at 1, and only the reps keypad offers looping
            // forever.
            keypad->tempoValue = 1;
            keypad->hideTapTempoButton = true;
            break;
        case kTempoCallerAllReps:
        case kTempoCallerChosenReps:
            keypad = makeKeypad(calledBy, kSetRepsTitle);
            keypad->tempoValue = 1;
            keypad->showLoopForeverButton = true;
            break;
        case kTempoCallerChosenTempo: {
            keypad = makeKeypad(calledBy, kSetTempoTitle);
            keypad->showNoteValueUI = true;
            // The chosen-tempo keypad starts from the underlying tempo and from the loaded
            // preset's multiplier, when a preset is loaded.
            keypad->tempoValue = c_.appData.tempoUnderlyingTempo;
            if (auto preset = c_.appData.currentlyLoadedPreset()) {
                keypad->multiplierType = preset->tempoMultiplierType();
                keypad->customMultiplierComponents = preset->customMultiplierComponents();
            }
            break;
        }
        default:
            keypad = makeKeypad(calledBy, "");
            break;
    }
    LibraryKeypadPresentation how;
    how.title = keypad->title;
    present(keypad, how);
}

void LibraryTempoEntry::showLibraryTempoControllerWithFirstDigit(std::int64_t digit) {
    // An empty playlist, the demo playlist or a playlist of empty items refuses the keypad, after
    // showing its alert or tip.
    if (!checkPresetIsLoaded()) return;
    AppData& app = c_.appData;
    auto keypad = makeKeypad(kTempoCallerLibrary, kSetTempoTitle);
    // Only digits 1 to 9 pre-fill the keypad; 0 and anything out of range mean no first digit.
    keypad->firstTempoDigit = digit >= 1 && digit <= 9 ? digit : 0;
    keypad->showNoteValueUI = true;
    keypad->tempoValue = app.tempoUnderlyingTempo;
    keypad->tempoDecimalPortion = app.tempoBeingUsedDecimalPortion;
    keypad->settingTempoCanLockPage = true;
    // When stopped, Done becomes Play. Its result then carries shouldTogglePlayState, which
    // numberPickerDone acts on last.
    keypad->turnDoneButtonIntoPlayButton = !TKState::isPlaying();
    if (auto preset = app.currentlyLoadedPreset()) {
        keypad->multiplierType = preset->tempoMultiplierType();
        keypad->customMultiplierComponents = preset->customMultiplierComponents();
    }
    // The selection is captured now, without system rows, because numberPickerDone and
    // tempoToBeSetCalledByTag read this list rather than the live selection.
    c_.state.setlistSongsToPerformActionOn = SetlistSong::stripSystemRowsFromSetlistSongs(c_.state.selectedSetlistSongs);
    LibraryKeypadPresentation how;
    how.title = kTempoEntryTitle;
    // A phone always prefers a popover; an iPad prefers one unless the full-screen tempo entry
    // default is set.
    how.preferPopover =
        !DeviceInfo::isIpad() || !UserDefaults::standardUserDefaults().boolForKey(kDefault_fullScreenTempoEntryOnIpad);
    how.embedInNavigationController = true;
    how.fromTempoControl = true;
    present(keypad, how);
}

void LibraryTempoEntry::percentageTap() {
    auto keypad = makeKeypad(kTempoCallerLibraryPercentage, kSetPercentageTitle);
    keypad->show100PercentButton = true;
    keypad->tempoValue = c_.controls->sliderPercent();
    LibraryKeypadPresentation how;
    how.title = kSetPercentageTitle;
    present(keypad, how);
}

// ---------------------------------------------------------------- results

void LibraryTempoEntry::numberPickerDone(const TempoEntryResult& result) {
    LibraryScreenState& st = c_.state;
    AppData& app = c_.appData;
    // Bulk-change candidates are computed once here, but only the chosen-reps case uses them; the
    // tempo cases compute their own.
    const auto chosen = SetlistSongSelection::forBulkChange(st.setlistSongsToPerformActionOn);
    switch (result.calledBy) {
        case kTempoCallerLibrary:
        case kTempoCallerChosenTempo:
            // A multiplier type of -1 tells tempoToBeSetCalledByTag to leave the items'
            // multipliers alone.
            tempoToBeSetCalledByTag(result.calledBy, result.tempo,
                                    result.multiplierDidChange ? result.multiplierType : -1, result.decimalPortion);
            break;
        case kTempoCallerLibraryPercentage:
            c_.controls->setSliderValue(float(result.tempo));
            // Setting the slider is followed by the slider's finish handler, as if the user had
            // dragged it.
            c_.controls->tempoPercentageSliderDidFinish();
            break;
        case kTempoCallerAllReps:
            if (auto playlist = c_.loadedPlaylist()) playlist->updateAllRepsTo(result.tempo);
            // The loaded item is reloaded so the new reps take effect on it at once.
            c_.loading->loadSetlistSong(app.currentlyLoadedSetlistSong);
            break;
        case kTempoCallerChosenReps:
            for (const auto& item : chosen) item->useOverriddenRepsWithValue(result.tempo);
            c_.view->flashCellsForSetlistSongs(chosen);
            st.setlistSongsToPerformActionOn.clear();
            c_.loading->loadSetlistSong(app.currentlyLoadedSetlistSong);
            TKState::exitLibrarySelectMode();
            break;
        case kTempoCallerCopies:
        case kTempoCallerCopiesNumbered:
        case kTempoCallerCopiesWithSections:
            // The count of copies arrives in result.tempo. The screen's operations hook takes
            // precedence, and the shared services' hook is used only when the former is unset.
            if (c_.operations && c_.operations->duplicateItemsWithDuplicateNumber)
                c_.operations->duplicateItemsWithDuplicateNumber(result.tempo,
                                                                 result.calledBy == kTempoCallerCopiesWithSections,
                                                                 result.calledBy == kTempoCallerCopiesNumbered);
            else if (auto services = LibraryScreenServices::current(); services->duplicateItemsWithDuplicateNumber)
                services->duplicateItemsWithDuplicateNumber(result.tempo,
                                                            result.calledBy == kTempoCallerCopiesWithSections,
                                                            result.calledBy == kTempoCallerCopiesNumbered);
            break;
        default:
            break;
    }
    // The playlist view is refreshed for every result, including unknown callers. Play is toggled
    // only after the change has been applied.
    c_.view->refreshPlaylistView();
    if (result.shouldTogglePlayState) c_.controls->toggleStartStop();
}

void LibraryTempoEntry::updateMultiplier(const std::vector<SetlistSong::Ptr>& items, std::int64_t multiplierType) {
    // With -1, nothing changes.
    if (multiplierType < 0) return;
    for (const auto& item : items) {
        auto preset = item->preset();
        if (!preset) continue;
        // Several items keep a custom multiplier; one chosen item always takes the new one.
        if (items.size() > 1 && preset->tempoMultiplierType() == kCustomTempoMultiplierType) continue;
        preset->updateTempoMultiplierToType(multiplierType);
        // The undo state follows the change whenever the edited preset is the loaded one.
        c_.appData.updateUndoIfLoadedPresetIs(*preset);
    }
}

void LibraryTempoEntry::finishWith(const std::vector<SetlistSong::Ptr>& items, bool endSelectMode) {
    c_.view->flashCellsForSetlistSongs(items);
    // Clearing the captured list keeps a later keypad from acting on stale items.
    c_.state.setlistSongsToPerformActionOn.clear();
    if (endSelectMode) TKState::exitLibrarySelectMode();
}

void LibraryTempoEntry::tempoToBeSetCalledByTag(std::int64_t calledBy, std::int64_t tempo,
                                                std::int64_t multiplierType, std::int64_t decimalPortion) {
    AppData& app = c_.appData;
    LibraryScreenState& st = c_.state;
    // The tempo is clamped to kMinTempo..kMaxTempo before it is narrowed into the items' 16-bit
    // override below.
    tempo = std::clamp(tempo, kMinTempo, kMaxTempo);
    // With the tempo lock on, the result applies to the lock whatever the caller. Select mode
    // stays on and no item's override is written.
    if (app.tempoLockIsOn) {
        // Only the locked tempo changes; the items keep their overrides.
        c_.main.tempo().setTempoWithValue(tempo, kTempoCallerLibrary, decimalPortion);
        updateMultiplier(st.setlistSongsToPerformActionOn, multiplierType);
        finishWith(st.setlistSongsToPerformActionOn, false);
        return;
    }
    std::vector<SetlistSong::Ptr> items =
        SetlistSongSelection::forBulkChange(st.setlistSongsToPerformActionOn);
    const auto loaded = app.currentlyLoadedSetlistSong;
    // With nothing chosen, the loaded item is the target. With neither, the result is dropped.
    if (items.empty()) {
        if (!loaded) return;
        items = {loaded};
    }
    // The unsaved flag is saved before any write, so it can be put back after the loaded item is
    // updated.
    const bool unsaved = app.unsavedChanges;
    // This check comes after the lock branch, which has already returned for any caller.
    if (calledBy != kTempoCallerLibrary && calledBy != kTempoCallerChosenTempo) return;
    // A lone section header chosen from the library keypad stands for its whole section; the items
    // become the section's rows without system rows.
    if (calledBy == kTempoCallerLibrary && items.size() == 1 && items.front()->isSectionHeader()) {
        if (auto section = items.front()->setlistSongsInSectionIndludingHeader(true))
            items = SetlistSong::stripSystemRowsFromSetlistSongs(*section);
    }
    for (const auto& item : items) {
        auto preset = item->preset();
        item->setOverrideTempoEnabledValue(true);
        item->setOverrideTempoValue(static_cast<std::uint16_t>(tempo));
        if (preset) preset->setTempoDecimalValue(static_cast<std::int16_t>(decimalPortion));
        // Only a single item applies the multiplier per item; with several, the call gets -1 and
        // the bulk pass after the loop does the work.
        updateMultiplier({item}, items.size() == 1 ? multiplierType : -1);
        // Items other than the loaded one only get their stored overrides; the main tempo follows
        // only the loaded one.
        if (item != loaded) continue;
        DevLog::write("Updating loaded SetlistSong");
        c_.main.tempo().setTempoWithValue(tempo, kTempoCallerLibrary, decimalPortion);
        // The count-in takes the same tempo and decimal portion, so it matches the item it
        // precedes.
        if (auto countIn = item->retrieveCountIn()) {
            countIn->setOverrideTempoValue(static_cast<std::uint16_t>(tempo));
            if (auto countInPreset = countIn->preset())
                countInPreset->setTempoDecimalValue(static_cast<std::int16_t>(decimalPortion));
        }
        if (auto loadedPreset = app.currentlyLoadedPreset()) app.updateTempoMultiplierValueFromPreset(*loadedPreset);
        NotificationCenter::defaultCenter().post(kNCTempoEntryFinished);
        // If there were no unsaved changes before, the flag is cleared again, so this tempo edit
        // never marks the loaded preset as changed.
        if (!unsaved) app.unsavedChanges = false;
    }
    // Several items: the multiplier skips those on a custom one.
    if (items.size() > 1) updateMultiplier(items, multiplierType);
    finishWith(items, true);
}

// ---------------------------------------------------------------- the guard and alerts

bool LibraryTempoEntry::checkPresetIsLoaded() { return checkPlaylistHasSomethingToPlay(true); }

bool LibraryTempoEntry::checkPlaylistCanPlay() { return checkPlaylistHasSomethingToPlay(false); }

// forAnEdit is true for the tempo keypad and false for playback; only an edit is refused for the
// demo playlist.
bool LibraryTempoEntry::checkPlaylistHasSomethingToPlay(bool forAnEdit) {
    auto playlist = c_.loadedPlaylist();
    const auto items = playlist ? playlist->setlistSongs() : std::vector<SetlistSong::Ptr>{};
    if (items.empty()) {
        std::vector<AlertChoice> actions;
        actions.push_back({kShowMeAction, [this] {
            if (c_.selection) c_.selection->tipAboutHowToAddToPlaylist();
        }});
        c_.view->presentAlert(kNothingToPlayTitle, kNothingToPlayMessage, std::move(actions));
        return false;
    }
    // The demo playlist's items may not be edited, but it plays like any other.
    if (forAnEdit && TKState::isPlaylistsIntroductionLoaded()) {
        c_.view->showToolTip(kIntroductionTip, LibraryTipAnchor::backButton, kTipSeconds);
        return false;
    }
    const auto playable =
        std::find_if(items.begin(), items.end(), [](const SetlistSong::Ptr& i) { return !i->hasEmptyPreset(); });
    // The first non-empty item is loaded only when the loaded item is not in this playlist, or
    // when no item is loaded; an already-loaded item stays.
    if (playable != items.end()) {
        const auto& loaded = c_.appData.currentlyLoadedSetlistSong;
        if (std::find(items.begin(), items.end(), loaded) == items.end()) c_.loading->loadSetlistSong(*playable);
        return true;
    }
    // All items are empty: the playlist is revealed first, so the tip the alert offers has its
    // edit button to point at.
    c_.view->showPlaylistIfHidden();
    std::vector<AlertChoice> actions;
    actions.push_back({kShowMeHowAction, [view = c_.view] {
        view->showToolTip(kEditModeTip, LibraryTipAnchor::playlistEditModeButton, kTipSeconds);
    }});
    actions.push_back({kCancelAlertAction, {}});
    c_.view->presentAlert(kAllItemsEmptyTitle, kAllItemsEmptyMessage, std::move(actions));
    return false;
}

void LibraryTempoEntry::infoMessageWithTitle(const std::string& title, const std::string& text) {
    std::vector<AlertChoice> actions;
    // The OK action has an empty handler and only dismisses the alert.
    actions.push_back({kOKAction, {}});
    c_.view->presentAlert(title, text, std::move(actions));
}

}  // namespace tickora
