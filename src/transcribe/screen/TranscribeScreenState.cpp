/*
 * Carries the transcribe screen's handlers, keeping screen-only flags in Published fields the view
 * observes and passing song work to the shared TranscribeModel. Appearing shows onboarding once
 * per user defaults, or whenever all tips are forced on, and opens sparse songs in marker-editing
 * mode; disappearing saves the song. The summary document flows in order: showSummaryDocument
 * renders it into pdfWrapper, and attachToPreset needs that wrapper, clears it and later hands its
 * path to the export handler on the main queue. Marker-editing changes and delete-all both end in
 * loopStep, which acts only while looping is enabled.
 */
#include "transcribe/screen/TranscribeScreenState.h"

#include "messaging/TKToolTip.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

TranscribeScreenState::TranscribeScreenState(std::shared_ptr<TranscribeModel> model) : model_(std::move(model)) {}

void TranscribeScreenState::onAppear() {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // The flag is written as soon as onboarding shows, so it appears once unless testing forces
    // all tips on.
    if (!defaults.boolForKey(kHasShownOnboardingKey) || TKToolTip::showAllTipsForTesting()) {
        isOnboardingPresented = true;
        defaults.setBool(true, kHasShownOnboardingKey);
    }
    // With a limit of 3, a song with 0 to 3 bar markers opens in editing mode, and one with 4 or
    // more does not.
    if (model_->bars().size() <= kEditingModeBarLimit) isEditingMarkerMode = true;
}

void TranscribeScreenState::onDisappear() {
    DevLog::write(kDisappearLog);
    model_->saveCurrentSong();
}

void TranscribeScreenState::dismissError() {
    model_->errorMessage = std::nullopt;
    model_->tryToSetSongDurationIfNotSet();
    // Stopped: the host takes the play button's "false" as a press and starts
    // its transport, so the song the error interrupted plays on.
    if (model_->songPlayer() && !model_->songPlayer()->isPlaying()) model_->notifyPlayButtonHandler();
}

void TranscribeScreenState::controlPanelMeasured(double height) {
    // Only the first positive height is kept: 0 then 120 keeps 120, a later 140 is ignored, and
    // minimumListHeight stays at 320.
    if (heightOfControlPanel() == 0 && height > 0) heightOfControlPanel = height;
}

void TranscribeScreenState::showSummaryDocument() {
    if (model_->providerIsPlaying()) model_->notifyPlayButtonHandler();
    if (!renderSummary_) return;
    Result<std::string> rendered = renderSummary_();
    if (!rendered.ok()) {
        // Showing whatever lay at the address before could be another song's
        // summary; the banner says what went wrong instead.
        pdfWrapper = std::nullopt;
        model_->errorMessage = rendered.error().localizedDescription;
        return;
    }
    pdfWrapper = PDFWrapper{notation::UUID(), rendered.value()};
}

void TranscribeScreenState::attachToPreset() {
    if (!pdfWrapper()) return;
    const std::string path = pdfWrapper()->url.string();
    pdfWrapper = std::nullopt;
    // Weak capture: if the model is gone when the delay ends, the export is dropped.
    std::weak_ptr<TranscribeModel> weak = model_;
    DispatchQueue::main().asyncAfter(kAttachDelay, [weak, path] {
        auto model = weak.lock();
        if (!model || !model->handlers().onExportPDF) return;
        Status status = model->handlers().onExportPDF(path);
        if (!status.ok()) model->errorMessage = status.error().localizedDescription;
    });
}

void TranscribeScreenState::playbackSettingsDisappeared() {
    model_->updateSectionMarkers();
    model_->updateBarNumbering();
    // The selection must refer to the renumbered bar (or stay empty).
    model_->selectBar(model_->barMatching(model_->selectedBarMarker().id), false, false);
}

void TranscribeScreenState::setEditingMarkerMode(bool on) {
    // A repeated value returns early, so loopStep does not run again.
    if (isEditingMarkerMode() == on) return;
    isEditingMarkerMode = on;
    loopStep();
}

void TranscribeScreenState::deleteAllConfirmed() {
    model_->deleteAllMarkers();
    if (isEditingMarkerMode() || isLoopMode()) return;
    // Reaching here means editing mode was off, so this always turns it on.
    isEditingMarkerMode = !isEditingMarkerMode();
    loopStep();
}

void TranscribeScreenState::loopStep() {
    // toggleLooping runs only when looping is enabled, and isLoopMode then copies whatever flag
    // the model reports afterwards.
    if (!model_->loopParams().loopingEnabled) return;
    model_->toggleLooping();
    isLoopMode = model_->loopParams().loopingEnabled;
}

bool TranscribeScreenState::nothingSelected() const {
    return model_->selectedBarMarker().isEmptyMarker.value_or(false);
}

std::string TranscribeScreenState::deleteSelectedTitle() const {
    if (nothingSelected()) return "Nothing Selected - Cancel";
    const auto& number = model_->selectedBarMarker().sectionBarNumber;
    // A section bar number of 7 gives "Delete Bar 7"; without one the title is "Delete ".
    return number ? "Delete Bar " + std::to_string(*number) : "Delete ";
}

void TranscribeScreenState::openMarkerEditor(const Marker& marker, bool sectionDetails) {
    model_->openMarkerEditor(marker, sectionDetails);
}

void TranscribeScreenState::deleteSelectedConfirmed() {
    if (nothingSelected()) {
        DevLog::write("Trying to delete empty marker");
        return;
    }
    // A copy: deleting clears the selection, which would empty a reference to it.
    const Marker selected = model_->selectedBarMarker();
    model_->deleteMarker(selected);
}

}  // namespace tickora
