// The forScore page ("forScore Settings"): the help button, the preset menu's
// "add chart from the clipboard" item and the automatic opening of external
// forScore links in the split view. The switches write their settings at once;
// the preset menus read them the next time they are built.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/HostingController.h"
#include "preferences/Preferences.h"
#include "settings/views/SettingsRows.h"

namespace tickora {

class ForScorePrefsView : public DeclarativeView {
  public:
    explicit ForScorePrefsView(Preferences& preferences, QWidget* parent = nullptr);
    QPushButton* helpButton() const { return help_; }

    // A dismiss action gives the page a close button; pushed from the root it has none.
    static std::shared_ptr<ViewController> makeControllerWithDismiss(std::function<void()> dismiss);

  protected:
    void refresh() override { switches_.refresh(); }

  private:
    QPushButton* help_;
    BoundSwitches switches_;
};

}  // namespace tickora
