/*
 * Switches the rhythm area between its regular and full-screen hosts, and between the rhythm
 * panels and the transcribe area, keeping the transport in step with each switch. Full-screen
 * state is held in active_ and pushed to the view. Transcribe state is held in TKState and in the
 * transcribe feature, whose player reports back through the two handlers at the end.
 */
#include "main/state/FullScreenNotationModel.h"

#include "main/state/MainLayoutModel.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "preferences/Prefs.h"
#include "store/Preset.h"

namespace tickora {

bool TranscribeFeature::presetIsTranscribePreset(const Preset& preset) {
    return preset.isTranscribePreset();
}

FullScreenNotationModel::FullScreenNotationModel(MainScreenContext& context, MainLayoutModel& layout)
    : c_(context), layout_(layout) {}

void FullScreenNotationModel::fullScreenNotation(bool on) {
    // Before the first layout the call always runs, so that it sets up the regular hosts.
    if (layout_.didSetGenericConstraints && on == active_) return;
    active_ = on;
    c_.view->setFullScreenMetParentHidden(!on);
    c_.view->moveRhythmPanelsToFullScreen(on);
    c_.view->layoutChanged();
}

void FullScreenNotationModel::turnOnFullScreenNotationIfAppropriate() {
    fullScreenNotation(Prefs::isFullScreenNotationOn());
}

// While playing, the preference is applied at once; while stopped, only a notice of the
// preference's state shows.
void FullScreenNotationModel::messageForToggleingFullScreenNotation() {
    if (TKState::isPlaying()) {
        turnOnFullScreenNotationIfAppropriate();
        return;
    }
    const char* title = Prefs::isFullScreenNotationOn() ? "Full Screen Notation ON (when playing)"
                                                        : "Full Screen Notation OFF";
    c_.view->showInfoHUD(title, "", 1.0, 0.2);
}

void FullScreenNotationModel::fullScreenNotationTapped() {
    c_.transport->toggleStartStop();
}

void FullScreenNotationModel::transcribeViewIsHidden(bool hidden) {
    c_.view->setMet0TimeSigButtonEnabled(hidden);
    c_.view->setTranscribeViewHidden(hidden);
}

// The showing flag is set before the view changes, and the metronome is stopped before a player is
// loaded. The handlers given to the feature capture this model, so the model must outlive the
// loaded view.
void FullScreenNotationModel::showTranscribeViewIfAppropriateForPreset(Preset& preset) {
    const bool wasPlaying = TKState::isPlaying();
    const bool wasShowing = TKState::isShowingTranscribeView();
    const bool transcribe = transcribe_->presetIsTranscribePreset(preset);
    TKState::setIsShowingTranscribeView(transcribe);
    if (transcribe) {
        c_.transport->stopBecauseOfEdit(true);
        transcribe_->removeTranscribeView();
        transcribeViewIsHidden(false);
        transcribe_->loadTranscribeView(
            preset, [this](bool playing) { transcribePlayButtonHandler(playing); },
            [this] { transcribeErrorHandler(); });
    } else {
        transcribeViewIsHidden(true);
        transcribe_->removeTranscribeView();
    }
    // If it was playing and neither the old nor the new preset is a transcribe preset, the
    // metronome is left running untouched.
    if (!wasPlaying) return;
    if (transcribe) {
        // Playback goes on with the transcribe player once it has loaded.
        c_.work.after(kRestartWithTranscribeDelay, [this] { c_.transport->toggleStartStop(); });
    } else if (wasShowing) {
        // Leaving a transcribe preset: the metronome starts again at once.
        c_.transport->stopBecauseOfEdit(true);
        c_.transport->toggleStartStop();
    }
}

void FullScreenNotationModel::transcribePlayButtonHandler(bool playerIsPlaying) {
    devlog("Transcribe player is %s", playerIsPlaying ? "playing" : "stopped");
    // The player's button acts as a toggle: a running player or engine is stopped, otherwise the
    // transport starts.
    if (playerIsPlaying || c_.transport->engineIsPlaying())
        c_.transport->stopBecauseOfEdit(false);
    else
        c_.transport->start();
}

void FullScreenNotationModel::transcribeErrorHandler() {
    // An error while stopped changes nothing.
    if (!TKState::isPlaying()) return;
    DevLog::write("234: Stop because of error");
    c_.transport->stopBecauseOfEdit(true);
}

}  // namespace tickora
