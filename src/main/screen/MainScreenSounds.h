// The main screen's sounds: the volume mixer panel under the rhythm panels
// (made afresh on each show, placed where the layout gives it room), the giant
// fader a mixer fader opens, and the sound assignment screen a long press on
// a rhythm's sounds or a sound picker request opens. What the panel shows and
// what its faders do belong to the mixer models, which attach at launch; with
// none attached the panel opens and its faders only move.
// Main thread.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "main/screen/MetronomeView.h"
#include "main/state/LineActionPorts.h"
#include "main/state/MainLayoutGeometry.h"
#include "platform/DispatchTimer.h"
#include "sounds/SoundAssignmentModel.h"
#include "sounds/views/GiantFaderViewController.h"
#include "sounds/views/VolumeMixerView.h"

namespace tickora {

class MainScreenViewController;
class MixerLayout;
class MixerVolumes;
class SwingDelayMarkers;

namespace sounds {
class SoundAssignmentViewController;
}

class MainScreenSounds : public sounds::VolumeMixerViewDelegate,
                         public sounds::GiantFaderViewControllerDelegate,
                         public sounds::SoundAssignmentViewControllerDelegate,
                         public MixerPanelPort,
                         public std::enable_shared_from_this<MainScreenSounds> {
  public:
    // The mixer's host view belongs to `sequencer`.
    MainScreenSounds(MainScreenViewController& screen, QWidget* sequencer);
    ~MainScreenSounds() override;

    // The mixer models (not owned; null: none).
    void setMixerModels(MixerLayout* layout, MixerVolumes* volumes) {
        layout_ = layout;
        volumes_ = volumes;
    }

    // The swing, delay and marker model the mixer's link and unit buttons reach
    // (not owned; null: none).
    void setSwingDelayMarkers(SwingDelayMarkers* swing) { swing_ = swing; }

    // The edit report of sound sets chosen (the transport's side gives it).
    void setChangesMade(std::function<void()> changesMade) { changesMade_ = std::move(changesMade); }

    // ------------------------------------------------------------ the mixer
    bool mixerButtonOn() const { return mixerButtonOn_; }
    void setMixerButtonOn(bool on) { mixerButtonOn_ = on; }
    // The screen has shown: a panel asked for before then is built now, a
    // moment after the first frame.
    void screenDidAppear();
    // Shows or removes the panel as the button says, through the mixer models.
    void loadMixer();
    void updateMixer();
    // A new panel (unless one shows) `height` points tall; the panel's port.
    MixerPanelPort* showVolumeMixer(double height);
    void dismissVolumeMixer();
    // The frames with the mixer's room taken out, while it shows; then its place.
    MainLayoutFrames framesWithMixer(const MainLayoutFrames& frames);
    void placeMixer();
    sounds::VolumeMixerView* mixer() const { return mixer_; }
    QWidget* mixerParent() const { return parent_; }

    // ------------------------------------------------------------ the sound assignment screen
    std::shared_ptr<sounds::SoundAssignmentViewController> openSoundAssignment(std::int64_t line);
    std::shared_ptr<sounds::SoundAssignmentViewController> openMetronomeSounds();
    std::shared_ptr<sounds::SoundAssignmentViewController> soundAssignment() const {
        return assignment_.lock();
    }
    std::shared_ptr<sounds::GiantFaderViewController> giantFader() const { return giant_.lock(); }
    // The giant fader over the mixer fader of `fader`.
    void openGiantFader(FaderVolumeControl& fader, bool showMixerLock);

    // VolumeMixerViewDelegate
    void volumeValueChangedTo(int value, std::uint32_t channel) override;
    void volumeValueFinishedAt(int value, std::uint32_t channel) override;
    void volumeWillChangeForFaderLabel(const std::string& title, std::uint32_t channel,
                                       const QFont& font) override;
    void showGiantFaderForFader(FaderVolumeControl& fader) override;
    void changeSoundsForMet(int met) override { openSoundAssignment(met); }
    void overlaySoundsButtonTouched() override { openMetronomeSounds(); }
    void swingLinkButtonIsOn(bool on) override;
    void delayLinkButtonIsOn(bool on) override;
    void delayAmountButtonTouched() override;
    void markerPositionButtonTouched() override;
    void bigNumberModeButtonTouched() override;

    // GiantFaderViewControllerDelegate
    void giantFaderDidFinish() override;
    bool isMixerLockOn() override;
    void setMixerLock(bool on) override;
    FaderVolumeControl* nextFaderFromFaderTag(std::uint32_t positionTag) override;
    FaderVolumeControl* previousFaderFromFaderTag(std::uint32_t positionTag) override;

    // SoundAssignmentViewControllerDelegate
    void soundNumber(std::int64_t stickingNumber, std::int64_t systemIndex, int met) override;
    void soundAssignmentViewControllerDidFinishWithSoundsets(
        const std::vector<std::shared_ptr<sounds::SoundSet>>& soundsets) override;
    void soundAssignmentViewControllerDidCancel() override;

    // MixerPanelPort: the mixer models' pushes into the panel on screen.
    void setFaderVolumes(const FaderVolumes& volumes) override;
    void setFaderVolume(std::int64_t value, std::int64_t position) override;
    void setMasterVolume(float volume) override;
    void updateMixerHidingFadersInArray(const std::set<std::int64_t>& hidden,
                                        const FaderTitles& titles) override;
    void setSwingLinkState(bool on) override;
    void setDelayLinkState(bool on) override;
    void setHapticState(bool on) override;
    void updateMixerLockState(bool on) override;
    std::optional<std::int64_t> adjacentFaderTo(std::int64_t tag, bool requestPrevious) override;
    void showMetronomeSection() override;
    void updateChangeableThings() override;

    // The sound screens and the giant fader the line models open (through MainScreenLineEditors).
    void presentFullSoundPicker(std::int64_t type);
    // "Choose Sound": the catalogue's picker with its "Full Picker" button.
    void presentSingleSoundPicker(std::int64_t type, std::function<void(const ChosenSound&)> chosen,
                                  std::function<void()> openFullPicker);
    void dismissPresented(bool animated);
    void presentGiantFader(std::int64_t tag, bool showMixerLock);
    void dismissGiantFader() { giantFaderDidFinish(); }

  private:
    void buildMixer();
    void pushModelStateToNewMixer();
    void presentAssignment(const std::shared_ptr<sounds::SoundAssignmentViewController>& page);
    void dismissAssignment();

    MainScreenViewController& screen_;
    MixerLayout* layout_ = nullptr;
    MixerVolumes* volumes_ = nullptr;
    SwingDelayMarkers* swing_ = nullptr;
    QWidget* parent_ = nullptr;
    QPointer<sounds::VolumeMixerView> mixer_;
    // A panel asked for before the screen first showed, built after it.
    bool screenHasShown_ = false;
    bool mixerWaitsForFirstShow_ = false;
    bool showMetronomeSectionWhenBuilt_ = false;
    CancelToken mixerBuild_;
    double mixerHeight_ = 0;
    LayoutRect room_;
    bool mixerButtonOn_ = false;
    std::weak_ptr<sounds::SoundAssignmentViewController> assignment_;
    std::weak_ptr<ViewController> assignmentHost_;
    std::weak_ptr<sounds::GiantFaderViewController> giant_;
    std::function<void()> changesMade_;
};

}  // namespace tickora
