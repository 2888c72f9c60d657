#include "main/screen/MainScreenSounds.h"

#include <QVBoxLayout>

#include "main/screen/MainScreenViewController.h"
#include "main/screen/MenuDescriptionRenderer.h"
#include "main/state/AppData.h"
#include "main/state/MainLayoutGeometry.h"
#include "main/state/MixerPlacement.h"
#include "main/state/MixerPresetValues.h"
#include "platform/NotificationCenter.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "sounds/views/SoundAssignmentViewController.h"
#include "sounds/views/SoundPickerHelpView.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

MainScreenSounds::MainScreenSounds(MainScreenViewController& screen, QWidget* sequencer) : screen_(screen) {
    parent_ = new QWidget(sequencer);
    parent_->setObjectName("volMixerParentView");
    auto* layout = new QVBoxLayout(parent_);
    layout->setContentsMargins(0, 0, 0, 0);
    parent_->hide();
}

MainScreenSounds::~MainScreenSounds() {
    if (mixer_) mixer_->setDelegate(nullptr);
}

// ---------------------------------------------------------------- the mixer

bool MainScreenSounds::shouldDisplayVolumeMixer() {
    const Value stored = UserDefaults::standardUserDefaults().objectForKey(kVolumeMixerOnKey);
    return stored.isNull() ? true : stored.toBool(true);
}

void MainScreenSounds::volumeMixerShouldBeVisible(bool visible) {
    auto& defaults = UserDefaults::standardUserDefaults();
    defaults.setBool(visible, kVolumeMixerOnKey);
    defaults.synchronize();
}

void MainScreenSounds::loadMixer() {
    if (!shouldDisplayVolumeMixer()) {
        if (mixer_) {
            mixer_->setDelegate(nullptr);
            mixer_->deleteLater();
        }
        mixer_ = nullptr;
        parent_->hide();
        return;
    }
    // A new panel on each show, so the menu starts with every group shown.
    if (!mixer_) {
        mixer_ = new sounds::VolumeMixerView(parent_);
        mixer_->setObjectName("volumeMixer");
        mixer_->setDelegate(this);
        parent_->layout()->addWidget(mixer_);
    }
    parent_->show();
    parent_->raise();
    updateMixer();
}

void MainScreenSounds::updateMixer() {
    if (!mixer_) return;
    const Preset::Ptr preset =
        AppData::data().managedObjectContext() ? AppData::data().currentlyLoadedPreset() : nullptr;
    if (!preset) return;
    const MixerPresetValues values = MixerPresetValues::read(*preset, faders_->masterVolume(),
                                                             bigNumbersAlpha_ ? bigNumbersAlpha_() : 0.0);
    mixer_->setSwingLinkState(preset->swingLink());
    mixer_->setDelayLinkState(preset->delayLink());
    mixer_->updateMixerHidingFadersInArray(values.hidden, values.titles);
    mixer_->setFaderVolumes(values.volumes);
    mixer_->setMasterVolume(std::min(faders_->masterVolume(), 1.0f));
}

MainLayoutFrames MainScreenSounds::framesWithMixer(const MainLayoutFrames& frames) {
    if (!shouldDisplayVolumeMixer() || !mixer_) return frames;
    return MixerPlacement::withMixer(frames, MixerPlacement::heightFor(MainScreenContext::tablet()), room_);
}

// After the rhythm area took its place: the mixer's frame is in the screen's
// coordinates, its host in the rhythm area's.
void MainScreenSounds::placeMixer() {
    if (!mixer_) return;
    const QPoint origin = parent_->parentWidget()->mapTo(screen_.view(), QPoint(0, 0));
    const QRect frame(int(room_.x), int(room_.y), int(room_.width), int(room_.height));
    parent_->setGeometry(frame.translated(-origin));
}

void MainScreenSounds::openMixer() {
    volumeMixerShouldBeVisible(true);
    screen_.loadMixer();
}

void MainScreenSounds::volumeValueChangedTo(int value, std::uint32_t channel) {
    faders_->volumeValueChangedTo(value, channel);
}

void MainScreenSounds::volumeValueFinishedAt(int value, std::uint32_t channel) {
    faders_->volumeValueFinishedAt(value, channel);
}

// ---------------------------------------------------------------- the giant fader

