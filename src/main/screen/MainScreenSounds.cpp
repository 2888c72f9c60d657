/*
 * Runs the main screen's volume mixer panel, the giant fader and the sound assignment and picker
 * sheets. The constructor makes a hidden, zero-margin host inside the sequencer view;
 * showVolumeMixer either builds the panel into it at once or, before the screen has first
 * appeared, only marks it as waiting. screenDidAppear then schedules the build a moment later, and
 * dismissVolumeMixer deletes the panel. What the panel reports is forwarded to the mixer and swing
 * models when they are attached. What the models push reaches the panel only while it exists, and
 * pushModelStateToNewMixer replays it after a deferred build. Sheets are presented from the
 * topmost presented controller, and chosen sounds are written straight into the loaded preset.
 */
#include "main/screen/MainScreenSounds.h"

#include <QVBoxLayout>

#include <utility>

#include "main/screen/MainScreenViewController.h"
#include "main/screen/MenuDescriptionRenderer.h"
#include "main/state/AppData.h"
#include "main/state/MixerLayout.h"
#include "main/state/MixerPlacement.h"
#include "main/state/MixerVolumes.h"
#include "main/state/SwingDelayMarkers.h"
#include "main/screen/MainScreenDisplays.h"
#include "sounds/views/SingleSoundPickerView.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "sounds/views/SoundAssignmentViewController.h"
#include "sounds/views/SoundPickerHelpView.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

// The mixer button starts in the state MixerLayout has stored as whether the volume mixer should
// show.
MainScreenSounds::MainScreenSounds(MainScreenViewController& screen, QWidget* sequencer)
    : screen_(screen), mixerButtonOn_(MixerLayout::shouldDisplayVolumeMixer()) {
    // The host is a child of the sequencer, so Qt owns it. It stays hidden until buildMixer puts a
    // panel in it, and its layout makes that panel fill it.
    parent_ = new QWidget(sequencer);
    parent_->setObjectName("volMixerParentView");
    auto* layout = new QVBoxLayout(parent_);
    layout->setContentsMargins(0, 0, 0, 0);
    parent_->hide();
}

// Any pending deferred build is cancelled. The panel may outlive this object, because Qt deletes
// it with its host, so its delegate pointer is cleared here and it can no longer call back into a
// destroyed object.
MainScreenSounds::~MainScreenSounds() {
    mixerBuild_.cancel();
    if (mixer_) mixer_->setDelegate(nullptr);
}

// ---------------------------------------------------------------- the mixer

void MainScreenSounds::loadMixer() {
    // With the mixer models attached, the layout model takes the button's state and does the
    // showing or hiding itself.
    if (layout_) {
        layout_->loadMixer(mixerButtonOn_);
        return;
    }
    // Without the mixer models the panel still opens and closes with its button.
    MixerLayout::volumeMixerShouldBeVisible(mixerButtonOn_);
    // Without models, the height is the layout's tablet or phone constant, chosen by device.
    if (mixerButtonOn_)
        showVolumeMixer(MainScreenContext::tablet() ? MixerLayout::kTabletMixerHeight
                                                    : MixerLayout::kPhoneMixerHeight);
    else
        dismissVolumeMixer();
}

// Without the layout model there is nothing to refresh, and the faders keep whatever they show.
void MainScreenSounds::updateMixer() {
    if (layout_) layout_->updateMixerVolumes();
}

// The panel is some forty faders, each fitting its labels: built while the
// launch makes the main screen, it was a sixth of the work before the screen
// first showed. A panel asked for before then is built a moment after the
// first frame instead (the layout leaves it no room until it is there), and
// takes what the mixer models pushed meanwhile from them afresh.
constexpr double kMixerBuildAfterFirstShowSeconds = 0.02;

