// The main screen's line panels as its line models ask for them: random mute,
// transpose, shift and randomize, swing and paste attributes, presented over
// the main screen, and the mixer's delay and marker pickers. Each panel's
// answers go to the line models through LinePanelsRouter. Everything else the
// models ask of their editors (sound pickers, the rhythm editor, the
// time-signature picker, dismissing) goes on to the main screen's own
// implementer, which this one wraps.
// Main thread.
#pragma once

#include <memory>

#include "main/state/LineActionPorts.h"
#include "rhythm/lines/LinePanelsRouter.h"
#include "rhythm/lines/views/LinePanelViewController.h"

namespace tickora {

class LinePanelsPresenter : public LineEditorsPort {
  public:
    static constexpr double kTipSeconds = 2.0;
    static constexpr const char* kDelayPickerTitle = "Max Fader Delay";
    static constexpr const char* kMarkerPickerTitle = "Marker Position";

    // `screen`, `lines` and `others` outlive the presenter; `targets` name the
    // main screen's rhythm panels and lock strip.
    LinePanelsPresenter(ViewController& screen, MainLineModels& lines, LineEditorsPort& others,
                        LinePanelTargets targets);

    LinePanelsRouter& router() { return router_; }
    // The panel or picker this presenter has on screen, if any.
    std::shared_ptr<ViewController> presentedPanel() const { return presented_.lock(); }

    void presentRandomMuteEditor(const RandomMuteRequest& request) override;
    void presentTransposeEditor(const TransposeRequest& request) override;
    void presentDisplaceShuffleEditor(const DisplaceShuffleRequest& request) override;
    void presentSwingEditor(const SwingRequest& request) override;
    void presentDelayPicker(std::int64_t type, std::function<void(std::int64_t)> done) override;
    void presentMarkerPicker(std::int64_t type, std::int64_t number,
                             std::function<void(std::int64_t, std::int64_t)> done) override;
    void presentPasteAttributes(const PasteAttributesRequest& request) override;

    // The rest is the main screen's.
    void presentPresetTimer(std::function<void(const PresetTimerResult&)> done) override {
        others_.presentPresetTimer(std::move(done));
    }
    void presentSessionTimer(std::function<void(std::int64_t)> finished) override {
        others_.presentSessionTimer(std::move(finished));
    }
    void presentSingleSoundPicker(std::int64_t type, std::function<void(const ChosenSound&)> chosen,
                                  std::function<void()> openFullPicker) override {
        others_.presentSingleSoundPicker(type, std::move(chosen), std::move(openFullPicker));
    }
    void presentFullSoundPicker(std::int64_t type) override { others_.presentFullSoundPicker(type); }
    void presentTimeSignaturePicker(std::int64_t line, std::int64_t top, std::int64_t bottom,
                                    bool allowCompoundButton) override {
        others_.presentTimeSignaturePicker(line, top, bottom, allowCompoundButton);
    }
    void presentRudimentEditor(const RudimentEditorRequest& request) override {
        others_.presentRudimentEditor(request);
    }
    void presentGiantFader(std::int64_t tag, bool showMixerLock) override {
        others_.presentGiantFader(tag, showMixerLock);
    }
    void dismissGiantFader() override { others_.dismissGiantFader(); }
    void dismissPresented(bool animated) override { others_.dismissPresented(animated); }
    void openHelpPage(std::int64_t page) override { others_.openHelpPage(page); }

  private:
    void present(const std::shared_ptr<ViewController>& panel, bool animated);
    void presentPicker(const std::shared_ptr<ViewController>& picker, const char* title);
    void showShuffleLockTip(const std::string& text);

    ViewController& screen_;
    MainLineModels& lines_;
    LineEditorsPort& others_;
    LinePanelTargets targets_;
    LinePanelsRouter router_;
    std::weak_ptr<ViewController> presented_;
};

}  // namespace tickora
