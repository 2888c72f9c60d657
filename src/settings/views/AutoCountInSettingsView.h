// The count-in page ("Count-In Settings"): the bars of count-in before a preset
// (0 is "Off"), the default bars of a count-in added to a playlist item (1 to 8;
// Preferences stores it less one) and whether count-ins are skipped while a
// playlist advances by itself. Both footers follow the current values at once.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/HostingController.h"
#include "preferences/Preferences.h"
#include "settings/views/SettingsRows.h"

namespace tickora {

class FormSection;
class OptionPicker;

class AutoCountInSettingsView : public DeclarativeView {
    Q_OBJECT
  public:
    explicit AutoCountInSettingsView(Preferences& preferences, QWidget* parent = nullptr);

    OptionPicker* presetPicker() const { return presetPicker_; }
    OptionPicker* playlistPicker() const { return playlistPicker_; }
    FormSection* presetSection() const { return presetSection_; }
    FormSection* playlistSection() const { return playlistSection_; }

    // A dismiss action gives the page a close button; pushed from the root it has none.
    static std::shared_ptr<ViewController> makeControllerWithDismiss(std::function<void()> dismiss);

  protected:
    void refresh() override;

  private:
    Preferences& preferences;
    OptionPicker* presetPicker_;
    OptionPicker* playlistPicker_;
    FormSection* presetSection_;
    FormSection* playlistSection_;
    BoundSwitches switches_;
};

}  // namespace tickora
