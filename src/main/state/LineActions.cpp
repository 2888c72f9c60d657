/*
 * Carries out the rhythm-line actions through the shared context `c_`, which supplies the loaded
 * preset and its two lines, the editors port, the loader and the re-initialiser. Random-mute
 * values go straight into the line and the loader, with no re-initialising. Most store edits then
 * call changesMadeSoReInitializeMetronomes. Opening the transpose editor first copies both lines
 * into the daily-log preset and records the unsaved flag, so they can be restored later. The
 * auto-counting alerts chain: disabling counting leads to a second alert that offers to clear the
 * counted sounds. Each store edit comes from a service function, and an empty function makes that
 * step do nothing.
 */
#include "main/state/LineActions.h"

#include "main/state/MixerLayout.h"
#include "main/state/MixerVolumes.h"
#include "main/state/RhythmEditorHandOff.h"
#include "main/state/ShuffleLock.h"
#include "platform/NotificationCenter.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

// ---------------------------------------------------------------- long presses

void LineActions::longPressAccentsForMetronome(std::int64_t line) {
    // The three long presses differ only in the edit kind they pass to editRudimentsForMet.
    c_.reinit->editRudimentsForMet(line, kEditAccents);
}

void LineActions::longPressRhythmForMetronome(std::int64_t line) {
    c_.reinit->editRudimentsForMet(line, kEditRhythm);
}

void LineActions::longPressSoundsForMetronome(std::int64_t line) {
    c_.reinit->editRudimentsForMet(line, kEditSounds);
}

// ---------------------------------------------------------------- zoom

void LineActions::zoomValueChangedTo(double zoom, std::int64_t line) {
    // Without a layout-mask service the zoom is stored under mask 0. The unsigned mask is
    // converted to int64 for the store.
    const auto mask = c_.services.currentLayoutMask ? std::int64_t(c_.services.currentLayoutMask()) : 0;
    // The undo copy takes it too, so a zoom is no unsaved change.
    if (auto preset = c_.preset()) preset->updatezoomForMet(line, mask, float(zoom));
    if (auto undo = c_.app().currentlyLoadedPresetUndoVersion())
        undo->updatezoomForMet(line, mask, float(zoom));
}

void LineActions::updateZoomForMet(std::int64_t line) {
    // The store is read on the main thread only, so the zoom is read here.
    const auto mask = c_.services.currentLayoutMask ? std::int64_t(c_.services.currentLayoutMask()) : 0;
    // Reads the zoom stored for the current mask and pushes it to the panel. Nothing happens when
    // no preset is loaded.
    if (auto preset = c_.preset()) c_.view().setPanelStoredZoom(line, preset->zoomForMet(line, mask));
}

// ---------------------------------------------------------------- random mute

void LineActions::randomMutingTouchedForMet(std::int64_t line) {
    // The event is logged before the guard, so a touch is logged even when no preset or line is
    // loaded.
    c_.logEvent("F_Random_Muting");
    auto preset = c_.preset();
    auto met = c_.line(line);
    if (!preset || !met) return;
    RandomMuteRequest request;
    request.initiatingMet = line;
    // The editor is right-aligned except in the tall layout.
    request.alignRight = !c_.properties().mLayoutIsTall;
    request.randomMuteProbability = met->muteProbabilityValue();
    request.randomTypeValue = met->randomTypeValue();
    // The link values are numbers, and any nonzero value counts as on.
    request.muteOverlayLink = preset->overlayLinkMuteValue() != 0;
    request.linkMetsStatus = preset->metMuteLinkValue() != 0;
    c_.editors->presentRandomMuteEditor(request);
}

