/*
 * Carries out whole-line edits on the loaded preset: the paste-attributes sheet, the stroke guide
 * that rhythm 2 builds from rhythm 1, and clearing a line. Pasting and the stroke guide hand the
 * rewrite to the optional edits services and then post kMetronomesNeedReInitializing. Clearing
 * reinitialises through the loader directly. The stroke guide runs in steps:
 * createStrokeGuideAlert either builds at once or offers Do It, and a single-item build reports a
 * result code to strokeGuideBuilt. That method turns codes 1 to 4 into a refusal alert and code 5
 * into a note.
 */
#include "main/state/LinePasteAndClear.h"

#include "main/state/RhythmEditorHandOff.h"
#include "platform/NotificationCenter.h"
#include "platform/data/UserDefaults.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

namespace {

// What a stroke guide that could not be built tells, and where it sends the user.
struct StrokeGuideRefusal {
    const char* title;
    const char* message;
    const char* action;
};

// Result codes 1 to 4 pick a refusal, for example 3 gives refusals[2]. Zero, 5 and anything else
// give null, which means a guide was built.
const StrokeGuideRefusal* refusalFor(std::int64_t result) {
    static const StrokeGuideRefusal refusals[] = {
        {kNoRhythmEnteredTitle,
         "Stroke Guide uses the contents of Met1 as its source. Please enter a Rhythm to start.",
         "Enter Rhythm"},
        {"No Sticking",
         "Stroke Guide uses the contents of Met1, Line 1 as its source. Please enter R and L sounds to "
         "create a "
         "rudiment.",
         "Edit Sounds"},
        {"No Sticking",
         "The letters 'R' and 'L' must be present on Met1 Line 1. 'H' and 'K' will only be counted if they "
         "are set "
         "to right/left flam",
         "Edit Sounds"},
        {"No Accents Entered", "Enter some accents for Met 1 to show relevant strokes in Met 2.",
         "Edit Accents"},
    };
    return result >= 1 && result <= 4 ? &refusals[result - 1] : nullptr;
}

}  // namespace

// The HUD is always shown with stickAround set, whatever duration is passed.
void LinePasteAndClear::showInfo(const std::string& title, const std::string& description, double seconds,
                                 bool okButton) {
    InfoHUD hud;
    hud.title = title;
    hud.description = description;
    hud.displayTime = seconds;
    hud.withOkButton = okButton;
    hud.stickAround = true;
    c_.messages().showInfoHUD(hud);
}

// ---------------------------------------------------------------- paste attributes

void LinePasteAndClear::showPasteAttributesWithSource(std::int64_t source, std::int64_t destination,
                                                      bool shouldAutoSet) {
    c_.logEvent("F_Met_Paste");
    PasteAttributesRequest request;
    // The names are filled in only when the clipboard preset and the loaded preset exist.
    // Otherwise they keep the request's defaults.
    if (auto clipboard = c_.app().clipboardPreset()) request.clipboardName = clipboard->name();
    if (auto preset = c_.preset()) request.destinationName = preset->name();
    request.destinationMetronome = destination;
    // Without auto-set, the source stays at the request's default value.
    if (shouldAutoSet) request.sourceMetronome = source;
    c_.editors->presentPasteAttributes(request);
}

void LinePasteAndClear::pasteAttributesTableViewControllerDidCancel() {
    c_.editors->dismissPresented(true);
}

void LinePasteAndClear::pasteAttributesTableViewControllerDidPaste(const std::vector<std::string>& keys,
                                                                   std::int64_t source,
                                                                   std::int64_t destination) {
    // The sheet is dismissed first. The reinitialise notification and the Done HUD follow even
    // when no paste happened because the clipboard, the preset or the service was missing.
    c_.editors->dismissPresented(true);
    auto clipboard = c_.app().clipboardPreset();
    auto preset = c_.preset();
    if (clipboard && preset && c_.services.edits.pasteFromPreset)
        c_.services.edits.pasteFromPreset(*clipboard, source, {preset}, destination, keys);
    NotificationCenter::defaultCenter().post(kMetronomesNeedReInitializing, this);
    showInfo("Done", "Preset updated", kPasteInfoSeconds, false);
}

// ---------------------------------------------------------------- stroke guide