// The height is stored even when the build waits, so framesWithMixer uses it once the panel
// exists. The panel's port is returned in every case; pushes that arrive before the build hit the
// null-panel checks and are dropped.
MixerPanelPort* MainScreenSounds::showVolumeMixer(double height) {
    mixerHeight_ = height;
    // The build is deferred only when no panel exists yet and the screen has not appeared. For
    // example, a call during launch sets the flag and returns, while a call with a panel already
    // built just shows it again through buildMixer.
    if (!mixer_ && !screenHasShown_) {
        mixerWaitsForFirstShow_ = true;
        return this;
    }
    buildMixer();
    return this;
}

void MainScreenSounds::screenDidAppear() {
    screenHasShown_ = true;
    // There is nothing to do if nothing is waiting or if a panel was built in the meantime.
    if (!mixerWaitsForFirstShow_ || mixer_) return;
    // An earlier scheduled build is cancelled first, so at most one is ever pending.
    mixerBuild_.cancel();
    mixerBuild_ = asyncAfterCancellable(DispatchQueue::main(), kMixerBuildAfterFirstShowSeconds,
                                        [weak = weak_from_this()] {
                                            auto self = weak.lock();
                                            // A dismissVolumeMixer during the 0.02-second gap
                                            // clears the flag, so the late build is skipped.
                                            if (!self || !self->mixerWaitsForFirstShow_) return;
                                            self->buildMixer();
                                            // The models' earlier pushes had no panel to reach, so
                                            // they are replayed only after the panel exists.
                                            self->pushModelStateToNewMixer();
                                        });
}

// Clearing the flag and the timer here stops a later timer or screenDidAppear from building a
// second time.
void MainScreenSounds::buildMixer() {
    mixerWaitsForFirstShow_ = false;
    mixerBuild_.cancel();
    // A new panel on each show, so its menu starts with every group shown.
    if (!mixer_) {
        mixer_ = new sounds::VolumeMixerView(parent_);
        mixer_->setObjectName("volumeMixer");
        mixer_->setDelegate(this);
        // In the host's zero-margin layout the panel fills the host, and placeMixer sizes the
        // host.
        parent_->layout()->addWidget(mixer_);
    }
    // Raising keeps the host above its sibling views in the sequencer.
    parent_->show();
    parent_->raise();
    // The relayout makes applyLayout call framesWithMixer, which carves out the panel's room. It
    // is skipped until the layout model reports that its constraints are set.
    if (screen_.model().layout().didSetGenericConstraints) screen_.model().layout().relayout();
}

// What the models pushed while the panel waited went nowhere: they push it again.
void MainScreenSounds::pushModelStateToNewMixer() {
    if (layout_) layout_->updateMixerVolumes();
    if (volumes_) {
        volumes_->isMixerLockOn();
        volumes_->updateMixerFromSystemVolume();
    }
    // std::exchange reads and clears the flag in one step, so a request made while the panel
    // waited is shown once, on this build.
    if (std::exchange(showMetronomeSectionWhenBuilt_, false)) showMetronomeSection();
}

// Both pending flags and the timer are cleared, so a deferred build cannot bring the panel back
// after it is dismissed.
void MainScreenSounds::dismissVolumeMixer() {
    mixerWaitsForFirstShow_ = false;
    showMetronomeSectionWhenBuilt_ = false;
    mixerBuild_.cancel();
    if (mixer_) {
        // The delegate is cut before the panel is hidden and deleted, so nothing it sends on the
        // way out reaches the models.
        mixer_->setDelegate(nullptr);
        mixer_->hide();
        // deleteLater defers deletion to the event loop, so a dismissal that started in the
        // panel's own handler returns before the panel is destroyed.
        mixer_->deleteLater();
    }
    // The QPointer would null itself only once deletion runs; clearing it now makes every later
    // check see no panel straight away.
    mixer_ = nullptr;
    parent_->hide();
    if (screen_.model().layout().didSetGenericConstraints) screen_.model().layout().relayout();
}

