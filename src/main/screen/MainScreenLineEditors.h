// The one implementer of the line models' editors port: the main screen's
// answer when a rhythm line asks for an editor or a picker. The sound screens
// and the giant fader stay MainScreenSounds' and are forwarded to it; the
// rhythm line editor (full screen) and the time-signature picker (a 200 x 200
// popover at the line's time-signature button) are opened here, and their
// results go back into the line models. Editors built later add their
// presenters here.
// Main thread.
#pragma once

#include <memory>

#include "main/state/LineActionPorts.h"
#include "rhythm/lines/RudimentEntryPorts.h"
#include "rhythm/tools/views/TimeSignaturePickerViewController.h"

namespace tickora {

class MainLineModels;
class MainScreenSounds;
class MainScreenViewController;
class RudimentEntryViewController;

class MainScreenLineEditors : public LineEditorsPort,
                              public RudimentEntryViewControllerDelegate,
                              public TimeSignaturePickerViewControllerDelegate,
                              public std::enable_shared_from_this<MainScreenLineEditors> {
  public:
    static constexpr int kTimeSigPopoverSize = 200;

    // `lines` (not owned) takes the editors' results; null: none.
    MainScreenLineEditors(MainScreenViewController& screen, MainLineModels* lines);

    // The editor on screen, if one is.
    std::shared_ptr<RudimentEntryViewController> rudimentEditor() const { return editor_.lock(); }
    std::shared_ptr<TimeSignaturePickerViewController> timeSignaturePicker() const { return timeSigPicker_.lock(); }

    // LineEditorsPort: the sound screens and the giant fader are the sounds' own.
    void presentFullSoundPicker(std::int64_t type) override;
    void presentSingleSoundPicker(std::int64_t type, std::function<void(const ChosenSound&)> chosen,
                                  std::function<void()> openFullPicker) override;
    void dismissPresented(bool animated) override;
    void presentGiantFader(std::int64_t tag, bool showMixerLock) override;
    void presentPresetTimer(std::function<void(const PresetTimerResult&)> done) override;
    void presentSessionTimer(std::function<void(std::int64_t)> finished) override;
    void dismissGiantFader() override;
    void presentTimeSignaturePicker(std::int64_t line, std::int64_t top, std::int64_t bottom,
                                    bool allowCompoundButton) override;
    void presentRudimentEditor(const RudimentEditorRequest& request) override;
    // The help pages the line models name by number ("Learn More" of the stroke guide).
    void openHelpPage(std::int64_t page) override;
    // The line panels and the mixer's pickers are LinePanelsPresenter's, which
    // wraps this port and answers them before they could reach it.
    void presentRandomMuteEditor(const RandomMuteRequest&) override {}
    void presentTransposeEditor(const TransposeRequest&) override {}
    void presentDisplaceShuffleEditor(const DisplaceShuffleRequest&) override {}
    void presentSwingEditor(const SwingRequest&) override {}
    void presentDelayPicker(std::int64_t, std::function<void(std::int64_t)>) override {}
    void presentMarkerPicker(std::int64_t, std::int64_t,
                             std::function<void(std::int64_t, std::int64_t)>) override {}
    void presentPasteAttributes(const PasteAttributesRequest&) override {}

    // RudimentEntryViewControllerDelegate
    void rudimentEntryViewControllerDidFinish(const RudimentEntryModel& editor, bool removeView) override;
    void rudimentEntryViewControllerDidCancel() override;
    void updateCountSoundsForMetronome(std::int64_t met, bool intoBackup, const Value& sounds) override;

    // TimeSignaturePickerViewControllerDelegate
    void timeSigChangedToTop(std::int64_t top, std::int64_t bottom) override;
    void timeSigPickerDidFinishWithTop(std::int64_t top, std::int64_t bottom, std::int64_t met) override;
    void timeSigPickerDidCancel() override;

  private:
    MainScreenSounds* sounds() const;
    // Keeps the editor alive until the main queue's next turn: its own button
    // is still on the stack when the result closes it.
    void holdEditorUntilNextTurn();

    MainScreenViewController& screen_;
    MainLineModels* lines_ = nullptr;
    std::weak_ptr<RudimentEntryViewController> editor_;
    std::weak_ptr<TimeSignaturePickerViewController> timeSigPicker_;
};

}  // namespace tickora
