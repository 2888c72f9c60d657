// The launch page ("Launch Settings"): whether the application starts with the
// default preset instead of the last loaded one, and whether it opens the goals
// dashboard. The main screen reads both at start-up.
#pragma once

#include <memory>

#include "platform/ui/HostingController.h"
#include "preferences/Preferences.h"
#include "settings/views/SettingsRows.h"

namespace tickora {

class LaunchSettingsView : public DeclarativeView {
  public:
    explicit LaunchSettingsView(Preferences& preferences, QWidget* parent = nullptr);

    static std::shared_ptr<ViewController> makeController();

  protected:
    void refresh() override { switches_.refresh(); }

  private:
    BoundSwitches switches_;
};

}  // namespace tickora