void LineActions::updateMuteThingsFromMuteController(std::int64_t line, std::int64_t probability,
                                                     std::int64_t randomType) {
    if (auto met = c_.line(line)) {
        // The line's fields take 16-bit values, while the loader below receives the full
        // probability as a double.
        met->setMuteProbabilityValue(static_cast<std::int16_t>(probability));
        met->setRandomTypeValue(static_cast<std::int16_t>(randomType));
    }
    // Heard at once: single words of the playing holder, no re-initialisation.
    c_.loader().updateRandomTypeForMetronome(line, false, randomType);
    c_.loader().updateMuteProbabilityForMetronome(line, false, double(probability));
}

void LineActions::randomMuteViewControllerDidFinish() {
    // Finishing only marks the change and dismisses, because every value was already written while
    // the editor was open.
    c_.changesMade();
    c_.editors->dismissPresented(true);
}

void LineActions::randomMuteViewControllerDidCancel() {
    // Cancel only dismisses the editor. Any restored values arrive through
    // updateMuteThingsFromMuteController.
    c_.editors->dismissPresented(true);
}

// ---------------------------------------------------------------- transpose and swap

void LineActions::transposeOrSwapTouchedForMet(std::int64_t line) {
    // The backup is taken before the editor opens, so a cancel can copy both lines back and
    // restore the unsaved flag.
    backupMetStateOfCurrentPreset();
    TransposeRequest request;
    request.initiatingMet = line;
    request.alignRight = !c_.properties().mLayoutIsTall;
    auto other = c_.line(1 - line);
    const auto& chromatic = c_.services.edits.containsChromaticSounds;
    // The link switch is shown only when the other line exists and has chromatic sounds; without a
    // detection service it stays hidden. 1 - line maps 0 to 1 and 1 to 0.
    request.hideLinkMetSwitch = !other || !chromatic || !chromatic(*other);
    c_.editors->presentTransposeEditor(request);
    // Records the mixer state and, on a tall phone, shows the mixer area under the editor.
    bottomViewControllerMenuWillAppear();
}

void LineActions::transposeMet(std::int64_t line, std::int64_t lines, std::int64_t amount, bool linkMets) {
    const auto& item = c_.app().currentlyLoadedSetlistSong;
    // A section header transposes nothing and does not re-initialise.
    if (item && item->isSectionHeader()) return;
    const auto& transpose = c_.services.edits.transposeChromaticBy;
    if (transpose) {
        if (auto met = c_.line(line)) transpose(*met, amount, lines);
        // With linkMets, the other line gets the same amount on the same lines.
        if (auto other = linkMets ? c_.line(1 - line) : nullptr) transpose(*other, amount, lines);
    }
    // Re-initialises even when the transpose service is missing.
    c_.reinit->changesMadeSoReInitializeMetronomes();
}

void LineActions::swapBassAndKeysForMet(std::int64_t line, std::int64_t lines, bool linkMets) {
    const auto& swap = c_.services.edits.swapBassAndKeysForLines;
    if (swap) {
        if (auto met = c_.line(line)) swap(*met, lines);
        if (auto other = linkMets ? c_.line(1 - line) : nullptr) swap(*other, lines);
    }
    c_.reinit->changesMadeSoReInitializeMetronomes();
}

