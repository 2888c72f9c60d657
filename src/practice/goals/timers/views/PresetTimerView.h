// The "Preset Timer" page: the loaded preset's stop time on wheels, whether an
// alarm plays and which; "Clear" in the bar. The main screen hears the choice
// when the page disappears, however it was closed.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/HostingController.h"
#include "practice/goals/timers/PresetTimerViewModel.h"

namespace tickora {

class FormSection;
class SegmentedControl;
class Switch;

class PresetTimerView : public DeclarativeView {
    Q_OBJECT
  public:
    PresetTimerView(std::shared_ptr<PresetTimerViewModel> viewModel, QWidget* parent = nullptr);
    PresetTimerViewModel& viewModel() { return *viewModel_; }
    QWidget* wheels() const { return wheels_; }
    Switch* alarmSwitch() const { return alarmSwitch_; }
    SegmentedControl* soundPicker() const { return soundPicker_; }
    FormSection* alarmSection() const { return alarmSection_; }

  protected:
    void refresh() override;

  private:
    std::shared_ptr<PresetTimerViewModel> viewModel_;
    QWidget* wheels_;
    Switch* alarmSwitch_;
    SegmentedControl* soundPicker_;
    QWidget* soundRow_;
    FormSection* alarmSection_;
};

class PresetTimerHostingController : public HostingController {
  public:
    PresetTimerHostingController(PresetTimerView* view, std::shared_ptr<PresetTimerViewModel> model);
    void viewDidDisappear(bool animated) override;
    PresetTimerViewModel& viewModel() { return *model_; }

  private:
    std::shared_ptr<PresetTimerViewModel> model_;
};

class PresetTimerViewInterface {
  public:
    static std::shared_ptr<PresetTimerHostingController> makeViewWith(
        std::shared_ptr<Preset> preset, std::function<void(bool, bool, std::int64_t, std::int64_t)> completion);
    // Gives the main screen its two timer pages (start-up), and the session
    // countdown its restore on activation.
    static void installOnMainScreen();
};

}  // namespace tickora
