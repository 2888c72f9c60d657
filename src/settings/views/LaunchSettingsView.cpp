/*
 * Builds the launch settings page as one form section holding two switches bound to Preferences,
 * and hosts it as a settings page.
 */
#include "settings/views/LaunchSettingsView.h"

#include <QVBoxLayout>

#include "platform/ui/Form.h"
#include "settings/PreferencePagesTexts.h"

namespace tickora {

LaunchSettingsView::LaunchSettingsView(Preferences& preferences, QWidget* parent) : DeclarativeView(parent) {
    setObjectName("LaunchSettingsView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new Form(this);
    layout->addWidget(form);
    FormSection* section = form->addSection();
    switches_.add(*section, launchsettings::kLoadWithMetronomePreset,
                  preferences.shouldLaunchWithDefaultPreset.binding());
    switches_.add(*section, launchsettings::kOpenToGoalsDashboard,
                  preferences.shouldLaunchWithGoalsDashboard.binding());
    // Subscribing after both switches exist means refresh, which re-reads them through switches_,
    // always finds both rows.
    observe(preferences);
}

std::shared_ptr<ViewController> LaunchSettingsView::makeController() {
    // Each call makes a new page over the shared Preferences, titled with the launch page's title
    // text.
    return hostSettingsPage(new LaunchSettingsView(Preferences::shared()), launchsettings::kTitle, nullptr);
}

}  // namespace tickora
