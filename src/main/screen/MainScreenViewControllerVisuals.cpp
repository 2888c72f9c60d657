// The main screen widget's side of the displays that follow the music and of
// the tempo setter: each call of the display poll, the beat feedback, the
// pendulum and the loader goes on to MainScreenDisplays, and the tempo keypad
// opens as a popover at the tempo control.
#include "engine/views/BigNumbersDisplayView.h"
#include "main/screen/MainScreenDisplays.h"
#include "main/screen/MainScreenViewController.h"
#include "main/screen/MetronomeView.h"
#include "main/screen/PendulumAndProgressViews.h"
#include "main/screen/TempoEntryViewController.h"
#include "main/state/TKState.h"
#include "main/state/TempoEntryModel.h"
#include "platform/ui/HUD.h"
#include "platform/ui/NavigationController.h"
#include "ui/TKStyledCustomViews/PresetTitleScrollButton.h"
#include "ui/controls/TempoControl.h"

namespace tickora {

// ---------------------------------------------------------------- what the transport shows

void MainScreenViewController::showRatesUI(bool show) {
    // Each display call in this group is dropped while `displays_` is null, so calls made before
    // the displays exist change nothing.
    if (displays_) displays_->showRatesUI(show);
}

void MainScreenViewController::clearBigNumbersDisplay() {
    if (displays_) displays_->clearBigNumbersDisplay();
}

void MainScreenViewController::setBigNumbersCounterText(const std::string& text) {
    if (displays_) displays_->setBigNumbersCounterText(text);
}

void MainScreenViewController::flashScreen() {
    if (displays_) displays_->flashScreen();
}

void MainScreenViewController::flashLEDfor16thPartial(std::int64_t sixteenth) {
    if (displays_) displays_->flashLEDfor16thPartial(sixteenth);
}

// ---------------------------------------------------------------- what a load refreshes

void MainScreenViewController::updateRatesDisplayForEmptyMet(bool rhythm2IsEmpty, bool timeSigAs3rdRate) {
    if (displays_) displays_->updateRatesDisplayForEmptyMet(rhythm2IsEmpty, timeSigAs3rdRate);
}

void MainScreenViewController::updateLedTimeSig(std::int64_t top, std::int64_t barlineBottom) {
    if (displays_) displays_->updateLedTimeSig(top, barlineBottom);
}

void MainScreenViewController::updateBigNumbers(const std::string& presetName, const std::string& tempoText) {
    if (displays_) displays_->updateBigNumbers(presetName, tempoText);
}

void MainScreenViewController::configureQuickSettingsButtons() {
    if (displays_) displays_->configureQuickSettingsButtons();
}

// ---------------------------------------------------------------- what the display poll writes

void MainScreenViewController::setBigNumbersPercentComplete(float fraction) {
    if (displays_) displays_->setBigNumbersPercentComplete(fraction);
}

void MainScreenViewController::updateRhythmPanel(std::int64_t line, const RhythmPanelPosition& position) {
    if (displays_) displays_->updateRhythmPanel(line, position);
}

void MainScreenViewController::rebuildCalculatedLineViews(std::int64_t line) {
    if (displays_) displays_->rebuildCalculatedLineViews(line);
}

void MainScreenViewController::updateCurrentCycle(std::int64_t line, std::int64_t cycle) {
    if (displays_) displays_->updateCurrentCycle(line, cycle);
}

bool MainScreenViewController::rateNumbersVisible() {
    // False when there are no displays, so callers treat the rate numbers as hidden.
    return displays_ && displays_->rateNumbersVisible();
}

void MainScreenViewController::updateRateForMet(std::int64_t line, std::int64_t notes,
                                                std::int64_t sixteenths) {
    if (displays_) displays_->updateRateForMet(line, notes, sixteenths);
}

void MainScreenViewController::rotateLineForMet(std::int64_t line, double seconds) {
    if (displays_) displays_->rotateLineForMet(line, seconds);
}

void MainScreenViewController::flashLedForMet(std::int64_t line, std::int64_t count, double decay) {
    if (displays_) displays_->flashLedForMet(line, count, decay);
}

void MainScreenViewController::updatePresetTitle(const std::string& cleanedName) {
    // Skipped when the screen has no preset label button. The name arrives already cleaned by the
    // caller.
    if (presetLabelButton()) presetLabelButton()->updateTitle(cleanedName);
}

// ---------------------------------------------------------------- pendulum and progress bar

void MainScreenViewController::setPendulumAlpha(double alpha) {
    if (displays_) displays_->pendulum()->setPendulumAlpha(alpha);
}

void MainScreenViewController::setPendulumFrame(const PendulumFrame& frame) {
    if (displays_) displays_->pendulum()->setPendulumFrame(frame);
}

void MainScreenViewController::animatePendulumToX(double x, double seconds) {
    if (displays_) displays_->pendulum()->animatePendulumToX(x, seconds);
}

double MainScreenViewController::pendulumTravelWidth() {
    // Reports 0.0 travel width before the displays exist, so any pendulum position derived from it
    // collapses to zero.
    return displays_ ? displays_->pendulum()->pendulumTravelWidth() : 0.0;
}

void MainScreenViewController::setPresetProgress(float progress) {
    // The preset's progress goes to the displays' progress view rather than to the pendulum.
    if (displays_) displays_->presetProgressView()->setPresetProgress(progress);
}

// ---------------------------------------------------------------- the tempo setter's display

// Stays until the queued tempo is installed (hideTempoHUDs).
void MainScreenViewController::showWaitingForNextCycleHUD(const std::string& title,
                                                          const std::string& subtitle) {
    // An empty subtitle is passed as `std::nullopt`, so the display gets no details line instead
    // of an empty one.
    model_->menus().huds().showHUDWithTitle(title, subtitle.empty() ? std::nullopt : std::optional(subtitle));
}

void MainScreenViewController::showTimedHUD(const std::string& title, double displayTime, double afterDelay) {
    // Reuses `showInfoHUD` with an empty description, so the display has no OK button and does not
    // stick around.
    showInfoHUD(title, "", displayTime, afterDelay);
}

void MainScreenViewController::setTempoMultiplierLabel(const std::string& label) {
    if (tempoControl()) tempoControl()->setMultiplierText(label);
}

void MainScreenViewController::tapTempoActive() {
    if (tempoControl()) tempoControl()->tapTempoActive();
}

std::int64_t MainScreenViewController::currentPage() {
    // Read from the model's navigation, not from the widget's own paging.
    return model().navigation().currentPage();
}

bool MainScreenViewController::isLibraryPageVisible() {
    return MainScreenServices::isLibraryPageVisible();
}

void MainScreenViewController::presentTempoEntry(std::shared_ptr<TempoEntryModel> keypad, bool fullScreen) {
    // Needs a loaded view and a non-null keypad; otherwise nothing opens and any open keypad stays
    // up.
    if (!isViewLoaded() || !keypad) return;
    // One keypad at a time: a page still open closes first.
    dismissTempoEntry();
    auto page = TempoEntryViewController::presentFrom(*this, tempoControl(), std::move(keypad), fullScreen);
    // The page reads the play state through the transport each time it asks, so it follows starts
    // and stops made while it is open.
    page->setIsPlayingReader([this] { return transport_->engineIsPlaying(); });
    // Held weakly, so the screen never keeps a closed keypad page alive.
    tempoEntryPage_ = page;
    // The keypad's play key flashes with the beat like the screen's.
    displays_->setExtraBeatFlash([weak = tempoEntryPage_](double decay) {
        if (auto open = weak.lock()) open->flashDoneKey(decay);
    });
}

void MainScreenViewController::dismissTempoEntry() {
    // The weak pointer is cleared before dismissing, so the beat flash stops finding the page even
    // while it animates away.
    auto page = tempoEntryPage_.lock();
    tempoEntryPage_.reset();
    if (!page) return;
    // When the page sits inside a navigation controller, that container is dismissed; otherwise
    // the page itself is. In both cases this happens only while it is still presented.
    if (ViewController* shown = page->navigationController()) {
        if (shown->presentingViewController()) shown->dismiss(true);
    } else if (page->presentingViewController()) {
        page->dismiss(true);
    }
}

}  // namespace tickora