void LineActions::transposeViewControllerDidFinishTransposingMet(std::int64_t line, std::int64_t line1Amount,
                                                                 std::int64_t line2Amount, bool linkingMets) {
    // Puts the mixer back as it was before the editor opened, then dismisses the editor.
    bottomViewControllerMenuWillDisappear();
    c_.editors->dismissPresented(true);
    // The playlist-wide pass runs only when the context reports a section header or edit mode with
    // selected items.
    if (!c_.isSectionHeaderOrEditModeWithSelectedItems()) return;
    // Captured now because the final completion writes this value back after the per-item edits.
    const bool unsaved = c_.app().unsavedChanges;
    auto loaded = c_.preset();
    const auto transpose = c_.services.edits.transposeChromaticBy;
    c_.onPresetOfAllOrSelectedSetlistSongs(
        [this, loaded, transpose, line, line1Amount, line2Amount, linkingMets](Preset& p) {
            // The loaded preset was transposed while the editor was open.
            if (&p == loaded.get() || !transpose) return;
            auto apply = [&](const std::shared_ptr<Metronome>& met) {
                if (!met) return;
                // Each item's line gets line1Amount on line A and line2Amount on line B; for
                // example, amounts 2 and -1 raise A two semitones and lower B one.
                transpose(*met, line1Amount, 0);
                transpose(*met, line2Amount, 1);
            };
            apply(line == 0 ? p.met0() : p.met1());
            if (linkingMets) apply(line == 0 ? p.met1() : p.met0());
            // Re-initialises after each item that was changed.
            c_.reinit->changesMadeSoReInitializeMetronomes();
        },
        [this, unsaved] {
            // After every item is done, this posts a re-initialise notification, restores the
            // unsaved flag and shows a Done HUD for kTransposeInfoSeconds.
            NotificationCenter::defaultCenter().post(kMetronomesNeedReInitializing, this);
            c_.app().unsavedChanges = unsaved;
            InfoHUD hud;
            hud.title = "Done";
            hud.description = "Transpose applied";
            hud.displayTime = kTransposeInfoSeconds;
            hud.stickAround = true;
            c_.messages().showInfoHUD(hud);
        });
}

void LineActions::transposeViewControllerDidCancel() {
    // Cancelling hands off to the shuffle lock's displace-and-shuffle cancel.
    c_.shuffleLock->displaceAndShuffleViewControllerDidCancel();
}

// ---------------------------------------------------------------- backup and revert

void LineActions::copyLines(Preset& from, Preset& to) {
    const auto source = from.metronomes(), target = to.metronomes();
    // Copies at most the first two lines, stopping at the shorter list and skipping any missing
    // line on either side.
    for (std::size_t line = 0; line < 2 && line < source.size() && line < target.size(); ++line)
        if (source[line] && target[line])
            Metronome::copyMetronomeAttributesFromMetronome(*source[line], *target[line], {});
}

void LineActions::backupMetStateOfCurrentPreset() {
    // The unsaved flag is kept with the line copy so that a cancel can give it back.
    unsavedAtBackup_ = c_.app().unsavedChanges;
    auto preset = c_.preset();
    auto backup = c_.app().dailyLogPreset();
    // The daily-log preset holds the copy. Without it, or without a loaded preset, nothing is
    // backed up.
    if (preset && backup) copyLines(*preset, *backup);
}

void LineActions::revertTobackupOfMet() {
    auto preset = c_.preset();
    auto backup = c_.app().dailyLogPreset();
    // Only copies the lines back; this does not re-initialise or restore the unsaved flag.
    if (preset && backup) copyLines(*backup, *preset);
}

// ---------------------------------------------------------------- auto counting

void LineActions::applyAutoVoiceCounting(Metronome& line, std::int64_t soundLine) {
    if (const auto& apply = c_.services.edits.applyAutoVoiceCountingToLine) apply(line, soundLine);
}

void LineActions::updateAutoCounting() {
    // Re-applies counting on each line whose stored value is nonzero, passing that value (1 for A,
    // 2 for B) as the sound line.
    for (std::int64_t line = 0; line < 2; ++line) {
        auto met = c_.line(line);
        if (met && met->autoCountingOnLineValue() != 0)
            applyAutoVoiceCounting(*met, met->autoCountingOnLineValue());
    }
}

void LineActions::addAutoCounting(std::int64_t line, std::int64_t soundLine) {
    auto met = c_.line(line);
    if (!met) return;
    applyAutoVoiceCounting(*met, soundLine);
    // Counting on a silent hand line would not be heard: that hand line comes up.
    const std::int64_t volume =
        soundLine == 1 ? met->countMainVolumeLevelValue() : met->countMainVolumeLevelBValue();
    if (volume == 0) c_.mixer->setVolumeForMetronome(line, soundLine, 100);
    c_.reinit->changesMadeSoReInitializeMetronomes();
}