MainLayoutFrames MainScreenSounds::framesWithMixer(const MainLayoutFrames& frames) {
    // Without a panel the frames pass through unchanged, and room_ keeps its last value, which
    // placeMixer ignores.
    if (!mixer_) return frames;
    // MixerPlacement takes mixerHeight_ out of the frames and is handed room_, which placeMixer
    // later reads as the panel's frame in screen coordinates.
    return MixerPlacement::withMixer(frames, mixerHeight_, room_);
}

// After the rhythm area took its place: the mixer's frame is in the screen's
// coordinates, its host in the rhythm area's.
void MainScreenSounds::placeMixer() {
    if (!mixer_) return;
    // This is the host's parent's origin in the screen's coordinates. Subtracting it turns the
    // screen frame into local coordinates: with the parent at (0, 44) and room at y 500, the host
    // lands at y 456.
    const QPoint origin = parent_->parentWidget()->mapTo(screen_.view(), QPoint(0, 0));
    // The room's fractional coordinates are truncated toward zero.
    const QRect frame(int(room_.x), int(room_.y), int(room_.width), int(room_.height));
    parent_->setGeometry(frame.translated(-origin));
}

// ---------------------------------------------------------------- what the panel reports

void MainScreenSounds::volumeValueChangedTo(int value, std::uint32_t channel) {
    // Without the volume model a fader still moves, but no volume changes.
    if (volumes_) volumes_->volumeValueChangedTo(value, channel);
}

void MainScreenSounds::volumeValueFinishedAt(int value, std::uint32_t channel) {
    if (volumes_) volumes_->volumeValueFinishedAt(value, channel);
}

void MainScreenSounds::volumeWillChangeForFaderLabel(const std::string& title, std::uint32_t channel,
                                                     const QFont& font) {
    // Only the font's family name goes to the model.
    if (volumes_) volumes_->volumeWillChangeForFaderLabel(title, channel, font.family().toStdString());
}

void MainScreenSounds::showGiantFaderForFader(FaderVolumeControl& fader) {
    // With models, the volume model decides what opens from the fader's position tag; without them
    // the giant fader opens directly, with no mixer lock shown.
    if (volumes_)
        volumes_->showGiantFaderForFader(fader.faderPositionTag());
    else
        openGiantFader(fader, false);
}

// ---------------------------------------------------------------- the mixer models' pushes

void MainScreenSounds::setFaderVolumes(const FaderVolumes& volumes) {
    // The models' volumes are copied into the int vector the panel takes.
    if (mixer_) mixer_->setFaderVolumes(std::vector<int>(volumes.begin(), volumes.end()));
}

void MainScreenSounds::setFaderVolume(std::int64_t value, std::int64_t position) {
    // Both 64-bit values are narrowed to int for the panel.
    if (mixer_) mixer_->setFaderVolume(int(value), int(position));
}

void MainScreenSounds::setMasterVolume(float volume) {
    if (mixer_) mixer_->setMasterVolume(volume);
}

void MainScreenSounds::updateMixerHidingFadersInArray(const std::set<std::int64_t>& hidden,
                                                      const FaderTitles& titles) {
    if (!mixer_) return;
    // The set and the titles map are rebuilt with the int keys the panel uses.
    mixer_->updateMixerHidingFadersInArray(std::set<int>(hidden.begin(), hidden.end()),
                                           std::map<int, std::string>(titles.begin(), titles.end()));
}

void MainScreenSounds::setSwingLinkState(bool on) {
    if (mixer_) mixer_->setSwingLinkState(on);
}

void MainScreenSounds::setDelayLinkState(bool on) {
    if (mixer_) mixer_->setDelayLinkState(on);
}

void MainScreenSounds::setHapticState(bool on) {
    if (mixer_) mixer_->setHapticState(on);
}

void MainScreenSounds::updateMixerLockState(bool on) {
    if (mixer_) mixer_->updateMixerLockState(on);
}

