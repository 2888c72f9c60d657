// The demo presets page ("Demos"): one row with the "Re-Install Demo Presets"
// button centred in it, and the model's "All Done" alert. The button hands the
// work to the import queue through the model's port.
#pragma once

#include <QPushButton>

#include <memory>

#include "platform/ui/HostingController.h"
#include "settings/DemoPresetSettingsModel.h"

namespace tickora {

class Form;

class DemoPresetSettingsView : public DeclarativeView {
  public:
    // Bordered, prominent: filled with the accent colour, rounded.
    static constexpr int kButtonCornerRadius = 8;

    explicit DemoPresetSettingsView(std::shared_ptr<DemoPresetSettingsModel> model, QWidget* parent = nullptr);

    DemoPresetSettingsModel& model() { return *model_; }
    QPushButton* reinstallButton() const { return button_; }
    Form* form() const { return form_; }

    // Over the import queue's shared instance.
    static std::shared_ptr<HostingController> makeController();

  private:
    std::shared_ptr<DemoPresetSettingsModel> model_;
    Form* form_;
    QPushButton* button_;
};

}  // namespace tickora