void LineActions::autoCountingTouchedForMet(std::int64_t line) {
    c_.logEvent("F_Auto_Counting");
    auto met = c_.line(line);
    // Only the message depends on whether counting is on; both Line choices call addAutoCounting.
    const bool counting = met && met->autoCountingOnLineValue() != 0;
    std::vector<AlertChoice> actions;
    actions.push_back({"Line 1", [this, line] { addAutoCounting(line, 1); }});
    actions.push_back({"Line 2", [this, line] { addAutoCounting(line, 2); }});
    // The empty handler makes Cancel do nothing.
    actions.push_back({"Cancel", {}});
    c_.messages().presentAlert(kAutoCountingTitle,
                               counting ? kAutoCountingDisableMessage : kAutoCountingAddMessage,
                               std::move(actions));
}

void LineActions::disableAutoCountingTouchedForMet(std::int64_t line) {
    std::vector<AlertChoice> actions;
    actions.push_back({kDisableAutoCountingTitle, [this, line] {
                           auto met = c_.line(line);
                           if (!met) return;
                           // Read before counting is turned off, so the clear prompt knows which
                           // sound line held the counting.
                           const std::int64_t soundLine = met->autoCountingOnLineValue();
                           applyAutoVoiceCounting(*met, 0);
                           c_.reinit->changesMadeSoReInitializeMetronomes();
                           // Opens a second alert that offers to clear the counted sounds.
                           clearAutoCountingForMet(line, soundLine);
                       }});
    actions.push_back({"Cancel", {}});
    c_.messages().presentAlert(kDisableAutoCountingTitle, kAutoCountingDisableMessage, std::move(actions));
}

void LineActions::clearAutoCountingForMet(std::int64_t line, std::int64_t soundLine) {
    std::vector<AlertChoice> actions;
    actions.push_back({"No", {}});
    actions.push_back({"Yes", [this, line, soundLine] {
                           auto met = c_.line(line);
                           if (!met) return;
                           // soundLine 1 clears custom rudiment A; any other value clears B.
                           if (soundLine == 1)
                               met->setCustomRudimentA(Array{});
                           else
                               met->setCustomRudimentB(Array{});
                           applyAutoVoiceCounting(*met, 0);
                           c_.reinit->changesMadeSoReInitializeMetronomes();
                       }});
    c_.messages().presentAlert(kClearCountingTitle, kClearCountingMessage, std::move(actions));
}

// ---------------------------------------------------------------- bottom editors and popovers

void LineActions::bottomViewControllerMenuWillAppear() {
    // Records the mixer button state so that bottomViewControllerMenuWillDisappear can restore it.
    const bool mixerOn = c_.view().isMixerButtonOn();
    c_.properties().mMixerWasVisibleBeforeShowingBottomPanel = mixerOn;
    // On a tall phone layout the editor takes the lower area, where the mixer goes.
    if (!DeviceInfo::isIpad() && c_.properties().mLayoutIsTall) {
        c_.view().setMixerButtonOn(true);
        c_.mixerLayout->loadMixer(true);
    }
}

void LineActions::bottomViewControllerMenuWillDisappear() {
    const bool before = c_.properties().mMixerWasVisibleBeforeShowingBottomPanel;
    // If the button already matches the recorded state, nothing changes; otherwise both the button
    // and the mixer return to it.
    if (c_.view().isMixerButtonOn() == before) return;
    c_.view().setMixerButtonOn(before);
    c_.mixerLayout->loadMixer(before);
}

ViewRect LineActions::frameForPopOverForMet(std::int64_t /*line*/) {
    // Always anchors on rhythm panel 0, whatever the line. Panel {10,20,300,100} gives a 1x1 rect
    // at {265,120}, 45 points in from its right edge at its bottom.
    const ViewRect panel = c_.view().rhythmPanelFrame(0);
    return {panel.x + panel.width - 45, panel.y + panel.height, 1, 1};
}

}  // namespace tickora