std::optional<std::int64_t> MainScreenSounds::adjacentFaderTo(std::int64_t tag, bool requestPrevious) {
    // The panel returns the neighbouring fader or null. Its position tag is reported, and
    // std::nullopt comes back when there is no panel or no neighbour.
    FaderVolumeControl* fader = mixer_ ? mixer_->adjacentFaderTo(int(tag), requestPrevious) : nullptr;
    return fader ? std::optional<std::int64_t>(fader->faderPositionTag()) : std::nullopt;
}

void MainScreenSounds::showMetronomeSection() {
    // A request made while the panel waits for the first show is remembered and replayed by
    // pushModelStateToNewMixer; with no panel and nothing waiting it is dropped.
    if (mixer_)
        mixer_->showMetronomeSection();
    else if (mixerWaitsForFirstShow_)
        showMetronomeSectionWhenBuilt_ = true;
}

void MainScreenSounds::updateChangeableThings() {
    if (mixer_) mixer_->updateChangeableThings();
}

// ---------------------------------------------------------------- the giant fader

void MainScreenSounds::presentGiantFader(std::int64_t tag, bool showMixerLock) {
    // The tag is used as the panel's fader index; if there is no panel or no such fader, nothing
    // opens.
    if (FaderVolumeControl* fader = mixer_ ? mixer_->faderForIndex(int(tag)) : nullptr)
        openGiantFader(*fader, showMixerLock);
}

void MainScreenSounds::openGiantFader(FaderVolumeControl& fader, bool showMixerLock) {
    auto giant = sounds::GiantFaderViewController::instantiateFromStoryboard();
    // shared_from_this needs this object to be owned by a shared_ptr; otherwise it throws
    // std::bad_weak_ptr.
    giant->delegate = shared_from_this();
    giant->miniFader = &fader;
    giant->showMixerLock = showMixerLock;
    giant->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    // Only a weak reference is kept: the presentation owns the controller, and giantFaderDidFinish
    // finds it through this.
    giant_ = giant;
    screen_.present(giant, false);
}

void MainScreenSounds::giantFaderDidFinish() {
    // The dismissal happens only while the controller is alive and still presented, so repeated
    // calls do nothing.
    if (auto giant = giant_.lock(); giant && giant->presentingViewController()) giant->dismiss(false);
}

bool MainScreenSounds::isMixerLockOn() {
    // Without the volume model the lock reads as off.
    return volumes_ && volumes_->isMixerLockOn();
}

void MainScreenSounds::setMixerLock(bool on) {
    if (volumes_) volumes_->setMixerLock(on);
}

FaderVolumeControl* MainScreenSounds::nextFaderFromFaderTag(std::uint32_t positionTag) {
    // The giant fader's next and previous are the panel's neighbours of that position tag; there
    // are none while no panel exists.
    return mixer_ ? mixer_->adjacentFaderTo(int(positionTag), false) : nullptr;
}

FaderVolumeControl* MainScreenSounds::previousFaderFromFaderTag(std::uint32_t positionTag) {
    return mixer_ ? mixer_->adjacentFaderTo(int(positionTag), true) : nullptr;
}

// ---------------------------------------------------------------- the sound assignment screen

namespace {
constexpr int kAssignmentSheetWidth = 760;
constexpr int kAssignmentSheetHeight = 620;
}  // namespace

// In a navigation controller, whose bar carries the screen's Cancel and Done.
void MainScreenSounds::presentAssignment(const std::shared_ptr<sounds::SoundAssignmentViewController>& page) {
    // The walk climbs to the topmost presented controller, so the sheet opens over whatever
    // already shows instead of from a controller that is busy presenting.
    ViewController* presenter = &screen_;
    while (presenter->presentedViewController()) presenter = presenter->presentedViewController().get();
    auto host = std::make_shared<NavigationController>(page);
    host->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    // Wider than a plain form sheet: the sound list beside the 300-point panel
    // of the rhythm's sounds, neither cut (a smaller window bounds it still).
    host->setPreferredContentSize(QSize(kAssignmentSheetWidth, kAssignmentSheetHeight));
    // Both are weak references; dismissAssignment dismisses through the host only while it is
    // still alive and presented.
    assignment_ = page;
    assignmentHost_ = host;
    presenter->present(host, true);
}

