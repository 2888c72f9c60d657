// The settings root page ("Preferences"), shown as a form sheet: the rows of
// PreferencesRootModel as link rows that push their page onto the page's own
// stack (replacing the list, on a tablet too) and switches bound to their
// setting. It redraws whenever Preferences changes, so the launch and minimum
// practice rows follow what the pushed pages changed, and it shows any alert
// Preferences publishes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/HostingController.h"
#include "preferences/Preferences.h"
#include "settings/PreferencesRootModel.h"
#include "settings/views/SettingsRows.h"

namespace tickora {

class AlertModifier;
class Form;
class FormRow;

class PreferencesView : public DeclarativeView {
  public:
    explicit PreferencesView(Preferences& preferences, QWidget* parent = nullptr);

    Form* form() const { return form_; }
    AlertModifier* alertModifier() const { return alert_; }
    // The page a link row opens, made when the row is tapped.
    static std::shared_ptr<ViewController> makeDestination(PreferencesDestination destination);

    PagePusher pushPage;

  protected:
    void refresh() override;

  private:
    Preferences& preferences;
    Form* form_;
    AlertModifier* alert_;
    BoundSwitches switches_;
    // The link rows in model order, so a redraw can put the texts that follow the
    // settings back in line.
    std::vector<FormRow*> linkRows_;
};

class PreferencesViewInterface {
  public:
    // The root over the shared settings, in its own navigation stack titled
    // "Preferences", with a close button when `dismiss` is given.
    static std::shared_ptr<ViewController> makePreferencesViewWithDismiss(std::function<void()> dismiss);
};

}  // namespace tickora
