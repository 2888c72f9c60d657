/*
 * Builds the make-lefty page as a single picker section over Preferences' makeLeftyOption,
 * offering every MakeLeftySettings case, and hosts it as a settings page.
 */
#include "settings/views/MakeLeftySettingsView.h"

#include <QVBoxLayout>

#include "platform/ui/Form.h"
#include "preferences/views/ReusablePickerInSectionView.h"
#include "settings/PreferencePagesTexts.h"
#include "settings/views/SettingsRows.h"

namespace tickora {

MakeLeftySettingsView::MakeLeftySettingsView(Preferences& preferences, QWidget* parent)
    : DeclarativeView(parent) {
    setObjectName("MakeLeftySettingsView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new Form(this);
    layout->addWidget(form);
    // body lays the picker's section into the form and hands back the picker, which picker()
    // returns.
    picker_ = ReusablePickerInSectionView(makeleftysettings::kTitle, preferences.makeLeftyOption.binding(),
                                          allCases<MakeLeftySettings>(), DefaultPickerStyle())
                  .body(*form);
    // The picker, not the page, observes Preferences: this view has no refresh of its own, so the
    // picker is what follows a changed option.
    picker_->observe(preferences);
}

std::shared_ptr<ViewController> MakeLeftySettingsView::makeController() {
    return hostSettingsPage(new MakeLeftySettingsView(Preferences::shared()), makeleftysettings::kTitle,
                            nullptr);
}

}  // namespace tickora