void LinePasteAndClear::createStrokeGuideAlert() {
    // In multi-item mode the title names the affected items, and the build later runs over each
    // selected preset.
    const bool others = c_.isSectionHeaderOrEditModeWithSelectedItems();
    std::string title = kCreateStrokeGuideTitle;
    if (others) title += " for " + c_.playlistItemsBeingModifiedByActionBlock();
    // Once Don't Show Again has been chosen, the alert is skipped and the guide is built
    // immediately.
    if (UserDefaults::standardUserDefaults().objectForKey(kStrokeInstructionsDismissedKey).toBool()) {
        createStrokeGuideIncludingOtherPlaylistItems(others);
        return;
    }
    std::vector<AlertChoice> actions;
    actions.push_back(
        {kDoItAction, [this, others] { createStrokeGuideIncludingOtherPlaylistItems(others); }});
    actions.push_back({kLearnMoreAction, [this] { c_.editors->openHelpPage(kStrokeGuideHelpPage); }});
    actions.push_back(
        {kDontShowAgainAction,
         [] { UserDefaults::standardUserDefaults().setBool(true, kStrokeInstructionsDismissedKey); }});
    // Cancel has an empty handler, so choosing it only closes the alert.
    actions.push_back({"Cancel", {}});
    c_.messages().presentAlert(title, kStrokeGuideInstructions, std::move(actions));
}

void LinePasteAndClear::createStrokeGuideIncludingOtherPlaylistItems(bool others) {
    const auto& build = c_.services.edits.createStrokeGuideForMet2FromMet1;
    // Without a build service the stroke guide does nothing at all.
    if (!build) return;
    if (others) {
        c_.onPresetOfAllOrSelectedSetlistSongs(
            [build](Preset& p) { build(p, [](std::int64_t, bool) {}); },
            [this] {
                NotificationCenter::defaultCenter().post(kMetronomesNeedReInitializing, this);
                showInfo("Done", "Attempted to apply stroke guide to all selected items.", kInfoSeconds,
                         true);
            });
        return;
    }
    if (auto preset = c_.preset())
        build(*preset, [this](std::int64_t result, bool unstable) { strokeGuideBuilt(result, unstable); });
}

// A refusal routes its button by code: 1 opens editing of sequence 1, 4 opens accents, and 2 and 3
// open sounds.
void LinePasteAndClear::strokeGuideBuilt(std::int64_t result, bool unstable) {
    if (const StrokeGuideRefusal* refusal = refusalFor(result)) {
        // Nothing was built, so nothing is handed to the engine.
        std::function<void()> go;
        // Requires the reinit model to be set. It is dereferenced without a check.
        auto& editor = *c_.reinit;
        if (result == 1)
            go = [&editor] { editor.editSeq1(); };
        else if (result == 4)
            go = [&editor] { editor.editAccentsForMet0(); };
        else
            go = [&editor] { editor.editSoundsForMet0(); };
        c_.messages().presentAlert(refusal->title, refusal->message, {{refusal->action, std::move(go)}});
        return;
    }
    // Result 5 shows its note instead of the unstable warning. The unstable warning appears only
    // for the other built results.
    if (result == 5)
        showInfo("Please Note", "Only R and L and buttons assigned Flams are used for stroke calculation.",
                 kInfoSeconds, true);
    else if (unstable)
        showInfo("Unstable",
                 "Your Sticking or Accents change on repeat. The strokes will only apply to the first repeat",
                 kInfoSeconds, true);
    // Reached only for built guides, because refusals returned earlier.
    NotificationCenter::defaultCenter().post(kMetronomesNeedReInitializing, this);
}

void LinePasteAndClear::updateStrokeGuide() {
    auto preset = c_.preset();
    // Refreshes only the loaded preset, and only when its stroke guide is switched on.
    if (preset && preset->strokeGuideIsOn()) createStrokeGuideIncludingOtherPlaylistItems(false);
}

// ---------------------------------------------------------------- clearing

void LinePasteAndClear::clearMetronome(std::int64_t line) {
    // Clears the stored line, then reinitialises the preset and resets the metronome before
    // reporting changes. A line number other than 0 or 1 skips the clear but still reinitialises.
    if (auto met = c_.line(line)) met->clearMetronome();
    c_.loader().initializePreset();
    c_.loader().resetMetronome();
    c_.changesMade();
    markAsRegularPresetWhenClearing();
    c_.updateStaticUI();
    c_.properties().mMetronomeToClear = -1;
}

void LinePasteAndClear::markAsRegularPresetWhenClearing() {
    // A section header is an ordinary item with an empty preset: a cleared item must not become one.
    const auto& item = c_.app().currentlyLoadedSetlistSong;
    // Only items whose type value is 0 are changed, to 4. Other types keep their value.
    if (item && item->isSectionItemOfTypeValue() == 0) item->setIsSectionItemOfTypeValue(4);
}

}  // namespace tickora
