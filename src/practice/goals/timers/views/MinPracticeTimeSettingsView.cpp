// The minimum practice time page.
#include "practice/goals/timers/views/MinPracticeTimeSettingsView.h"

#include <QVBoxLayout>

#include "app/navigation/ScreenRegistry.h"
#include "platform/ui/Form.h"
#include "preferences/Preferences.h"
#include "preferences/views/ReusablePickerInSectionView.h"

namespace tickora {

// A single form section holds a picker over every MinSecondsToLog case, bound to
// preferences.minSecondsToLog, so a choice is written straight into the preferences.
MinPracticeTimeSettingsView::MinPracticeTimeSettingsView(Preferences& preferences, QWidget* parent)
    : DeclarativeView(parent) {
    setObjectName("MinPracticeTimeSettingsView");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* form = new Form(this);
    column->addWidget(form);
    picker_ = ReusablePickerInSectionView(kHeader, preferences.minSecondsToLog.binding(),
                                          allCases<MinSecondsToLog>(), DefaultPickerStyle())
                  .body(*form);
    picker_->setObjectName("minSecondsToLogPicker");
    // Observing the preferences refreshes the picker when the value changes elsewhere.
    picker_->observe(preferences);
}

// Each call builds a new page over the shared preferences, titled kTitle.
std::shared_ptr<HostingController> MinPracticeTimeSettingsView::makeController() {
    auto controller = std::make_shared<HostingController>(new MinPracticeTimeSettingsView(Preferences::shared()));
    controller->setTitle(kTitle);
    return controller;
}

// The factory ignores the request and returns a new controller every time.
void MinPracticeTimeSettingsView::registerScreen() {
    ScreenRegistry::registerScreen(screens::kMinPracticeTimeSettings,
                                   [](const ScreenRequest&) -> std::shared_ptr<ViewController> { return makeController(); });
}

}  // namespace tickora