void MainScreenSounds::showGiantFaderForFader(FaderVolumeControl& fader) {
    auto giant = sounds::GiantFaderViewController::instantiateFromStoryboard();
    giant->delegate = shared_from_this();
    giant->miniFader = &fader;
    giant->showMixerLock = AppData::data().currentlyLoadedSetlist() != nullptr;
    giant->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    giant_ = giant;
    screen_.present(giant, false);
}

void MainScreenSounds::giantFaderDidFinish() {
    if (auto giant = giant_.lock()) giant->dismiss(false);
}

bool MainScreenSounds::isMixerLockOn() {
    const bool on = faders_->isMixerLockOn();
    if (mixer_) mixer_->updateMixerLockState(on);
    return on;
}

void MainScreenSounds::setMixerLock(bool on) {
    faders_->setMixerLock(on);
    if (mixer_) mixer_->updateMixerLockState(on);
}

FaderVolumeControl* MainScreenSounds::nextFaderFromFaderTag(std::uint32_t positionTag) {
    return mixer_ ? mixer_->adjacentFaderTo(int(positionTag), false) : nullptr;
}

FaderVolumeControl* MainScreenSounds::previousFaderFromFaderTag(std::uint32_t positionTag) {
    return mixer_ ? mixer_->adjacentFaderTo(int(positionTag), true) : nullptr;
}

// ---------------------------------------------------------------- the sound assignment screen

// In a navigation controller, whose bar carries the screen's Cancel and Done.
void MainScreenSounds::presentAssignment(const std::shared_ptr<sounds::SoundAssignmentViewController>& page) {
    ViewController* presenter = &screen_;
    while (presenter->presentedViewController()) presenter = presenter->presentedViewController().get();
    auto host = std::make_shared<NavigationController>(page);
    host->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    assignment_ = page;
    assignmentHost_ = host;
    presenter->present(host, true);
}

std::shared_ptr<sounds::SoundAssignmentViewController> MainScreenSounds::openSoundAssignment(
    std::int64_t line) {
    const Preset::Ptr preset = AppData::data().currentlyLoadedPreset();
    if (!preset) return nullptr;
    auto page =
        sounds::SoundAssignmentViewController::makeForLine(preset, line == 1 ? 1 : 0, weak_from_this());
    presentAssignment(page);
    return page;
}

std::shared_ptr<sounds::SoundAssignmentViewController> MainScreenSounds::openMetronomeSounds() {
    const Preset::Ptr preset = AppData::data().currentlyLoadedPreset();
    if (!preset) return nullptr;
    auto page = sounds::SoundAssignmentViewController::makeForMetronomeSounds(preset, weak_from_this());
    presentAssignment(page);
    return page;
}

void MainScreenSounds::showSoundPickerFor(std::int64_t type) {
    if (type == 1 || type == 2)
        openSoundAssignment(type - 1);
    else
        openMetronomeSounds();
}

// Each change reaches the loaded preset at once; the engine takes it with the
// metronomes' re-initialisation.
void MainScreenSounds::soundNumber(std::int64_t stickingNumber, std::int64_t systemIndex, int met) {
    const Preset::Ptr preset = AppData::data().currentlyLoadedPreset();
    const auto line = preset ? (met == 1 ? preset->met1() : preset->met0()) : nullptr;
    if (!line) return;
    line->changeSoundForStickingLetter(stickingNumber, systemIndex);
    NotificationCenter::defaultCenter().post(kMetronomesNeedReInitializing, &AppData::data());
}

void MainScreenSounds::soundAssignmentViewControllerDidFinishWithSoundsets(
    const std::vector<std::shared_ptr<sounds::SoundSet>>& /*soundsets*/) {
    if (changesMade_) changesMade_();
    dismissAssignment();
    updateMixer();
}

void MainScreenSounds::soundAssignmentViewControllerDidCancel() {
    dismissAssignment();
}

void MainScreenSounds::dismissAssignment() {
    if (auto host = assignmentHost_.lock(); host && host->presentingViewController()) host->dismiss(true);
}

std::shared_ptr<Menu> MainScreenSounds::sequencerMenu(std::int64_t line) {
    return MenuDescriptionRenderer::menuFromDescription(screen_.model().menus().menus().sequencerMenu(line));
}

}  // namespace tickora
