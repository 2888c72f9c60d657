/*
 * Opens the help page that matches what the main screen shows, and resets or reloads the default
 * preset through the shared MenusContext. A reset is confirmed in an alert first, then runs on the
 * context's work queue, and it ends with a full default load.
 */
#include "main/state/ScreenHelp.h"

#include "main/state/MainScreenHelpPages.h"
#include "main/state/TKState.h"
#include "platform/DispatchQueue.h"

namespace tickora {

void ScreenHelp::helpTouched() {
    MainScreenHelpPages::openHelpPageWithPage(TKState::isShowingTranscribeView() ? kHelpAudioFile : kHelpActivePreset);
}

void ScreenHelp::resetDefault() {
    const auto preset = c_.app().currentlyLoadedPreset();
    // Only the default preset can be reset; with no preset loaded the call does nothing.
    if (!preset || !preset->isDefaultPreset()) return;
    AlertRequest alert;
    alert.title = "Reset Metronome Preset?";
    alert.message = "This will reset the Metronome preset to its initial state";
    alert.buttons.push_back(AlertButton::destructive("Reset Metronome Preset", [this] {
        // The reset and the reload run together on the work queue, so the preset is reloaded only
        // after it has been reset.
        c_.work.async([this] {
            c_.app().resetDefaultPreset();
            loadDefault();
        });
    }));
    alert.buttons.push_back(AlertButton::cancel());
    c_.view->presentAlert(alert);
}

void ScreenHelp::loadDefault() {
    AppData& app = c_.app();
    // While unsaved changes wait, the default preset is only put in queuedItemToLoad, and nothing
    // else changes.
    if (!app.canProceedAsThereAreNoUnsavedChanges()) {
        if (const auto context = app.managedObjectContext())
            app.queuedItemToLoad = Preset::getDefaultPresetInMoc(*context);
        return;
    }
    c_.library->turnOffTempoLock();
    app.loadDefaultPreset();
    const auto preset = app.currentlyLoadedPreset();
    if (!preset) return;
    // The tempo in use, both its whole and decimal parts, is taken from the freshly loaded preset
    // before the controller re-initialises.
    app.tempoBeingUsed = preset->tempoValue();
    app.tempoBeingUsedDecimalPortion = preset->tempoDecimalValue();
    if (auto controller = app.mainViewControllerInstance()) {
        controller->initializePreset();
        controller->resetMetronome();
    }
    c_.view->updateStaticUI();
    c_.lines->setMetronomeToClear(-1);
    c_.library->refreshView();
    c_.library->checkMoreInfoForPreset(*preset, true, false);
}

}  // namespace tickora