std::shared_ptr<sounds::SoundAssignmentViewController> MainScreenSounds::openSoundAssignment(
    std::int64_t line) {
    // Without a loaded preset nothing opens, and null is returned.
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

// ---------------------------------------------------------------- the mixer's buttons

void MainScreenSounds::swingLinkButtonIsOn(bool on) {
    if (swing_) swing_->swingLinkButtonIsOn(on);
}

void MainScreenSounds::delayLinkButtonIsOn(bool on) {
    if (swing_) swing_->delayLinkButtonIsOn(on);
}

void MainScreenSounds::delayAmountButtonTouched() {
    if (swing_) swing_->delayAmountButtonTouched();
}

void MainScreenSounds::markerPositionButtonTouched() {
    if (swing_) swing_->markerPositionButtonTouched();
}

void MainScreenSounds::bigNumberModeButtonTouched() {
    screen_.displays().bigNumberModeButtonTouched();
}

// ---------------------------------------------------------------- the sound pickers

void MainScreenSounds::presentSingleSoundPicker(std::int64_t /*type*/,
                                                std::function<void(const ChosenSound&)> chosen,
                                                std::function<void()> openFullPicker) {
    auto picker = sounds::SingleSoundPickerViewInterface::makeViewControllerWithSoundChosen(
        [chosen = std::move(chosen)](const sounds::TKSoundPtr& sound) {
            // A null sound or an empty callback is ignored; otherwise the sound's file name and
            // system index are passed on.
            if (sound && chosen) chosen(ChosenSound{sound->fileName, sound->systemIndex});
        },
        std::move(openFullPicker));
    picker->setTitle("Choose Sound");
    ViewController* presenter = &screen_;
    while (presenter->presentedViewController()) presenter = presenter->presentedViewController().get();
    auto host = std::make_shared<NavigationController>(picker);
    host->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    presenter->present(host, true);
}

void MainScreenSounds::dismissPresented(bool animated) {
    // Only what the screen itself presents is dismissed, and that takes along anything stacked on
    // top of it.
    if (screen_.presentedViewController()) screen_.dismiss(animated);
}

// Type 0 the count sounds, 1 and 2 the rhythms.
void MainScreenSounds::presentFullSoundPicker(std::int64_t type) {
    if (type == 1 || type == 2)
        openSoundAssignment(type - 1);
    else
        openMetronomeSounds();
}

// Each change reaches the loaded preset at once; the engine takes it with the
// metronomes' re-initialisation.
void MainScreenSounds::soundNumber(std::int64_t stickingNumber, std::int64_t systemIndex, int met) {
    const Preset::Ptr preset = AppData::data().currentlyLoadedPreset();
    // A met of 1 selects met1 and any other value selects met0. With no preset or no such line,
    // nothing changes and nothing is posted.
    const auto line = preset ? (met == 1 ? preset->met1() : preset->met0()) : nullptr;
    if (!line) return;
    line->changeSoundForStickingLetter(stickingNumber, systemIndex);
    // The notification carries AppData as its object.
    NotificationCenter::defaultCenter().post(kMetronomesNeedReInitializing, &AppData::data());
}

void MainScreenSounds::soundAssignmentViewControllerDidFinishWithSoundsets(
    const std::vector<std::shared_ptr<sounds::SoundSet>>& /*soundsets*/) {
    // The edit report runs before the sheet closes, and the mixer is refreshed last through the
    // layout model when one is attached.
    if (changesMade_) changesMade_();
    dismissAssignment();
    updateMixer();
}

void MainScreenSounds::soundAssignmentViewControllerDidCancel() {
    dismissAssignment();
}

void MainScreenSounds::dismissAssignment() {
    // Nothing happens when the sheet was already dismissed or its host is gone.
    if (auto host = assignmentHost_.lock(); host && host->presentingViewController()) host->dismiss(true);
}

}  // namespace tickora
