// The tempo page ("Tempo Settings"): how the nudge buttons step when tapped and
// when held, whether playlists use the main nudge, tap tempo's sound and place,
// and decimal tempi. Every control writes its setting at once; the tempo
// controls read them when they act.
#pragma once

#include <memory>

#include "platform/ui/HostingController.h"
#include "preferences/Preferences.h"
#include "settings/views/SettingsRows.h"

namespace tickora {

class Form;
class OptionPicker;

class TempoSettingsView : public DeclarativeView {
    Q_OBJECT
  public:
    explicit TempoSettingsView(Preferences& preferences, QWidget* parent = nullptr);

    Form* form() const { return form_; }
    OptionPicker* nudgePicker() const { return nudge_; }
    OptionPicker* nudgeHoldPicker() const { return nudgeHold_; }

    static std::shared_ptr<ViewController> makeController();

  protected:
    void refresh() override { switches_.refresh(); }

  private:
    Form* form_;
    OptionPicker* nudge_;
    OptionPicker* nudgeHold_;
    BoundSwitches switches_;
};

}  // namespace tickora
