#include "main/state/RhythmEditorHandOff.h"

#include "main/state/ChangePropagation.h"
#include "main/state/DisplayPoll.h"
#include "main/state/LinePasteAndClear.h"
#include "main/state/MixerLayout.h"
#include "main/state/MixerVolumes.h"
#include "main/state/Transport.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

// ---------------------------------------------------------------- re-initialisation

void RhythmEditorHandOff::changesMadeSoReInitializePresetShouldResetMet0AndMet1(bool met0, bool met1,
                                                                                bool alsoResetRepsAndTimer) {
    // Initialisation runs with backup set to false, so initializedIntoBackupHolder is cleared
    // right after, and the static versions are refreshed before the lines are reset.
    c_.loader().initializePresetWithBackupSetTo(false, met0, met1, alsoResetRepsAndTimer);
    c_.app().initializedIntoBackupHolder = false;
    c_.app().updateStaticVersions();
    c_.loader().resetMet0AndMet1(met0, met1, alsoResetRepsAndTimer);
    c_.changesMade();
    c_.updateStaticUI();
}

void RhythmEditorHandOff::redrawMainScreenMetronomeThings() {
    c_.loader().resetMetronome();
    c_.updateStaticUI();
}

bool RhythmEditorHandOff::rhythmChangeAppliedByEngine(bool met0, bool met1) {
    // The flag is consumed here: a second call without a new hand-off returns false and does
    // nothing.
    if (!handedToEngine_) return false;
    handedToEngine_ = false;
    // What the rewind of a re-initialisation shows, without the rewind.
    c_.main.view->hideHUDs();
    if (met0) c_.main.view->reloadMetronomeView(0);
    if (met1) c_.main.view->reloadMetronomeView(1);
    c_.app().updateStaticVersions();
    c_.changesMade();
    c_.updateStaticUI();
    return true;
}

// ---------------------------------------------------------------- the rhythm editor

void RhythmEditorHandOff::editRudimentsForMet(std::int64_t line, std::int64_t highlightingLine) {
    auto preset = c_.preset();
    if (!preset || (line != 0 && line != 1)) return;
    const auto lines = preset->metronomes();
    if (std::size_t(line) >= lines.size()) return;
    c_.editors->presentRudimentEditor({line, preset->name(), lines[std::size_t(line)], highlightingLine});
}

void RhythmEditorHandOff::rudimentEntryViewControllerDidCancel() {
    c_.changes.changesMadeThatWillAffectComputedDisplay();
    c_.editors->dismissPresented(true);
}

void RhythmEditorHandOff::rudimentEntryViewControllerDidFinish(const RudimentEditorResult& result,
                                                               bool removeView) {
    c_.changes.changesMadeThatWillAffectComputedDisplay();
    // Playback stops before any of the edited line is written back.
    c_.transport.stopBecauseOfEdit(true);

    const std::int64_t line = result.initiatingMetronome;
    auto preset = c_.preset();
    if (!preset || !preset->isStillInContext() || (line != 0 && line != 1)) {
        // Nothing to hand the line to (the preset went while the editor was open).
        if (removeView) c_.editors->dismissPresented(true);
        return;
    }
    const auto lines = preset->metronomes();
    if (std::size_t(line) >= lines.size() || !lines[std::size_t(line)]) return;
    Metronome& m = *lines[std::size_t(line)];
    m.updateWhatMetContains();
    // A second line that gained content in the editor gets volume 100 at index 2 of this line's
    // mixer settings.
    if (result.line2WasEmptyNowHasContent) c_.mixer->setVolumeForMetronome(line, 2, 100);
    // When the editor returned its own line object, its accent, detached-accent and auto-counting
    // values are copied onto the preset's line; when it is the same object there is nothing to
    // copy.
    if (const auto& edited = result.currentMetronome; edited && edited.get() != &m) {
        m.setContainsAccentsDiddlesTiesEtcValue(edited->containsAccentsDiddlesTiesEtcValue());
        m.setDetachedAccentsValue(edited->detachedAccentsValue());
        m.setAutoCountingOnLineValue(edited->autoCountingOnLineValue());
    }

    PresetLoader& loader = c_.loader();
    loader.updateAccentsForMetronome(line, false, m.customAccents());
    // Accents that follow the stickings reset with them.
    const bool accentsFollowStickings = m.detachedAccentsValue() == 0 && m.rudimentResetTypeValue() == 2;
    // Example: detached accents 0 with rudiment reset type 2 sends accent reset type 2; any other
    // pair sends the line's own accent reset type.
    loader.updateAccentResetForMetronome(line, false, accentsFollowStickings ? 2 : m.accentResetTypeValue());
    loader.updateCountSoundsForMetronome(line, false, m.sounds());
    loader.updateCustomRudimentForMetronome(line, false, m.customRudimentA(), m.customRudimentB());
    loader.updateRudimentResetForMetronome(line, false, m.rudimentResetTypeValue());
    loader.updateTimeSignatureForMetronome(line, false, m.timeSignatureTopValue(),
                                           m.timeSignatureBottomValue());

    c_.mixerLayout->updateMixerVolumes();
    c_.app().updateStaticVersions();
    if (removeView) c_.editors->dismissPresented(true);
    // The preset is initialised and the metronome reset only after the mixer volumes, static
    // versions and editor dismissal are done.
    loader.initializePreset();
    loader.resetMetronome();
    if (result.changesMade) c_.changesMade();

    c_.paste->updateStrokeGuide();
    if (m.containsStickings()) c_.view().showTipAboutRLKHFaders();
    c_.displayPoll.updateCountUIElements();
    // Both flags are computed now, so the deferred block needs only them and the context, not the
    // preset.
    const bool hide0 = preset->met0() && preset->met0()->isEmpty();
    const bool hide1 = preset->met1() && preset->met1()->isEmpty();
    c_.main.onMain([&c = c_, hide0, hide1] { c.main.view->hideTimeSigIfAppropriate(hide0, hide1); });
}

// ---------------------------------------------------------------- popover frames

ViewRect RhythmEditorHandOff::getWorkableFrameForPopoverForMetronome(bool fullHeight) {
    const ViewRect parent = c_.view().sequencerParentFrame();
    const double viewWidth = c_.view().mainViewWidth();
    ViewRect frame{parent.x, parent.y, parent.width, 0};
    // When the sequencer parent plus 40 is wider than the main view, 360 is taken off its width: a
    // 1000-wide parent in a 1020-wide view gives 640.
    if (parent.width + 40 > viewWidth) frame.width = parent.width - 360;
    frame.height = fullHeight ? parent.height : c_.view().mainViewHeight() / 2;
    return frame;
}

ViewRect RhythmEditorHandOff::getWorkableFrameForPopoverForMetronome(std::int64_t line) {
    // Any line other than 1 maps to panel 0.
    return c_.view().rhythmPanelFrame(line == 1 ? 1 : 0);
}

}  // namespace tickora
