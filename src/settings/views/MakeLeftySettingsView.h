// The make-lefty page ("Make Lefty"): whether the left-handed edit action swaps
// only the R and L sticking letters or the hands' sounds too. The footer explains
// the chosen option and follows each choice at once.
#pragma once

#include <memory>

#include "platform/ui/HostingController.h"
#include "preferences/Preferences.h"

namespace tickora {

class OptionPicker;

class MakeLeftySettingsView : public DeclarativeView {
    Q_OBJECT
  public:
    explicit MakeLeftySettingsView(Preferences& preferences, QWidget* parent = nullptr);
    OptionPicker* picker() const { return picker_; }

    static std::shared_ptr<ViewController> makeController();

  private:
    OptionPicker* picker_;
};

}  // namespace tickora
