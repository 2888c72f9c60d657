// The main screen's menus, prompts, heads-up displays and sounds: what the
// screen hands on to the menus' models and to the mixer and sounds screens.
#include "main/screen/MainScreenMenusGlue.h"
#include "main/screen/MainScreenSounds.h"
#include "main/screen/MainScreenViewController.h"
#include "main/screen/MetronomeView.h"
#include "main/screen/RhythmPanelsDelegate.h"
#include "ui/TKStyledCustomViews/AppShellPort.h"
#include "ui/TKStyledCustomViews/PresetTitleScrollButton.h"
#include "ui/controls/GroupView.h"

namespace tickora {

// The order matters: `sounds_` is built first because the menus glue takes it by reference, and
// the panels get their delegate before the glue receives them. The glue is given only `panels_[0]`
// and `panels_[1]`, so at least two panels must exist. Until this runs, `sounds_` and `menusGlue_`
// are null and every mixer call below does nothing.
void MainScreenViewController::attachMenusAndSounds() {
    sounds_ = std::make_shared<MainScreenSounds>(*this, sequencer_);
    panelsDelegate_ = std::make_unique<RhythmPanelsDelegate>(*this);
    for (MetronomeView* panel : panels_) panel->configureWithDelegate(panelsDelegate_.get());
    menusGlue_ = std::make_unique<MainScreenMenusGlue>(*this, *sounds_, iconButtons_, presetLabel_,
                                                       std::array<QWidget*, 2>{panels_[0], panels_[1]});
}

// Hands the library pointer straight to the menus model, with no null check at this level.
void MainScreenViewController::setMenusLibrary(LibraryMenuActions* library) {
    model_->menus().setLibrary(library);
}

// ---------------------------------------------------------------- the mixer

void MainScreenViewController::loadMixer() {
    // Both steps are skipped before `attachMenusAndSounds`. The glue refreshes after the mixer
    // loads, so its buttons reflect the loaded state.
    if (sounds_) sounds_->loadMixer();
    if (menusGlue_) menusGlue_->refresh();
}

bool MainScreenViewController::mixerButtonIsOn() const {
    // False while `sounds_` is null, so before attachment the mixer button reads as off.
    return sounds_ && sounds_->mixerButtonOn();
}

void MainScreenViewController::updateMixer() {
    if (sounds_) sounds_->updateMixer();
}

MixerPanelPort* MainScreenViewController::showVolumeMixer(double height, bool /*tallLayout*/) {
    // `tallLayout` is ignored. The call yields nullptr when no sounds object exists yet, so
    // callers must handle a missing panel.
    return sounds_ ? sounds_->showVolumeMixer(height) : nullptr;
}

void MainScreenViewController::dismissVolumeMixer() {
    if (sounds_) sounds_->dismissVolumeMixer();
}

bool MainScreenViewController::isMixerButtonOn() {
    // Same answer as `mixerButtonIsOn`, through the non-const entry point.
    return mixerButtonIsOn();
}

void MainScreenViewController::setMixerButtonOn(bool on) {
    if (sounds_) sounds_->setMixerButtonOn(on);
    // The glue refreshes after the change, so the menus show the new on/off state.
    if (menusGlue_) menusGlue_->refresh();
}

// ---------------------------------------------------------------- rhythm 2, the default preset, prompts

void MainScreenViewController::updateSeqLayoutHidingSeq2(bool hide) {
    // Before the first layout the flag is only remembered; the menus' model
    // changes it once the screen is laid out.
    if (!model_->layout().didSetGenericConstraints)
        model_->layout().mShouldHideSeq2 = hide;
    else
        model_->menus().menus().updateSeqLayoutHidingSeq2(hide);
}

void MainScreenViewController::libraryViewDidLoad() {
    // The library's setup runs first, so the recheck of rhythm 2's visibility sees the library as
    // loaded.
    model_->setUp().libraryViewDidLoad();
    model_->menus().menus().recheckShowingOfSeq2();
}

void MainScreenViewController::loadDefault() {
    model_->menus().help().loadDefault();
}

void MainScreenViewController::showGettingStarted() {
    model_->menus().prompts().showGettingStarted();
}

void MainScreenViewController::showDidFinishLaunchingWithNoOptionsAlerts() {
    model_->menus().prompts().showDidFinishLaunchingWithNoOptionsAlerts();
}

void MainScreenViewController::showDidBecomeActiveAlerts() {
    model_->menus().prompts().showDidBecomeActiveAlerts();
}

// ---------------------------------------------------------------- heads-up displays

void MainScreenViewController::showInfoHUD(const std::string& title, const std::string& description,
                                           double displayTime, double afterDelay) {
    // Always passes false for both the OK button and stick-around. Unlike the `InfoHUD` overload,
    // the description goes through unchanged, with no tap-to-click rewording.
    model_->menus().huds().showInfoHUDwithTitle(title, description, displayTime, afterDelay, false, false);
}

void MainScreenViewController::showInfoHUD(const InfoHUD& hud) {
    // The models word their messages for touch ("Tap anywhere to resume"); the
    // desktop reads "Click".
    model_->menus().huds().showInfoHUDwithTitle(hud.title, AppShellPort::replaceTapWithClickIfNeeded(hud.description),
                                                hud.displayTime, hud.afterDelay, hud.withOkButton, hud.stickAround);
}

void MainScreenViewController::showHUDWithTitle(const std::string& title) {
    // A title-only display, handed to the menus model's heads-up displays.
    model_->menus().huds().showHUDWithTitle(title);
}

void MainScreenViewController::hideHUDs() {
    // Hides the displays by way of the model, so the model's own record of them stays in step.
    model_->menus().huds().hideHUDs();
}

}  // namespace tickora
