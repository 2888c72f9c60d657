// The display settings page ("UI Settings"): the flashing section, note
// highlighting with a footer that follows the switch, the pendulum, the links
// to the colour and icon pages, and the system switch "Show Touches", which
// switches our touch marks at once (a desktop window has no status bar, so
// "Hide Status Bar" is not offered). The screen posts
// "kNC_updateDisplaySettings" when the page goes away.
#pragma once

#include <memory>

#include "platform/ui/HostingController.h"
#include "preferences/Preferences.h"
#include "preferences/views/OptionPicker.h"
#include "settings/views/SettingsRows.h"

namespace tickora {

class Form;
class FormSection;

// The three flash pickers in a section of their own.
class FlashPlaySettingsView {
  public:
    explicit FlashPlaySettingsView(Preferences& preferences) : preferences(preferences) {}
    // Adds the section to `form`; returns it.
    FormSection* body(Form& form) const;

  private:
    Preferences& preferences;
};

class DisplaySettingsView : public DeclarativeView {
    Q_OBJECT
  public:
    explicit DisplaySettingsView(Preferences& preferences, QWidget* parent = nullptr);

    Form* form() const { return form_; }
    FormSection* highlightSection() const { return highlight_; }
    // A picker by its label ("Flash", "Timing", "Reset", "Pendulum").
    OptionPicker* picker(const std::string& label) const;

    PagePusher pushPage;

    static std::shared_ptr<HostingController> makeController();

  protected:
    void refresh() override;

  private:
    Preferences& preferences;
    Form* form_;
    FormSection* highlight_;
    BoundSwitches switches_;
};

}  // namespace tickora
