// The main screen's sounds: the volume mixer panel under the rhythm panels
// (shown with the mixer button, made afresh on each show and filled from the
// loaded preset), the giant fader a mixer fader opens, and the sound
// assignment screen a long press on a rhythm's sounds opens. What a fader
// movement does to the volumes belongs to the mixer model, which plugs in
// through `MixerFaderActions`; until then a movement only moves the fader.
// Main thread.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "main/screen/MetronomeView.h"
#include "main/state/MainLayoutGeometry.h"
#include "main/state/MenusAndPromptsPort.h"
#include "sounds/SoundAssignmentModel.h"
#include "sounds/views/GiantFaderViewController.h"
#include "sounds/views/VolumeMixerView.h"

namespace tickora {

class MainScreenViewController;

namespace sounds {
class SoundAssignmentViewController;
}

// What moving a mixer fader does (tags are the faders' channels). Every call
// defaults to nothing, so the mixer opens and shows values without it.
class MixerFaderActions {
  public:
    virtual ~MixerFaderActions() = default;
    virtual void volumeValueChangedTo(int /*value*/, std::uint32_t /*channel*/) {}
    virtual void volumeValueFinishedAt(int /*value*/, std::uint32_t /*channel*/) {}
    virtual bool isMixerLockOn() { return false; }
    virtual void setMixerLock(bool /*on*/) {}
    // The engine's master volume 0-1 (above 1: not read yet).
    virtual float masterVolume() { return 1.0f; }

    inline static MixerFaderActions* none() {
        static MixerFaderActions stand;
        return &stand;
    }
};

class MainScreenSounds : public sounds::VolumeMixerViewDelegate,
                         public sounds::GiantFaderViewControllerDelegate,
                         public sounds::SoundAssignmentViewControllerDelegate,
                         public metronomeProtocol,
                         public RhythmLineActions,
                         public std::enable_shared_from_this<MainScreenSounds> {
  public:
    static constexpr const char* kVolumeMixerOnKey = "volumeMixerOn";

    // The mixer's host view belongs to `sequencer`.
    MainScreenSounds(MainScreenViewController& screen, QWidget* sequencer);
    ~MainScreenSounds() override;

    void setFaderActions(MixerFaderActions* actions) {
        faders_ = actions ? actions : MixerFaderActions::none();
    }
    // The edit report of the sound sets chosen, and the big numbers' opacity the
    // mixer shows; the transport's side gives both.
    void setChangesMade(std::function<void()> changesMade) { changesMade_ = std::move(changesMade); }
    void setBigNumbersAlpha(std::function<double()> alpha) { bigNumbersAlpha_ = std::move(alpha); }

    // ------------------------------------------------------------ the mixer
    // The mixer button's setting ("volumeMixerOn", on unless switched off).
    static bool shouldDisplayVolumeMixer();
    static void volumeMixerShouldBeVisible(bool visible);
    // Shows a new panel or removes it, as the setting says.
    void loadMixer();
    // The preset's values into the panel on screen.
    void updateMixer();
    // The frames with the mixer's room taken out, while it shows.
    MainLayoutFrames framesWithMixer(const MainLayoutFrames& frames);
    // Puts the mixer where the last frames gave it room.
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

    // VolumeMixerViewDelegate
    void volumeValueChangedTo(int value, std::uint32_t channel) override;
    void volumeValueFinishedAt(int value, std::uint32_t channel) override;
    void showGiantFaderForFader(FaderVolumeControl& fader) override;
    void changeSoundsForMet(int met) override { openSoundAssignment(met); }
    void overlaySoundsButtonTouched() override { openMetronomeSounds(); }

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

    // metronomeProtocol: the rhythm panels' gestures.
    void longPressSoundsForMetronome(std::int64_t line) override { openSoundAssignment(line); }
    std::shared_ptr<Menu> sequencerMenu(std::int64_t line) override;

    // RhythmLineActions: what the menus ask of the mixer and the sounds; the
    // rest waits for the line actions.
    void changeSoundsForMet(std::int64_t line) override { openSoundAssignment(line); }
    bool mixerButtonIsOn() const override { return shouldDisplayVolumeMixer(); }
    void openMixer() override;
    void updateMixerVolumes() override { updateMixer(); }
    void showSoundPickerFor(std::int64_t type) override;

  private:
    void presentAssignment(const std::shared_ptr<sounds::SoundAssignmentViewController>& page);
    void dismissAssignment();

    MainScreenViewController& screen_;
    MixerFaderActions* faders_ = MixerFaderActions::none();
    QWidget* parent_ = nullptr;
    LayoutRect room_;
    QPointer<sounds::VolumeMixerView> mixer_;
    std::weak_ptr<sounds::SoundAssignmentViewController> assignment_;
    std::weak_ptr<ViewController> assignmentHost_;
    std::weak_ptr<sounds::GiantFaderViewController> giant_;
    std::function<void()> changesMade_;
    std::function<double()> bigNumbersAlpha_;
};

}  // namespace tickora
